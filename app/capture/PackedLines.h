// PackedLines: the text lines of a captured message, one after another in the
// storage right behind the record that carries them, each terminated. It
// reads like a small array of `const wchar_t*` and costs four bytes: where the
// text starts, as a distance from this object, and how many lines there are.
// It lives inside its record and is never copied.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cwchar>

class PackedLines {
public:
    class Iterator {
    public:
        Iterator(const wchar_t* at, size_t left) : at_(at), left_(left) {}
        const wchar_t* operator*() const { return at_; }
        Iterator& operator++() {
            at_ += wcslen(at_) + 1;
            --left_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return left_ != other.left_; }
        bool operator==(const Iterator& other) const { return left_ == other.left_; }

    private:
        const wchar_t* at_;
        size_t left_;
    };

    PackedLines() = default;
    PackedLines(const PackedLines&) = delete;
    PackedLines& operator=(const PackedLines&) = delete;

    // units: `count` terminated lines one after another, at most 64 KiB past this object.
    void Set(const wchar_t* units, uint16_t count) {
        offset_ = static_cast<uint16_t>(reinterpret_cast<const char*>(units) - reinterpret_cast<const char*>(this));
        count_ = count;
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Walks from the first line: records have a handful of lines.
    const wchar_t* operator[](size_t index) const {
        const wchar_t* line = First();
        while (index--) line += wcslen(line) + 1;
        return line;
    }
    Iterator begin() const { return Iterator(First(), count_); }
    Iterator end() const { return Iterator(nullptr, 0); }

private:
    const wchar_t* First() const {
        return reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(this) + offset_);
    }

    uint16_t offset_ = 0;
    uint16_t count_ = 0;
};
