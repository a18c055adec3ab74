// ChainedMap: the chained hash table under HandleMap and StringMap. A fixed
// number of buckets (97 unless the owner asks for more); new entries at the
// head of their chain; iteration walks the buckets in index order and each
// chain from its head. The key kind says where a key goes and which keys are
// equal (see HandleKeys and StringKeys). Not locked: callers that share one
// across threads guard it.
#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// KeyKind provides:
//   Key        what a node keeps;
//   LookupKey  what callers look up by;
//   Probe      a looked-up key made ready to hash and compare (once per call);
//   static Probe MakeProbe(LookupKey);
//   static unsigned Bucket(const Probe&, unsigned buckets);
//   static bool Matches(const Key&, const Probe&).
template <typename KeyKind, typename V>
class ChainedMap {
public:
    using Key = typename KeyKind::Key;
    using LookupKey = typename KeyKind::LookupKey;

    explicit ChainedMap(unsigned buckets = 97) : buckets_(buckets ? buckets : 1, nullptr) {}
    ~ChainedMap() { RemoveAll(); }
    ChainedMap(const ChainedMap&) = delete;
    ChainedMap& operator=(const ChainedMap&) = delete;

    size_t GetCount() const { return count_; }
    unsigned BucketCount() const { return static_cast<unsigned>(buckets_.size()); }
    unsigned BucketOf(LookupKey key) const { return KeyKind::Bucket(KeyKind::MakeProbe(key), BucketCount()); }

    // The value of the key, or null.
    V* Find(LookupKey key) {
        typename KeyKind::Probe probe = KeyKind::MakeProbe(key);
        for (Node* node = buckets_[KeyKind::Bucket(probe, BucketCount())]; node; node = node->next) {
            if (KeyKind::Matches(node->key, probe)) return &node->value;
        }
        return nullptr;
    }
    const V* Find(LookupKey key) const { return const_cast<ChainedMap*>(this)->Find(key); }

    // A copy of the value of the key; false when there is none.
    bool Lookup(LookupKey key, V& value) const {
        const V* found = Find(key);
        if (found) value = *found;
        return found != nullptr;
    }

    // Adds the key, or replaces the value of the key that is there (which keeps its own spelling).
    V& Set(const Key& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        Node*& head = buckets_[BucketOf(key)];
        head = new Node{key, std::move(value), head};
        ++count_;
        return head->value;
    }

    // False when the key was not there.
    bool Remove(LookupKey key) {
        typename KeyKind::Probe probe = KeyKind::MakeProbe(key);
        for (Node** link = &buckets_[KeyKind::Bucket(probe, BucketCount())]; *link; link = &(*link)->next) {
            if (KeyKind::Matches((*link)->key, probe)) {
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
    std::vector<Key> ChainOf(unsigned bucket) const {
        std::vector<Key> keys;
        for (Node* node = buckets_[bucket]; node; node = node->next) keys.push_back(node->key);
        return keys;
    }

    // Visits every entry: buckets in index order, each chain from its head.
    void ForEach(const std::function<void(const Key&, V&)>& visit) {
        for (Node* head : buckets_) {
            for (Node* node = head; node; node = node->next) visit(node->key, node->value);
        }
    }

private:
    struct Node {
        Key key;
        V value;
        Node* next;
    };
    std::vector<Node*> buckets_;
    size_t count_ = 0;
};
