#include "core/records/Dictionary.h"

#include <gtest/gtest.h>

#include <QString>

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
