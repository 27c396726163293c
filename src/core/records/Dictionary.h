#pragma once

#include <QHash>
#include <QUuid>

#include <unordered_map>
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
        const uchar bytes[16] = {uchar(key.data1 >> 24), uchar(key.data1 >> 16), uchar(key.data1 >> 8), uchar(key.data1),
                                 uchar(key.data2 >> 8),  uchar(key.data2),       uchar(key.data3 >> 8), uchar(key.data3),
                                 key.data4[0],           key.data4[1],           key.data4[2],          key.data4[3],
                                 key.data4[4],           key.data4[5],           key.data4[6],          key.data4[7]};
        return size_t(qHashBits(bytes, sizeof bytes, 0x9e3779b9u));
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
    bool ContainsKey(const K& key) const { return index_.count(key) > 0; }

    // Adds a new entry; false (and nothing changes) when the key is already present.
    bool Add(const K& key, V value)
    {
        if (!index_.emplace(key, qsizetype(entries_.size())).second)
            return false;
        entries_.emplace_back(key, std::move(value));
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
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[size_t(it->second)].second;
    }
    const V* Find(const K& key) const
    {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[size_t(it->second)].second;
    }

    bool TryGetValue(const K& key, V& value) const
    {
        const V* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }

    bool Remove(const K& key)
    {
        const auto it = index_.find(key);
        if (it == index_.end())
            return false;
        const qsizetype at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + at);
        for (auto i = size_t(at); i < entries_.size(); ++i)
            index_[entries_[i].first] = qsizetype(i);
        return true;
    }

    void Clear()
    {
        entries_.clear();
        index_.clear();
    }

    void Reserve(qsizetype n)
    {
        entries_.reserve(size_t(n));
        index_.reserve(size_t(n));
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
    std::vector<Entry> entries_;
    std::unordered_map<K, qsizetype, DictionaryHash<K>> index_;
};

} // namespace VEXO::Serialization
