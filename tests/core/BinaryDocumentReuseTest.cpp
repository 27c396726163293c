#include "core/BinarySamples.h"
#include "core/serialization/BinaryFormatter.h"

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Serialization;

using namespace VEXO::Testing::BinarySamples;

// Reads and writes on one thread share the document tables from call to call: graphs of other
// kinds and sizes, and failed reads, in between must leave no trace in the next result.
TEST(BinaryDocumentReuseTest, CallsInTurnGiveTheSameBytesAsTheFirst)
{
    const PageData bigPage = MakePage(12, 14, 2);
    const PageData smallPage = MakePage(1, 1, 0);
    const Index index = MakeIndex(300);
    QByteArray bigBytes, smallBytes, indexBytes;
    ASSERT_TRUE(BinaryFormatter::Serialize(bigPage, bigBytes));
    ASSERT_TRUE(BinaryFormatter::Serialize(smallPage, smallBytes));
    ASSERT_TRUE(BinaryFormatter::Serialize(index, indexBytes));
    const QByteArray truncated = bigBytes.left(bigBytes.size() / 2);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PageData untouched;
        untouched.pageNumber = 42;
        EXPECT_FALSE(BinaryFormatter::Deserialize(truncated, untouched));
        EXPECT_EQ(untouched.pageNumber, 42);

        PageData small;
        ASSERT_TRUE(BinaryFormatter::Deserialize(smallBytes, small));
        QByteArray again;
        ASSERT_TRUE(BinaryFormatter::Serialize(small, again));
        EXPECT_EQ(again, smallBytes);

        PageData big;
        ASSERT_TRUE(BinaryFormatter::Deserialize(bigBytes, big));
        ASSERT_TRUE(BinaryFormatter::Serialize(big, again));
        EXPECT_EQ(again, bigBytes);

        Index readIndex;
        ASSERT_TRUE(BinaryFormatter::Deserialize(indexBytes, readIndex));
        ASSERT_TRUE(BinaryFormatter::Serialize(readIndex, again));
        EXPECT_EQ(again, indexBytes);
    }
}
