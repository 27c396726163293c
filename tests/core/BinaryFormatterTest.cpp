/*
 * Tests the binary format from typed records to bytes and back. Most tests save a sample, load it
 * into a fresh record, save that again and expect identical bytes, then check chosen fields. Where
 * the typed interface cannot show or produce a case, they read the bytes into an Nrbf::Document
 * instead: to count objects, to look at how an enum is stored, or to change the model and write it
 * back as a stream that the formatter then has to accept or refuse.
 */
#include "core/BinarySamples.h"
#include "core/records/ProjectData.h"
#include "core/serialization/BinaryFormatter.h"
#include "core/serialization/SerialisationManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

using namespace VEXO::Testing::BinarySamples;

// Uses EXPECT because the fatal assertions need a function returning void. A failed save is
// recorded with its detail, and the test goes on with whatever bytes there are.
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
    // Comes before the field checks because it covers the whole page: anything lost or reordered
    // in the load would change the second save.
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
    // The two assets cover both states of an optional list: absent, and present with one entry. An
    // absent list must not come back as an empty one.
    EXPECT_FALSE(f1.assets->at(0)->linkedItemsIds.has_value());
    EXPECT_EQ(*f1.assets->at(1)->linkedItemsIds, ArrayOf<QString>{"text-1"});
    EXPECT_FLOAT_EQ(f1.assets->at(1)->transform->position->x, 11.f);
    ASSERT_EQ(f1.texts->size(), 2u);
    EXPECT_EQ(f1.texts->at(0)->text, QStringLiteral("Bonjour « 1 » é"));
    // An empty string and a null string are different values in the stream, so a text that was
    // empty must not return as null.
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
        // Sharing means the same object, so the pointers are compared. Colours of equal value in
        // separate objects would fail here.
        EXPECT_EQ(texts[0]->fontcolor, texts[1]->fontcolor);
        EXPECT_EQ(texts[0]->backgroundColor, texts[1]->backgroundColor);
        // The opposite case: a frame holds two colour objects of its own, and loading must not
        // merge them.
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
    // Were the two texts of a frame to write their own colours, the sum would be 1 + 3 x (2 + 4) =
    // 19.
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
    // Find returns a pointer to the stored shared_ptr, so the first star reaches the shared_ptr
    // and the second the record.
    const AssetSourceData& a4 = **read.Find(index.Keys()[4]);
    EXPECT_EQ(a4.sourceAdress, "picture 4.png");
    // This entry was saved without a thumbnail, and the address has to come back as null, not as
    // an empty string.
    EXPECT_TRUE(a4.thumbnailAdress.isNull());
    ASSERT_TRUE(a4.bubbleData && a4.bubbleData->fields);
    ASSERT_EQ(a4.bubbleData->fields->size(), 2u);
    EXPECT_FLOAT_EQ(a4.bubbleData->fields->at(1)->width, 11.f);
    EXPECT_EQ((*read.Find(index.Keys()[3]))->bubbleData, nullptr);

    // An index without entries is still a complete stream with a root object, so it has to load as
    // a success.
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
    // A marker that differs from the page number 3 of the samples: if the refused load had written
    // to the target, 42 would be gone.
    untouched.pageNumber = 42;
    const Result wrong = SerialisationManager::LoadBinary(indexPath, untouched);
    EXPECT_FALSE(wrong);
    EXPECT_EQ(wrong.key, "ER_file_unreadable");
    EXPECT_EQ(untouched.pageNumber, 42);
    // The same check the other way round: a page file is no index either, so the root class is
    // compared in both directions.
    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> notAnIndex;
    EXPECT_FALSE(SerialisationManager::LoadBinary(pagePath, notAnIndex));
}

namespace {

// The object model of `bytes` with `change` applied, written back.
template <class Change>
QByteArray Changed(const QByteArray& bytes, Change change)
{
    // Editing the object model instead of the raw bytes lets the writer produce a well-formed
    // stream again, so a later failure comes from the change itself and not from broken framing.
    Nrbf::Document doc;
    EXPECT_TRUE(Nrbf::NrbfReader::Read(bytes, doc));
    change(doc);
    return Nrbf::NrbfWriter::Write(doc);
}

// Removes a member from every object of a class.
void DropMember(Nrbf::Document& doc, const QString& cls, const QString& member)
{
    // The trimmed class description, made at the first matching object and then given to the
    // following ones, so that they go on sharing a single description.
    std::shared_ptr<Nrbf::ClassInfo> changed;
    for (auto& o : doc.Objects()) {
        if (o.kind != Nrbf::Object::Kind::Class || o.cls->name != cls)
            continue;
        const int i = o.cls->IndexOf(QLatin1String(member.toLatin1()));
        // The class has no such member, so the object stays as it is.
        if (i < 0)
            continue;
        if (!changed || changed->name != cls || changed->IndexOf(QLatin1String(member.toLatin1())) >= 0) {
            // Works on a copy because other objects may point to the same description. Trimming it
            // in place would make IndexOf miss the member for them, and their values would keep
            // one entry too many.
            changed = std::make_shared<Nrbf::ClassInfo>(*o.cls);
            changed->memberNames.erase(changed->memberNames.begin() + i);
            changed->memberTypes.erase(changed->memberTypes.begin() + i);
        }
        // Names, types and values run in parallel, so the same index has to go from all three.
        // With the value left in, every later member would read its neighbour's.
        o.values.erase(o.values.begin() + i);
        o.cls = changed;
    }
}

} // namespace

TEST(BinaryFormatterTest, OlderPageWithoutGroupAndLinksLoads)
{
    // Both drops work on the same document in turn; the second starts from the descriptions that
    // the first one trimmed.
    const QByteArray older = Changed(Bytes(MakePage()), [](Nrbf::Document& doc) {
        DropMember(doc, "VEXO.Serialization.AssetData", "groupId");
        DropMember(doc, "VEXO.Serialization.AssetData", "linkedItemsIds");
    });
    QTemporaryDir dir;
    const QString path = dir.filePath("older.vexo");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(older);
    file.close();

    PageData page;
    const Result r = SerialisationManager::LoadBinary(path, page);
    ASSERT_TRUE(r) << r.detail.toStdString();
    for (const auto& frame : *page.frames)
        for (const auto& asset : *frame->assets) {
            // A member absent from the stream leaves its field null or without a value. The itemId
            // check shows that the remaining members are still matched correctly.
            EXPECT_TRUE(asset->groupId.isNull());
            EXPECT_FALSE(asset->linkedItemsIds.has_value());
            EXPECT_FALSE(asset->itemId.isEmpty());
        }

    // A member that is not optional may not be missing.
    const QByteArray noDepth = Changed(Bytes(MakePage()), [](Nrbf::Document& doc) {
        DropMember(doc, "VEXO.Serialization.AssetData", "depth");
    });
    // Tolerance is decided member by member: the same kind of removal that was accepted for
    // groupId is an error for depth, and the detail names the member.
    const Result missing = BinaryFormatter::Deserialize(noDepth, page);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.detail.contains("member depth missing")) << missing.detail.toStdString();
}

TEST(BinaryFormatterTest, EnumsAreBoxedAndRangeChecked)
{
    ProjectData project;
    project.id = "a1b2c3";
    project.projectType = ProjectData::ProjectType::DISCOVER;
    project.format = ProjectData::Format::PORTRAIT;
    project.pagesId = std::vector{QUuid::createUuid()};
    const QByteArray bytes = Bytes(project);
    ProjectData read;
    ASSERT_TRUE(BinaryFormatter::Deserialize(bytes, read));
    EXPECT_EQ(read.projectType, ProjectData::ProjectType::DISCOVER);
    EXPECT_EQ(read.format, ProjectData::Format::PORTRAIT);
    EXPECT_EQ(read.pagesId, project.pagesId);
    // This list was never set, and it comes back without a value rather than as an empty list.
    EXPECT_FALSE(read.charactersId.has_value());

    Nrbf::Document doc;
    ASSERT_TRUE(Nrbf::NrbfReader::Read(bytes, doc));
    // Points into the objects of doc, so it is valid only while doc lives and its object list is
    // left alone.
    const Nrbf::Object* format = nullptr;
    for (const auto& o : doc.Objects())
        if (o.kind == Nrbf::Object::Kind::Class && o.cls->name == "VEXO.Serialization.ProjectData+Format")
            format = &o;
    ASSERT_TRUE(format);
    // An enum is stored as an object of its own class with one member, which holds the number.
    EXPECT_EQ(format->cls->memberNames, std::vector<QString>{"value__"});
    EXPECT_LT(format->id, 0); // written inline, as a struct

    // Index 0 is that single member. The stream stays well formed and only the number is wrong, so
    // the refusal must come from the range check on the enum, which reports the 42.
    const QByteArray outOfRange = Changed(bytes, [](Nrbf::Document& d) {
        for (auto& o : d.Objects())
            if (o.kind == Nrbf::Object::Kind::Class && o.cls->name == "VEXO.Serialization.ProjectData+Format")
                o.values[0] = Nrbf::Value::Int32(42);
    });
    const Result r = BinaryFormatter::Deserialize(outOfRange, read);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.detail.contains("has no member 42")) << r.detail.toStdString();
}
