// The object table of a binary stream: ids near and far, positive and negative, found again
// however the table grows, and never taken twice.
#include "core/serialization/NrbfDocument.h"

#include <gtest/gtest.h>

using namespace VEXO::Serialization::Nrbf;

namespace {
Object WithId(qint32 id)
{
    Object o;
    o.kind = Object::Kind::String;
    o.id = id;
    o.text = QString::number(id);
    return o;
}
} // namespace

TEST(BinaryDocumentTest, IdsAreFoundAgainHoweverFarAndInWhateverOrder)
{
    Document doc;
    // Far ids first, while the flat table is small, then enough near ones to grow it past them.
    const qint32 far[] = {1 << 20, -(1 << 20), 2147483647, -2147483647 - 1, 70000, -70000};
    for (const qint32 id : far)
        ASSERT_TRUE(doc.Add(WithId(id))) << id;
    for (qint32 id = 1; id <= 100000; ++id)
        if (id != 70000)
            ASSERT_TRUE(doc.Add(WithId(id % 2 ? id : -id))) << id;
    for (const qint32 id : far) {
        const Object* o = doc.Find(id);
        ASSERT_NE(o, nullptr) << id;
        EXPECT_EQ(o->text, QString::number(id));
        EXPECT_FALSE(doc.Add(WithId(id))) << "id " << id << " taken twice";
    }
    for (const qint32 id : {1, -2, 3, 99999, -100000})
        EXPECT_EQ(doc.Find(id)->text, QString::number(id));
    EXPECT_EQ(doc.Find(0), nullptr);
    EXPECT_EQ(doc.Find(2), nullptr) << "2 went in as -2";
    EXPECT_EQ(doc.Find(100001), nullptr);
}

TEST(BinaryDocumentTest, AppendTakesTheNextFreeId)
{
    Document doc;
    ASSERT_TRUE(doc.Add(WithId(1)));
    ASSERT_TRUE(doc.Add(WithId(3)));
    EXPECT_EQ(doc.Append(WithId(0)), 2);
    EXPECT_EQ(doc.Append(WithId(0)), 4);
    EXPECT_EQ(doc.Objects().size(), 4u);
}
