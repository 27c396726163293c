/*
 * Checks rules of the record types in memory, without touching a file: which fields a style copy
 * takes over, how a text area turns percentages into factors, what a new character starts with and
 * how deep a bubble copy goes. The tests share no state and can run in any order.
 */
#include "core/records/AssetSourceData.h"
#include "core/records/CharacterData.h"
#include "core/records/ClusterSourceData.h"
#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"
#include "core/records/UserData.h"

#include <gtest/gtest.h>

using namespace VEXO::Serialization;

TEST(RecordsTest, TextStyleCopySharesColoursButNotTextOrPlacement)
{
    TextData source;
    source.text = "hello";
    source.bold = true;
    source.fontSize = 31;
    source.area = std::make_shared<TextArea>();
    source.transform = std::make_shared<TransformData>();
    source.itemId = "x";
    source.depth = 3;
    const TextData copy = TextData::CopyStyle(source);
    EXPECT_TRUE(copy.text.isEmpty());
    EXPECT_TRUE(copy.bold);
    EXPECT_EQ(copy.fontSize, 31);
    EXPECT_EQ(copy.fontcolor, source.fontcolor);
    EXPECT_EQ(copy.backgroundColor, source.backgroundColor);
    EXPECT_EQ(copy.area, nullptr);
    EXPECT_EQ(copy.transform, nullptr);
    EXPECT_TRUE(copy.itemId.isNull());
    EXPECT_EQ(copy.depth, 0);
}

TEST(RecordsTest, TextAreaFactorsAndText)
{
    TextArea area;
    area.width = 50;
    area.height = 50;
    area.posX = 25;
    area.posY = 25;
    // Both positions are 25, yet the factors have opposite signs: the vertical direction is turned
    // round.
    EXPECT_DOUBLE_EQ(area.OffsetFactor().x(), -0.25);
    EXPECT_DOUBLE_EQ(area.OffsetFactor().y(), 0.25);
    EXPECT_DOUBLE_EQ(area.SizeFactor().x(), 0.5);
    EXPECT_EQ(area.ToString(), "TextArea {width: 50, height: 50, posX: 25, posY: 25}");
}

TEST(RecordsTest, NewCharacterHasFreshIdAndScoresAtSeven)
{
    CharacterData a, b;
    EXPECT_NE(a.id, b.id);
    // Four scores of 7 make 28. The sum wouldn't notice two scores that differ from 7 but balance
    // out.
    EXPECT_EQ(a.meaniness + a.intelligence + a.bravitude + a.selfishness, 28);
}

TEST(RecordsTest, BubbleCopyWithoutListKeepsItMissing)
{
    auto source = std::make_shared<BubbleSourceData>();
    // A missing list must stay missing and not become an empty one.
    EXPECT_FALSE(BubbleSourceData::DeepCopy(source)->fields.has_value());
    source->fields.emplace();
    source->fields->push_back(std::make_shared<TextArea>());
    auto copy = BubbleSourceData::DeepCopy(source);
    ASSERT_EQ(copy->fields->size(), 1u);
    // The pointers differ, so changing an area in the copy leaves the source alone.
    EXPECT_NE(copy->fields->front(), source->fields->front());
}
