#include "core/records/Dictionary.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <random>
#include <vector>

using VEXO::Serialization::Dictionary;
using VEXO::Serialization::DictionaryHash;

TEST(BinaryDictionaryTest, KeepsInsertionOrderThroughChanges)
{
    Dictionary<QString, int> d;
    EXPECT_TRUE(d.Add("c", 1));
    EXPECT_TRUE(d.Add("a", 2));
    EXPECT_TRUE(d.Add("b", 3));
    EXPECT_FALSE(d.Add("a", 9)); // the first value stays
    EXPECT_EQ(*d.Find("a"), 2);
    d.Set("c", 10); // in place
    d["d"] = 4;     // at the end
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("a"));
    EXPECT_EQ(d.Keys(), (std::vector<QString>{"c", "b", "d"}));
    int value = 0;
    EXPECT_TRUE(d.TryGetValue("b", value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(d.TryGetValue("a", value));
    EXPECT_EQ(*d.Find("d"), 4); // lookups still right after the shift
    EXPECT_EQ(d.Count(), 3);
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());
    EXPECT_EQ(d.Find("c"), nullptr);
}

TEST(BinaryDictionaryTest, GuidKeysThatFoldAlikeHashApart)
{
    // qHash(QUuid) XORs the fields together: these ids all fold to the same value.
    const QUuid a(0x00010000u, 0x0001, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    const QUuid b(0x00000000u, 0x0000, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    ASSERT_EQ(qHash(a), qHash(QUuid(0x00010001u, 0x0000, 0, 1, 2, 3, 4, 5, 6, 7, 8)));
    const DictionaryHash<QUuid> hash;
    EXPECT_NE(hash(a), hash(QUuid(0x00010001u, 0x0000, 0, 1, 2, 3, 4, 5, 6, 7, 8)));
    EXPECT_NE(hash(a), hash(b));
    EXPECT_EQ(hash(a), hash(QUuid(a)));
}

// Keys whose hashes crowd into five slots at the very end of the index, so their probe chains
// wrap round to its start.
struct CrowdedKey {
    int value = 0;
    bool operator==(const CrowdedKey&) const = default;
};
template <>
struct VEXO::Serialization::DictionaryHash<CrowdedKey> {
    std::size_t operator()(const CrowdedKey& k) const { return ~std::size_t(k.value % 5); }
};

// Removing an entry must leave every other one findable (the chains close up behind it) and in
// order, through growth and removals.
TEST(BinaryDictionaryTest, LookupsHoldThroughCollidingAddsAndRemovals)
{
    Dictionary<CrowdedKey, int> d;
    std::vector<std::pair<int, int>> expected;
    auto find = [&](int k) {
        return std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == k; });
    };
    std::mt19937 rng(7);
    for (int step = 0; step < 3000; ++step) {
        const int k = int(rng() % 120);
        const auto it = find(k);
        if (rng() % 3 == 0) {
            ASSERT_EQ(d.Remove({k}), it != expected.end()) << step;
            if (it != expected.end())
                expected.erase(it);
        } else {
            ASSERT_EQ(d.Add({k}, step), it == expected.end()) << step;
            if (it == expected.end())
                expected.emplace_back(k, step);
        }
        if (step % 97 == 0)
            d.Reserve(d.Count() + 50); // regrowing keeps every entry too
    }
    ASSERT_EQ(d.Count(), qsizetype(expected.size()));
    std::size_t i = 0;
    for (const auto& [key, value] : d) {
        EXPECT_EQ(key.value, expected[i].first);
        EXPECT_EQ(value, expected[i].second);
        ++i;
    }
    const Dictionary<CrowdedKey, int> copy = d; // a copy answers alike
    for (int k = 0; k < 120; ++k) {
        const auto it = find(k);
        for (const Dictionary<CrowdedKey, int>* dictionary : {static_cast<const Dictionary<CrowdedKey, int>*>(&d), &copy}) {
            const int* found = dictionary->Find({k});
            ASSERT_EQ(found != nullptr, it != expected.end()) << k;
            if (found)
                EXPECT_EQ(*found, it->second);
        }
    }
}
