#include "core/records/AssetSourceData.h"
#include "core/records/Dictionary.h"
#include "core/records/PageData.h"
#include "core/serialization/BinaryFormatter.h"
#include "core/serialization/SerialisationManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

std::shared_ptr<TransformData> MakeTransform(float x)
{
    auto t = std::make_shared<TransformData>();
    t->position = std::make_shared<Vector3Data>(x, -x, 0.f);
    t->rotation = std::make_shared<QuaternionData>(0.f, 0.f, 0.f, 1.f);
    t->scale = std::make_shared<Vector3Data>(1.f, 1.f, 1.f);
    t->dimension = std::make_shared<Vector2Data>(120.f, 80.f);
    return t;
}

// A page with three panels, pictures, texts (two sharing one colour after a style copy) and a
// group.
PageData MakePage()
{
    PageData page;
    page.id = QUuid("{5f0c3c2e-8f55-4a51-9d0e-1b2c3d4e5f60}");
    page.pageColor = std::make_shared<ColorData>(1.f, 1.f, 0.9f, 1.f);
    page.pageNumber = 3;
    page.height = 1000.5f;
    page.width = 707.25f;
    page.gutterWidth = 12;
    page.marginLeft = 1;
    page.marginRight = 2;
    page.marginTop = 3;
    page.marginBottom = 4;
    page.frames.emplace();
    for (int f = 0; f < 3; ++f) {
        auto frame = std::make_shared<FrameData>();
        frame->frameNumber = f + 1;
        frame->nodeId = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000%1}").arg(f + 1));
        frame->borderWidth = 2 + f;
        for (int a = 0; a < 2; ++a) {
            auto asset = std::make_shared<AssetData>();
            asset->sourceId = QUuid::fromString(QStringLiteral("{10000000-0000-0000-0000-0000000000%1%2}").arg(f).arg(a));
            asset->itemId = QStringLiteral("asset-%1-%2").arg(f).arg(a);
            asset->depth = a;
            asset->transform = MakeTransform(float(10 * f + a));
            if (a == 1)
                asset->linkedItemsIds = ArrayOf<QString>{QStringLiteral("text-%1").arg(f)};
            frame->assets->push_back(asset);
        }
        auto text = std::make_shared<TextData>();
        text->text = QStringLiteral("Bonjour « %1 » é").arg(f);
        text->itemId = QStringLiteral("text-%1").arg(f);
        text->bold = true;
        text->fontcolor = std::make_shared<ColorData>(0.2f, 0.3f, 0.4f, 1.f);
        text->area = std::make_shared<TextArea>();
        text->area->width = 50;
        text->transform = MakeTransform(5.f);
        frame->texts->push_back(text);
        auto copy = std::make_shared<TextData>(TextData::CopyStyle(*text));
        copy->text = QStringLiteral("");
        copy->itemId = QStringLiteral("copy-%1").arg(f);
        frame->texts->push_back(copy);
        if (f == 0) {
            auto group = std::make_shared<GroupData>();
            group->groupId = QUuid::createUuid();
            group->Transform() = MakeTransform(1.f);
            group->depth = 7;
            frame->groups->push_back(group);
        }
        page.frames->push_back(frame);
    }
    return page;
}

Dictionary<QUuid, std::shared_ptr<AssetSourceData>> MakeIndex(int n)
{
    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> index;
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<AssetSourceData>();
        a->id = QUuid::fromString(QStringLiteral("{20000000-0000-0000-0000-%1}").arg(i, 12, 10, QLatin1Char('0')));
        a->sourceAdress = QStringLiteral("picture %1.png").arg(i);
        if (i % 2)
            a->thumbnailAdress = QStringLiteral("Thumbnails/%1.png").arg(i);
        a->isLorvane = i % 3 == 0;
        a->title = QStringLiteral("Title %1").arg(i);
        if (i % 2 == 0) {
            a->bubbleData = std::make_shared<BubbleSourceData>();
            a->bubbleData->fields.emplace();
            for (int k = 0; k <= i % 3; ++k) {
                auto area = std::make_shared<TextArea>();
                area->width = 10.f + k;
                area->height = 20.f;
                area->posX = 5.f;
                area->posY = 7.5f;
                a->bubbleData->fields->push_back(area);
            }
        }
        index.Add(a->id, a);
    }
    return index;
}

template <class T>
QByteArray Bytes(const T& value)
{
    QByteArray bytes;
    const Result r = BinaryFormatter::Serialize(value, bytes);
    EXPECT_TRUE(r) << r.detail.toStdString();
    return bytes;
}

} // namespace

TEST(BinaryFormatterTest, PageRoundTripIsByteStable)
{
    const PageData page = MakePage();
    const QByteArray first = Bytes(page);
    PageData read;
    const Result r = BinaryFormatter::Deserialize(first, read);
    ASSERT_TRUE(r) << r.detail.toStdString();
    EXPECT_EQ(Bytes(read), first);

    EXPECT_EQ(read.id, page.id);
    EXPECT_EQ(read.pageNumber, 3);
    EXPECT_FLOAT_EQ(read.height, 1000.5f);
    EXPECT_EQ(read.marginBottom, 4);
    EXPECT_EQ(read.graph, nullptr);
    ASSERT_EQ(read.frames->size(), 3u);
    const FrameData& f1 = *read.frames->at(1);
    EXPECT_EQ(f1.frameNumber, 2);
    EXPECT_EQ(f1.nodeId, page.frames->at(1)->nodeId);
    ASSERT_EQ(f1.assets->size(), 2u);
    EXPECT_EQ(f1.assets->at(1)->itemId, "asset-1-1");
    EXPECT_FALSE(f1.assets->at(0)->linkedItemsIds.has_value());
    EXPECT_EQ(*f1.assets->at(1)->linkedItemsIds, ArrayOf<QString>{"text-1"});
    EXPECT_FLOAT_EQ(f1.assets->at(1)->transform->position->x, 11.f);
    ASSERT_EQ(f1.texts->size(), 2u);
    EXPECT_EQ(f1.texts->at(0)->text, QStringLiteral("Bonjour « 1 » é"));
    EXPECT_FALSE(f1.texts->at(1)->text.isNull());
    EXPECT_TRUE(f1.texts->at(1)->text.isEmpty());
    EXPECT_TRUE(f1.texts->at(1)->itemId == "copy-1");
    EXPECT_TRUE(f1.groups->empty());
    EXPECT_EQ(read.frames->at(0)->groups->at(0)->depth, 7);
    EXPECT_FLOAT_EQ(read.frames->at(0)->groups->at(0)->Transform()->dimension->x, 120.f);
}

TEST(BinaryFormatterTest, SharedObjectsAreWrittenOnceAndStayShared)
{
    const PageData page = MakePage();
    const QByteArray bytes = Bytes(page);
    PageData read;
    ASSERT_TRUE(BinaryFormatter::Deserialize(bytes, read));
    for (const auto& frame : *read.frames) {
        const auto& texts = *frame->texts;
        EXPECT_EQ(texts[0]->fontcolor, texts[1]->fontcolor);
        EXPECT_EQ(texts[0]->backgroundColor, texts[1]->backgroundColor);
        EXPECT_NE(frame->backgroundColor, frame->borderColor);
    }
    EXPECT_NE(read.frames->at(0)->texts->at(0)->fontcolor, read.frames->at(1)->texts->at(0)->fontcolor);

    // One ColorData record per distinct colour object: 1 page + 3 x (2 frame + 2 text) = 13.
    int colours = 0;
    Nrbf::Document doc;
    ASSERT_TRUE(Nrbf::NrbfReader::Read(bytes, doc));
    for (const auto& o : doc.Objects())
        if (o.kind == Nrbf::Object::Kind::Class && o.cls->name == "VEXO.Serialization.ColorData")
            ++colours;
    EXPECT_EQ(colours, 13);
}

TEST(BinaryFormatterTest, PictureIndexRoundTripKeepsOrderAndBubbles)
{
    const auto index = MakeIndex(7);
    const QByteArray first = Bytes(index);
    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> read;
    const Result r = BinaryFormatter::Deserialize(first, read);
    ASSERT_TRUE(r) << r.detail.toStdString();
    EXPECT_EQ(Bytes(read), first);
    ASSERT_EQ(read.Count(), 7);
    EXPECT_EQ(read.Keys(), index.Keys());
    const AssetSourceData& a4 = **read.Find(index.Keys()[4]);
    EXPECT_EQ(a4.sourceAdress, "picture 4.png");
    EXPECT_TRUE(a4.thumbnailAdress.isNull());
    ASSERT_TRUE(a4.bubbleData && a4.bubbleData->fields);
    ASSERT_EQ(a4.bubbleData->fields->size(), 2u);
    EXPECT_FLOAT_EQ(a4.bubbleData->fields->at(1)->width, 11.f);
    EXPECT_EQ((*read.Find(index.Keys()[3]))->bubbleData, nullptr);

    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> empty, readEmpty;
    ASSERT_TRUE(BinaryFormatter::Deserialize(Bytes(empty), readEmpty));
    EXPECT_TRUE(readEmpty.IsEmpty());
}

TEST(BinaryFormatterTest, FilesGoThroughSerialisationManager)
{
    QTemporaryDir dir;
    const QString pagePath = dir.filePath("page.vexo");
    const QString indexPath = dir.filePath("LocalAssets.bin");
    ASSERT_TRUE(SerialisationManager::SaveBinary(pagePath, MakePage()));
    ASSERT_TRUE(SerialisationManager::SaveBinary(indexPath, MakeIndex(3)));
    PageData page;
    ASSERT_TRUE(SerialisationManager::LoadBinary(pagePath, page));
    EXPECT_EQ(page.frames->size(), 3u);
    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> index;
    ASSERT_TRUE(SerialisationManager::LoadBinary(indexPath, index));
    EXPECT_EQ(index.Count(), 3);

    // The wrong root class is refused and leaves the target as it was.
    PageData untouched;
    untouched.pageNumber = 42;
    const Result wrong = SerialisationManager::LoadBinary(indexPath, untouched);
    EXPECT_FALSE(wrong);
    EXPECT_EQ(wrong.key, "ER_file_unreadable");
    EXPECT_EQ(untouched.pageNumber, 42);
    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> notAnIndex;
    EXPECT_FALSE(SerialisationManager::LoadBinary(pagePath, notAnIndex));
}
