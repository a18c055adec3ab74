// StringMap: a hash map keyed by WString without regard to case.
// h = upper-case(c) XOR (h * 2) over the code units, bucket h mod the bucket
// count; new entries go to the head of their chain; iteration walks buckets in
// index order and each chain from its head.
#pragma once
#include "WString.h"
#include <functional>
#include <vector>

unsigned StringMapHash(const wchar_t* key, int length);
bool StringKeysEqual(const WString& a, const wchar_t* b, int length);

template <typename V>
class StringMap {
public:
    explicit StringMap(unsigned buckets = 97) : buckets_(buckets ? buckets : 1, nullptr) {}
    ~StringMap() { RemoveAll(); }
    StringMap(const StringMap&) = delete;
    StringMap& operator=(const StringMap&) = delete;

    unsigned BucketCount() const { return static_cast<unsigned>(buckets_.size()); }
    unsigned BucketOf(const wchar_t* key) const {
        return StringMapHash(key, static_cast<int>(wcslen(key))) % BucketCount();
    }
    size_t GetCount() const { return count_; }

    // Adds the key, or replaces the value of the key that is there.
    void Set(const WString& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        Node*& head = buckets_[BucketOf(key)];
        head = new Node{key, std::move(value), head};
        ++count_;
    }

    V* Find(const wchar_t* key) {
        int length = static_cast<int>(wcslen(key));
        for (Node* node = buckets_[StringMapHash(key, length) % BucketCount()]; node; node = node->next) {
            if (StringKeysEqual(node->key, key, length)) return &node->value;
        }
        return nullptr;
    }
    const V* Find(const wchar_t* key) const { return const_cast<StringMap*>(this)->Find(key); }

    bool Lookup(const wchar_t* key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }

    bool Remove(const wchar_t* key) {
        int length = static_cast<int>(wcslen(key));
        Node** link = &buckets_[StringMapHash(key, length) % BucketCount()];
        for (; *link; link = &(*link)->next) {
            if (StringKeysEqual((*link)->key, key, length)) {
                Node* gone = *link;
                *link = gone->next;
                delete gone;
                --count_;
                return true;
            }
        }
        return false;
    }

    void RemoveAll() {
        for (Node*& head : buckets_) {
            while (head) {
                Node* gone = head;
                head = head->next;
                delete gone;
            }
        }
        count_ = 0;
    }

    // Keys of one bucket from the head of its chain; for tests of the chain order.
    std::vector<WString> ChainOf(unsigned bucket) const {
        std::vector<WString> keys;
        for (Node* node = buckets_[bucket]; node; node = node->next) keys.push_back(node->key);
        return keys;
    }

    // Visits every entry: buckets in index order, each chain from its head.
    void ForEach(const std::function<void(const WString&, V&)>& visit) {
        for (Node* head : buckets_) {
            for (Node* node = head; node; node = node->next) visit(node->key, node->value);
        }
    }

private:
    struct Node {
        WString key;
        V value;
        Node* next;
    };
    std::vector<Node*> buckets_;
    size_t count_ = 0;
};
