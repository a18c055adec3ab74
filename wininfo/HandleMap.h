// HandleMap: a table keyed by a window handle, message number or family number.
// 97 buckets unless the owner asks for more (a table of every window on the
// desktop does); bucket ((key AND 0xFFFF) >> 4) mod the bucket count; new
// entries at the head of their chain. Not locked: callers that share one across threads guard it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

inline unsigned HandleMapBucket(uintptr_t key, unsigned buckets = 97) {
    return static_cast<unsigned>(((key & 0xFFFF) >> 4) % buckets);
}

template <typename V>
class HandleMap {
public:
    explicit HandleMap(unsigned buckets = 97) : buckets_(buckets ? buckets : 1, nullptr) {}
    ~HandleMap() { RemoveAll(); }
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;

    size_t GetCount() const { return count_; }

    V* Find(uintptr_t key) {
        for (Node* node = buckets_[Bucket(key)]; node; node = node->next) {
            if (node->key == key) return &node->value;
        }
        return nullptr;
    }
    const V* Find(uintptr_t key) const { return const_cast<HandleMap*>(this)->Find(key); }

    // Adds the key, or replaces the value of the key that is there.
    V& Set(uintptr_t key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        Node*& head = buckets_[Bucket(key)];
        head = new Node{key, std::move(value), head};
        ++count_;
        return head->value;
    }

    bool Remove(uintptr_t key) {
        for (Node** link = &buckets_[Bucket(key)]; *link; link = &(*link)->next) {
            if ((*link)->key == key) {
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
    std::vector<uintptr_t> ChainOf(unsigned bucket) const {
        std::vector<uintptr_t> keys;
        for (Node* node = buckets_[bucket]; node; node = node->next) keys.push_back(node->key);
        return keys;
    }

    void ForEach(const std::function<void(uintptr_t, V&)>& visit) {
        for (Node* head : buckets_) {
            for (Node* node = head; node; node = node->next) visit(node->key, node->value);
        }
    }

private:
    unsigned Bucket(uintptr_t key) const { return HandleMapBucket(key, static_cast<unsigned>(buckets_.size())); }
    struct Node {
        uintptr_t key;
        V value;
        Node* next;
    };
    std::vector<Node*> buckets_;
    size_t count_ = 0;
};
