#pragma once

#include <QHash>

#include <utility>
#include <vector>

namespace VEXO::Serialization {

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
    bool ContainsKey(const K& key) const { return index_.contains(key); }

    // Adds a new entry; false (and nothing changes) when the key is already present.
    bool Add(const K& key, V value)
    {
        if (index_.contains(key))
            return false;
        index_.insert(key, qsizetype(entries_.size()));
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
        const auto it = index_.constFind(key);
        return it == index_.cend() ? nullptr : &entries_[size_t(*it)].second;
    }
    const V* Find(const K& key) const
    {
        const auto it = index_.constFind(key);
        return it == index_.cend() ? nullptr : &entries_[size_t(*it)].second;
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
        const auto it = index_.constFind(key);
        if (it == index_.cend())
            return false;
        const qsizetype at = *it;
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
        index_.reserve(n);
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
    QHash<K, qsizetype> index_;
};

} // namespace VEXO::Serialization
