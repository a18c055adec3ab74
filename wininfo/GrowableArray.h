// GrowableArray: the suite's array with its growth rule. The first growth adds
// one element, each later growth four times the previous step (at most
// 262,144), and a request larger than capacity + step grows to exactly that.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

class GrowthStep {
public:
    static constexpr size_t kMaxStep = 0x40000;

    // The capacity to grow to so that `needed` elements fit.
    size_t NextCapacity(size_t capacity, size_t needed) {
        size_t grown = capacity + step_;
        step_ = step_ * 4 > kMaxStep ? kMaxStep : step_ * 4;
        return needed > grown ? needed : grown;
    }

private:
    size_t step_ = 1;
};

template <typename T>
class GrowableArray {
public:
    size_t GetSize() const { return items_.size(); }
    size_t GetCapacity() const { return items_.capacity(); }
    bool IsEmpty() const { return items_.empty(); }

    T& operator[](size_t index) { return items_[index]; }
    const T& operator[](size_t index) const { return items_[index]; }

    size_t Add(T item) {
        Reserve(items_.size() + 1);
        items_.push_back(std::move(item));
        return items_.size() - 1;
    }

    void InsertAt(size_t index, T item) {
        Reserve(items_.size() + 1);
        items_.insert(items_.begin() + index, std::move(item));
    }

    void SetSize(size_t size) {
        Reserve(size);
        items_.resize(size);
    }

    void RemoveAt(size_t index, size_t count = 1) {
        items_.erase(items_.begin() + index, items_.begin() + index + count);
    }

    void RemoveAll() { items_.clear(); }

    typename std::vector<T>::iterator begin() { return items_.begin(); }
    typename std::vector<T>::iterator end() { return items_.end(); }
    typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

private:
    void Reserve(size_t needed) {
        if (needed > items_.capacity()) items_.reserve(step_.NextCapacity(items_.capacity(), needed));
    }

    std::vector<T> items_;
    GrowthStep step_;
};
