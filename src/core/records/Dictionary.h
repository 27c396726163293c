#pragma once

#include <QHash>
#include <QUuid>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace VEXO::Serialization {

// Hash of a dictionary key: qHash, except for QUuid, whose qHash folds the id into 32 bits with
// XOR and so collides for ids that differ only in a few fields (a crafted index would make
// every lookup linear). All 128 bits are hashed instead.
template <class K>
struct DictionaryHash {
    size_t operator()(const K& key) const { return size_t(qHash(key)); }
};
template <>
struct DictionaryHash<QUuid> {
    size_t operator()(const QUuid& key) const
    {
        const quint64 hi = quint64(key.data1) << 32 | quint64(key.data2) << 16 | key.data3;
        quint64 lo = 0;
        for (uchar b : key.data4)
            lo = lo << 8 | b;
        // Each half through a bijective 64-bit mixer (splitmix64's finalizer), the second over
        // the first's result: every bit of the id moves every bit of the hash, unlike an XOR fold.
        auto mix = [](quint64 x) {
            x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
            x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
            return x ^ (x >> 31);
        };
        return size_t(mix(lo ^ mix(hi)));
    }
};

// A map that keeps its entries in insertion order (the order they are written to a binary file
// and walked by the library screens) with hashed lookup. Keys need `qHash`. Removing an entry
// keeps the order of the others.
template <class K, class V>
class Dictionary {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using iterator = typename std::vector<Entry>::iterator;

    qsizetype Count() const { return qsizetype(entries_.size()); }
    std::size_t size() const { return entries_.size(); } // for std::size and generic code
    bool IsEmpty() const { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return SlotOf(key, DictionaryHash<K>()(key)) >= 0; }

    // Adds a new entry; false (and nothing changes) when the key is already present.
    bool Add(const K& key, V value)
    {
        const std::size_t hash = DictionaryHash<K>()(key);
        if (SlotOf(key, hash) >= 0)
            return false;
        if (2 * (entries_.size() + 1) > slots_.size())
            Rehash(std::max<std::size_t>(16, 2 * slots_.size()));
        entries_.emplace_back(key, std::move(value));
        Insert({hash, qsizetype(entries_.size()) - 1});
        return true;
    }

    // Adds the entry, or replaces the value of an existing key in place.
    void Set(const K& key, V value)
    {
        if (V* existing = Find(key))
            *existing = std::move(value);
        else
            Add(key, std::move(value));
    }

    V& operator[](const K& key)
    {
        if (V* existing = Find(key))
            return *existing;
        Add(key, V{});
        return entries_.back().second;
    }

    V* Find(const K& key)
    {
        const qsizetype slot = SlotOf(key, DictionaryHash<K>()(key));
        return slot < 0 ? nullptr : &entries_[std::size_t(slots_[std::size_t(slot)].position)].second;
    }
    const V* Find(const K& key) const { return const_cast<Dictionary*>(this)->Find(key); }

    bool TryGetValue(const K& key, V& value) const
    {
        const V* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }

    bool Remove(const K& key)
    {
        const qsizetype slot = SlotOf(key, DictionaryHash<K>()(key));
        if (slot < 0)
            return false;
        const qsizetype at = slots_[std::size_t(slot)].position;
        Vacate(std::size_t(slot));
        entries_.erase(entries_.begin() + at);
        for (Slot& s : slots_)
            if (s.position > at)
                --s.position;
        return true;
    }

    void Clear()
    {
        entries_.clear();
        slots_.clear();
    }

    void Reserve(qsizetype n)
    {
        entries_.reserve(std::size_t(n));
        std::size_t capacity = 16;
        while (capacity < 2 * std::size_t(n))
            capacity *= 2;
        if (capacity > slots_.size())
            Rehash(capacity);
    }

    std::vector<K> Keys() const
    {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const auto& e : entries_)
            keys.push_back(e.first);
        return keys;
    }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Values may be changed through these; keys must not be.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    bool operator==(const Dictionary& other) const { return entries_ == other.entries_; }

private:
    // The index: open addressing with linear probing over a power-of-two table at most half
    // full, each slot holding an entry's hash and its place in `entries_` (-1: free). A picture
    // index of thousands of entries is filled in one go on every load, and a node-based map
    // cost a heap block per entry.
    struct Slot {
        std::size_t hash = 0;
        qsizetype position = -1;
    };

    qsizetype SlotOf(const K& key, std::size_t hash) const
    {
        if (slots_.empty())
            return -1;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.position < 0)
                return -1;
            if (s.hash == hash && entries_[std::size_t(s.position)].first == key)
                return qsizetype(i);
        }
    }
    void Insert(const Slot& slot)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].position >= 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
    void Rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.position >= 0)
                Insert(s);
    }
    // Frees a slot, moving back the slots after it that would no longer be found past the gap.
    void Vacate(std::size_t gap)
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t j = (gap + 1) & mask; slots_[j].position >= 0; j = (j + 1) & mask) {
            const std::size_t home = slots_[j].hash & mask;
            // The slot may move to the gap when its home does not lie in (gap, j], cyclically.
            const bool homeBetween = gap <= j ? (home > gap && home <= j) : (home > gap || home <= j);
            if (!homeBetween) {
                slots_[gap] = slots_[j];
                gap = j;
            }
        }
        slots_[gap] = Slot{};
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
};

} // namespace VEXO::Serialization
