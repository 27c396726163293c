// The XML record samples, kept apart from the page samples: this file must not see the page
// graph's classes, which the XML form does not take.
#include "InteropXml.h"

#include "InteropDump.h"

#include "core/records/CharacterData.h"
#include "core/records/ClusterSourceData.h"
#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"
#include "core/records/UserData.h"
#include "core/serialization/SerialisationManager.h"

#include <cstdio>

namespace VEXO::Interop {

using namespace VEXO::Serialization;

namespace {

// Malformed text would give a null id without an error, so a mistyped sample id only shows up in
// the dump.
QUuid Id(const char* text) { return QUuid::fromString(QLatin1String(text)); }

// The XML samples; they must match XmlSamples of cs/Interop.cs field for field.
namespace XmlSamples {

const QUuid Ann = Id("aaaaaaaa-0000-4000-8000-000000000001");
const QUuid Bob = Id("bbbbbbbb-0000-4000-8000-000000000002");

ProjectData Project()
{
    ProjectData p;
    p.id = QStringLiteral("a1b2c3");
    p.name = QStringLiteral("Tom & Jerry : 2 <AC/DC> \u00ab\u00e9\u00bb");
    p.description = QStringLiteral("");
    p.scriptId = -1;
    p.creationStepState = 11;
    p.projectType = ProjectData::ProjectType::LONG;
    // Ann appears twice on purpose of the list form: order and duplicates must both survive, which
    // a set would lose.
    p.charactersId = std::vector<QUuid>{Ann, Bob, Ann};
    // Assigned, though empty, and therefore different from a list that was never set.
    p.pagesId = std::vector<QUuid>{};
    p.format = ProjectData::Format::INFINITE_SCROLLER;
    p.isOrientationVertical = false;
    p.isReadingLeftToRigth = false;
    p.caseSize = 3;
    p.lastSaved = QStringLiteral("26/12/2026");
    p.profileImagePath = QStringLiteral("a1b2c3.png");
    // 4/3 has no exact binary form, so the decimal text in the file must carry enough digits to
    // give back the same float.
    p.caseRatio = 4.f / 3.f;
    return p;
}

// Nests pages, frames and bubbles, each level with one filled and one nearly bare record: the
// second bubble has only its number, and the second frame has no bubble list assigned.
Script::ScriptData ScriptSample()
{
    using namespace Script;
    ScriptData script;
    script.id = 7;
    auto bubble1 = std::make_shared<BubbleScript>();
    bubble1->number = 1;
    bubble1->text = QStringLiteral("Salut ! \u2014 \u00e7a va ?");
    bubble1->idCharacter = Ann;
    auto bubble2 = std::make_shared<BubbleScript>();
    bubble2->number = 2;
    auto frame1 = std::make_shared<FrameScript>();
    frame1->number = 1;
    // The text already contains what looks like an XML entity and tags. It must be escaped once
    // more when written, &amp; becoming &amp;amp;, to read back as these same characters. The
    // newline and the double space must survive too.
    frame1->description = QStringLiteral("A \"quoted\" line\nand  a second, <b>&amp;</b>");
    frame1->bubbleScripts = std::vector{bubble1, bubble2};
    auto frame2 = std::make_shared<FrameScript>();
    frame2->number = 2;
    auto page1 = std::make_shared<PageScript>();
    page1->number = 1;
    page1->frameScripts = std::vector{frame1, frame2};
    auto page2 = std::make_shared<PageScript>();
    page2->number = 2;
    // The element type is spelled out because empty braces give nothing to deduce it from. The
    // list is present but empty, unlike the bubble list of frame2, and only the strict dump keeps
    // such cases apart.
    page2->frameScripts = std::vector<std::shared_ptr<FrameScript>>{};
    script.storyboard = std::vector{page1, page2};
    return script;
}

UserData Profile()
{
    UserData user;
    user.name = QStringLiteral("Zo\u00e9");
    user.iconPath = QStringLiteral("/data/VEXOProjects/Users/Zo\u00e9/Zo\u00e9.png");
    return user;
}

CharacterData Character()
{
    CharacterData c;
    c.id = Id("cccccccc-1111-4222-8333-444444444444");
    c.name = QStringLiteral("Who?");
    c.familyName = QStringLiteral("");
    c.strength = QStringLiteral("Fast & <bold>");
    c.age = QStringLiteral("12");
    c.past = QStringLiteral("Line 1\nLine 2");
    c.meaniness = 1;
    c.intelligence = 7;
    c.bravitude = 10;
    c.selfishness = 0;
    c.idAssetList = std::vector<QUuid>{Bob, Ann};
    return c;
}

// Mind the order of the arguments: size first, then position. All four are floats, so a swap
// compiles without complaint.
std::shared_ptr<TextArea> Area(float width, float height, float posX, float posY)
{
    auto area = std::make_shared<TextArea>();
    area->width = width;
    area->height = height;
    area->posX = posX;
    area->posY = posY;
    return area;
}

// The three assets cover the states of the bubble data: a has two areas, b has no bubble data at
// all, and c has bubble data whose list of fields was never assigned.
ClusterSourceData Cluster()
{
    ClusterSourceData cluster;
    cluster.name = QStringLiteral("Corpus 1");
    auto a = std::make_shared<ClusterAssetData>();
    a->id = Id("dddddddd-0000-4000-8000-000000000005");
    a->filename = QStringLiteral("Highres/a.png");
    a->title = QStringLiteral("T");
    a->arkLink = QStringLiteral("ark:/1/2");
    a->bubbleData = std::make_shared<BubbleSourceData>();
    // Values such as 1e-7, 0.1 and 33.333332 test the decimal text: the dump prints bit patterns,
    // so a digit too few in the file would show as a difference.
    a->bubbleData->fields = std::vector{Area(12.5f, 0.1f, 1e-7f, -3.25f), Area(100, 33.333332f, 0, 50)};
    auto b = std::make_shared<ClusterAssetData>();
    b->id = Id("dddddddd-0000-4000-8000-000000000006");
    b->filename = QStringLiteral("b.png");
    b->author = QStringLiteral("Ann");
    auto c = std::make_shared<ClusterAssetData>();
    c->id = Id("dddddddd-0000-4000-8000-000000000007");
    c->bubbleData = std::make_shared<BubbleSourceData>();
    cluster.assets = std::vector{a, b, c};
    return cluster;
}

template <class T>
int WriteRecord(const QString& path, const T& record)
{
    const Result r = SerialisationManager::Save(path, record);
    if (!r)
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(r.detail));
    return r ? 0 : 1;
}

// Dumps with xmlOnly on, because fields marked xmlSkip are not in the file and would show only
// their defaults.
template <class T>
int DumpRecord(const QString& path, bool asDotNetReadsIt)
{
    T record{};
    const Result r = SerialisationManager::Load(path, record);
    if (!r) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(r.detail));
        return 1;
    }
    std::fputs(Interop::Dump(record, true, asDotNetReadsIt).toUtf8().constData(), stdout);
    return 0;
}

} // namespace XmlSamples

} // namespace

// The kind selects both the sample and the type to load, so a new kind needs its sample and a
// branch here. An unknown kind reads and writes nothing and gives 2.
int RunXml(const QString& command, const QString& kind, const QString& path)
{
    using namespace XmlSamples;
    const bool write = command == QLatin1String("write-xml");
    // Any command other than write-xml dumps, and only dump-xml shows missing lists as empty. The
    // caller is the one that limits the command to the three known words.
    const bool lenient = command == QLatin1String("dump-xml");
    if (kind == QLatin1String("project"))
        return write ? WriteRecord(path, Project()) : DumpRecord<ProjectData>(path, lenient);
    if (kind == QLatin1String("script"))
        return write ? WriteRecord(path, ScriptSample()) : DumpRecord<Script::ScriptData>(path, lenient);
    if (kind == QLatin1String("profile"))
        return write ? WriteRecord(path, Profile()) : DumpRecord<UserData>(path, lenient);
    if (kind == QLatin1String("character"))
        return write ? WriteRecord(path, Character()) : DumpRecord<CharacterData>(path, lenient);
    if (kind == QLatin1String("cluster"))
        return write ? WriteRecord(path, Cluster()) : DumpRecord<ClusterSourceData>(path, lenient);
    std::fprintf(stderr, "unknown record kind %s\n", qPrintable(kind));
    return 2;
}


} // namespace VEXO::Interop
