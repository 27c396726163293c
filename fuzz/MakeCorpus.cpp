// Writes valid page files and picture indexes into a folder, the seed corpus of the binary
// fuzzer, and one XML document of each root record into its "xml" subfolder, the seed corpus of
// the XML fuzzer.
#include "core/SystemInfo.h"
#include "core/records/AssetSourceData.h"
#include "core/records/CharacterData.h"
#include "core/records/ClusterSourceData.h"
#include "core/records/Dictionary.h"
#include "core/records/PageData.h"
#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"
#include "core/records/UserData.h"
#include "core/serialization/BinaryFormatter.h"
#include "core/serialization/XmlSerializer.h"

#include <QDir>
#include <QFile>

#include <cstdio>

using namespace VEXO::Serialization;

namespace {

// WriteOnly truncates, so a second run replaces a seed of the same name instead of adding to it.
// QFile makes no folders: the folder in path must exist before the call.
void Save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

// Builds each record in memory, serializes it and saves it under a fixed name. The ids are random,
// so page.vexo and LocalAssets.bin differ in content from run to run while their names stay.
int main(int argc, char** argv)
{
    // argc counts the program name too, so 2 means exactly one folder argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // Makes missing parent folders as well and accepts a folder that is already there.
    QDir().mkpath(dir);

    PageData page;
    page.id = QUuid::createUuid();
    page.pageColor = std::make_shared<ColorData>(1.f, 1.f, 1.f, 1.f);
    // The frame list is optional and must be created before the push_back at the end of the loop.
    page.frames.emplace();
    // Two frames of the same shape, each with one asset, two texts and one group, so the seed
    // holds lists with one entry and lists with several.
    for (int f = 0; f < 2; ++f) {
        auto frame = std::make_shared<FrameData>();
        auto asset = std::make_shared<AssetData>();
        asset->sourceId = QUuid::createUuid();
        asset->linkedItemsIds = ArrayOf<QString>{QStringLiteral("t")};
        asset->transform = std::make_shared<TransformData>();
        asset->transform->position = std::make_shared<Vector3Data>(1.f, 2.f, 0.f);
        asset->itemId = QStringLiteral("a");
        frame->assets->push_back(asset);
        auto text = std::make_shared<TextData>();
        // The accented letter is one QChar but two bytes in UTF-8, which gives the fuzzer a text
        // whose character and byte counts can differ.
        text->text = QStringLiteral("hé");
        frame->texts->push_back(text);
        frame->texts->push_back(std::make_shared<TextData>(TextData::CopyStyle(*text)));
        frame->groups->push_back(std::make_shared<GroupData>());
        page.frames->push_back(frame);
    }
    QByteArray bytes;
    BinaryFormatter::Serialize(page, bytes);
    // The buffer serves the two index seeds as well, so each result goes to its file before the
    // next Serialize call.
    Save(dir + QStringLiteral("/page.vexo"), bytes);

    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> index;
    // Three entries, each stored under the id it also carries itself.
    for (int i = 0; i < 3; ++i) {
        auto a = std::make_shared<AssetSourceData>();
        a->id = QUuid::createUuid();
        a->sourceAdress = QStringLiteral("p.png");
        a->bubbleData = std::make_shared<BubbleSourceData>();
        a->bubbleData->fields = std::vector{std::make_shared<TextArea>()};
        index.Add(a->id, a);
    }
    BinaryFormatter::Serialize(index, bytes);
    Save(dir + QStringLiteral("/LocalAssets.bin"), bytes);
    // An index without entries, the smallest valid one. The binary fuzzer tries each input both as
    // a page and as an index, so both kinds share one folder.
    BinaryFormatter::Serialize(Dictionary<QUuid, std::shared_ptr<AssetSourceData>>(), bytes);
    Save(dir + QStringLiteral("/empty.bin"), bytes);

    const QString xml = dir + QStringLiteral("/xml");
    // Save needs this subfolder to exist.
    QDir().mkpath(xml);
    ProjectData project;
    project.id = QStringLiteral("a1b2c3");
    // The ampersand and the angle brackets must be escaped in XML, so this seed covers escaped
    // text.
    project.name = QStringLiteral("Mon projet & <co>");
    project.description = QStringLiteral("");
    Save(xml + QStringLiteral("/project.xml"), XmlSerializer::Write(project));
    Script::ScriptData script;
    Save(xml + QStringLiteral("/Script.xml"), XmlSerializer::Write(script));
    UserData user;
    user.name = QStringLiteral("Ana");
    user.iconPath = QStringLiteral("Ana.png");
    Save(xml + QStringLiteral("/Ana.xml"), XmlSerializer::Write(user));
    CharacterData character;
    character.name = QStringLiteral("Zo\u00e9");
    Save(xml + QStringLiteral("/character.xml"), XmlSerializer::Write(character));
    ClusterSourceData cluster;
    cluster.name = QStringLiteral("Corpus");
    // As with the page's frames, the list must exist before an asset is added.
    cluster.assets.emplace();
    cluster.assets->push_back(std::make_shared<ClusterAssetData>());
    Save(xml + QStringLiteral("/Cluster.xml"), XmlSerializer::Write(cluster));
    Save(xml + QStringLiteral("/Version.xml"), XmlSerializer::Write(VEXO::SystemInfo(QStringLiteral("1.2.3"))));
    return 0;
}
