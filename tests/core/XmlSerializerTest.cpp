/*
 * Checks that records written to XML read back with the same values, that the written project
 * equals a stored reference document byte for byte, and that unreadable input is refused. Helpers
 * in the unnamed namespace build a project with known values, load the reference document and wrap
 * a fragment in a project root; the tests pass these through XmlSerializer::Write and
 * XmlSerializer::Read. Read answers with a Result, whose ok flag has to be looked at before the
 * record is relied on and whose key and detail describe a failure. The float conversions in
 * XmlDetail are tested directly as well. The tests share no state, so their order does not matter.
 */
#include "core/serialization/XmlSerializer.h"
#include "core/records/CharacterData.h"
#include "core/records/ClusterSourceData.h"
#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"
#include "core/records/UserData.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

// Text that is no UUID gives a null QUuid instead of an error, so a mistyped literal in a test
// shows up only when it is compared with a real id.
QUuid Id(const char* text)
{
    return QUuid::fromString(QLatin1String(text));
}

// Tied to golden/project.xml from both sides: one test compares the bytes written from these
// values with that document, another reads the document and compares it with these values. Change
// both together.
ProjectData GoldenProject()
{
    ProjectData p;
    p.id = "a3f9c2";
    p.name = "Le voyage <1> & la suite";
    // Empty but not null. Null text is left out of the document while empty text is written as an
    // empty element, and the read-back test checks for that difference.
    p.description = "";
    p.scriptId = -1;
    p.creationStepState = 3;
    p.projectType = ProjectData::ProjectType::SHORT;
    p.charactersId =
        std::vector{Id("0f8fad5b-d9cb-469f-a165-70867728950e"), Id("7c9e6679-7425-40de-944b-e07fc1f90ae7")};
    p.pagesId = std::vector{Id("e4eaaaf2-d142-11e1-b3e4-080027620cdd")};
    p.format = ProjectData::Format::COMIC_STRIP;
    p.isOrientationVertical = false;
    p.caseSize = 2;
    p.lastSaved = "12/26/2026";
    p.profileImagePath = "a3f9c2.png";
    // 0.5625 is 9/16, which a float holds exactly, so exact comparison is enough after the round
    // trip.
    p.caseRatio = 0.5625f;
    // Set so that the byte comparison would show it if the pages ever reached the document; the
    // read-back test expects this optional to hold no value.
    p.pages = std::vector{std::make_shared<PageData>()}; // in memory only
    return p;
}

// Built from the path of this source as given to the compiler, so the source tree has to be
// present when the tests run.
QString GoldenPath(const char* name)
{
    return QFileInfo(QStringLiteral(__FILE__))
        .dir()
        .filePath(QStringLiteral("golden/") + QLatin1String(name));
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that needs
// content has to check for it.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the bytes into a new record and writes that record again; a difference from the input
// shows something lost or altered in reading. EXPECT is used because a fatal ASSERT can only stand
// in a function returning void, so after a failed read the record is still written and the
// caller's comparison gets a result too.
template <class T> QByteArray Reserialize(const QByteArray& bytes)
{
    T record;
    const Result r = XmlSerializer::Read(bytes, record);
    EXPECT_TRUE(r.ok) << r.detail.toStdString();
    return XmlSerializer::Write(record);
}

// The body goes in as it stands, without escaping, so a case can pass markup, entities or
// deliberate damage.
QByteArray Project(const char* body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project>") + body + "</Project>";
}

} // namespace

// Compares bytes and not parsed values, so layout, element order and number forms are fixed along
// with the content.
TEST(XmlSerializerTest, ProjectMatchesGoldenFile)
{
    const QByteArray actual = XmlSerializer::Write(GoldenProject());
    const QByteArray expected = ReadFile(GoldenPath("project.xml"));
    // Stops here when the reference document could not be loaded, so that is not mistaken for a
    // difference in content.
    ASSERT_FALSE(expected.isEmpty());
    if (actual != expected) {
        // A folder of its own, kept for a person to look at, so parallel runs never share a file.
        QTemporaryDir keep(QDir::temp().filePath("vexo-golden-XXXXXX"));
        // By default the folder is deleted when keep goes out of scope, which would be before
        // anyone could open the path named in the failure message.
        keep.setAutoRemove(false);
        QFile out(keep.filePath("project.actual.xml"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        ADD_FAILURE() << "written project differs from " << GoldenPath("project.xml").toStdString()
                      << "; actual in " << out.fileName().toStdString();
    }
}

// Reads the stored document and not freshly written bytes, so a mistake that writing and reading
// make in the same way cannot cancel itself out.
TEST(XmlSerializerTest, GoldenFileReadsBackEveryField)
{
    ProjectData p;
    ASSERT_TRUE(XmlSerializer::Read(ReadFile(GoldenPath("project.xml")), p).ok);
    const ProjectData g = GoldenProject();
    EXPECT_EQ(p.id, g.id);
    EXPECT_EQ(p.name, g.name);
    // A null QString counts as empty too, so only both checks together show that the element was
    // found and had no text.
    EXPECT_FALSE(p.description.isNull());
    EXPECT_TRUE(p.description.isEmpty());
    EXPECT_EQ(p.scriptId, -1);
    EXPECT_EQ(p.creationStepState, 3);
    EXPECT_EQ(p.projectType, ProjectData::ProjectType::SHORT);
    EXPECT_EQ(p.charactersId, g.charactersId);
    EXPECT_EQ(p.pagesId, g.pagesId);
    EXPECT_EQ(p.format, ProjectData::Format::COMIC_STRIP);
    EXPECT_FALSE(p.isOrientationVertical);
    // GoldenProject does not set this field; true is what a new ProjectData starts with.
    EXPECT_TRUE(p.isReadingLeftToRigth);
    EXPECT_EQ(p.caseSize, 2);
    EXPECT_EQ(p.lastSaved, g.lastSaved);
    EXPECT_EQ(p.profileImagePath, g.profileImagePath);
    EXPECT_EQ(p.caseRatio, 0.5625f);
    EXPECT_FALSE(p.pages.has_value());
}

// Script, character and cluster are checked in two ways, because neither is enough alone. Equal
// bytes after reading and writing again cover the whole record but cannot reveal a field that is
// never written; comparing single fields with the values put in reveals that.
TEST(XmlSerializerTest, RecordsRoundTrip)
{
    // The default script already has one page with a frame that holds one bubble. What is pushed
    // below therefore lands at index 1, and the later size checks of 2 rest on this.
    auto script = Script::ScriptData::Default();
    auto bubble = std::make_shared<Script::BubbleScript>();
    bubble->number = 2;
    // An XML parser turns a literal CR LF into a single LF, so this text can come back equal only
    // if the carriage return is written in escaped form.
    bubble->text = QString::fromUtf8("« Salut ! »\n  deux lignes\r\n");
    bubble->idCharacter = QUuid::createUuid();
    script->storyboard->front()->frameScripts->front()->bubbleScripts->push_back(bubble);
    script->storyboard->front()->frameScripts->front()->description = "Un chat";
    script->storyboard->push_back(std::make_shared<Script::PageScript>()); // lists missing
    const QByteArray scriptXml = XmlSerializer::Write(*script);
    EXPECT_EQ(Reserialize<Script::ScriptData>(scriptXml), scriptXml);
    Script::ScriptData readScript;
    ASSERT_TRUE(XmlSerializer::Read(scriptXml, readScript).ok);
    ASSERT_EQ(readScript.storyboard->size(), 2u);
    // A list that was never set has to come back without a value, not as an empty list.
    EXPECT_FALSE(readScript.storyboard->at(1)->frameScripts.has_value());
    const auto& bubbles = *readScript.storyboard->front()->frameScripts->front()->bubbleScripts;
    // ASSERT and not EXPECT, since going on with fewer bubbles would index past the end of the
    // vector.
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[1]->text, bubble->text);
    EXPECT_EQ(bubbles[1]->idCharacter, bubble->idCharacter);
    // This is the bubble that came with the default script: it has no text and no character, and
    // both have to stay null through the round trip.
    EXPECT_TRUE(bubbles[0]->text.isNull());
    EXPECT_TRUE(bubbles[0]->idCharacter.isNull());

    CharacterData character;
    character.name = "Zoé";
    character.familyName = "";
    character.bravitude = 3;
    character.intelligence = -12;
    character.idAssetList = std::vector{QUuid::createUuid(), QUuid::createUuid()};
    const QByteArray characterXml = XmlSerializer::Write(character);
    // The element is named differently from the member idAssetList. The byte comparison would pass
    // under any name that writer and reader agree on, so the name is checked here.
    EXPECT_TRUE(characterXml.contains("<AssetsId>"));
    EXPECT_EQ(Reserialize<CharacterData>(characterXml), characterXml);
    CharacterData readCharacter;
    ASSERT_TRUE(XmlSerializer::Read(characterXml, readCharacter).ok);
    EXPECT_EQ(readCharacter.id, character.id);
    EXPECT_EQ(readCharacter.name, character.name);
    EXPECT_TRUE(readCharacter.strength.isNull());
    // Neither this nor strength is set above, so the expected values are those a new CharacterData
    // holds.
    EXPECT_EQ(readCharacter.meaniness, 7);
    EXPECT_EQ(readCharacter.intelligence, -12);
    EXPECT_EQ(readCharacter.idAssetList, character.idAssetList);

    UserData user;
    user.name = "Léa";
    user.iconPath = "/data/VEXOProjects/Users/Léa/Léa.png";
    const QByteArray userXml = XmlSerializer::Write(user);
    UserData readUser;
    ASSERT_TRUE(XmlSerializer::Read(userXml, readUser).ok);
    EXPECT_EQ(readUser.name, user.name);
    EXPECT_EQ(readUser.iconPath, user.iconPath);

    ClusterSourceData cluster;
    cluster.name = "Animaux";
    // The three assets cover the states of the nested data: no bubble data, bubble data with a
    // list, and bubble data whose list was never set. The third fails if a reader takes bubble
    // data without content for none at all.
    auto plain = std::make_shared<ClusterAssetData>();
    plain->id = QUuid::createUuid();
    plain->filename = "chat.png";
    auto bubbled = std::make_shared<ClusterAssetData>();
    bubbled->id = QUuid::createUuid();
    bubbled->bubbleData = std::make_shared<BubbleSourceData>();
    auto area = std::make_shared<TextArea>();
    area->width = 12.5f;
    // 0.1 and 1e-7 have no exact binary form, so equality after reading requires enough digits in
    // the text to select the same float again.
    area->height = 0.1f;
    area->posX = -3;
    area->posY = 1e-7f;
    bubbled->bubbleData->fields = std::vector{area};
    auto noList = std::make_shared<ClusterAssetData>();
    noList->bubbleData = std::make_shared<BubbleSourceData>();
    cluster.assets = std::vector{plain, bubbled, noList};
    const QByteArray clusterXml = XmlSerializer::Write(cluster);
    EXPECT_TRUE(clusterXml.contains("<Assets>"));
    EXPECT_TRUE(clusterXml.contains("<Bubble>"));
    EXPECT_TRUE(clusterXml.contains("<Fields>"));
    EXPECT_EQ(Reserialize<ClusterSourceData>(clusterXml), clusterXml);
    ClusterSourceData readCluster;
    ASSERT_TRUE(XmlSerializer::Read(clusterXml, readCluster).ok);
    ASSERT_EQ(readCluster.assets->size(), 3u);
    EXPECT_EQ(readCluster.assets->at(0)->bubbleData, nullptr);
    const auto& readArea = *readCluster.assets->at(1)->bubbleData->fields->front();
    EXPECT_EQ(readArea.width, 12.5f);
    EXPECT_EQ(readArea.height, 0.1f);
    EXPECT_EQ(readArea.posX, -3.f);
    EXPECT_EQ(readArea.posY, 1e-7f);
    ASSERT_NE(readCluster.assets->at(2)->bubbleData, nullptr);
    EXPECT_FALSE(readCluster.assets->at(2)->bubbleData->fields.has_value());
}

// Members without an element take the value the constructor gives, which differs by member: null
// text, an optional without value, true, or 1.
TEST(XmlSerializerTest, MissingElementsKeepConstructorValues)
{
    ProjectData p;
    ASSERT_TRUE(XmlSerializer::Read(Project("<name>Sans id</name><format>WAFFLE</format>"), p).ok);
    EXPECT_EQ(p.name, "Sans id");
    EXPECT_TRUE(p.id.isNull());
    EXPECT_TRUE(p.description.isNull());
    EXPECT_EQ(p.caseRatio, 1.f);
    EXPECT_TRUE(p.isOrientationVertical);
    EXPECT_TRUE(p.isReadingLeftToRigth);
    EXPECT_FALSE(p.charactersId.has_value());
    EXPECT_EQ(p.lastSaved, "");
    // lastSaved starts empty but not null, unlike id and description, which start null.
    EXPECT_FALSE(p.lastSaved.isNull());
    EXPECT_EQ(p.format, ProjectData::Format::WAFFLE);

    // A missing description is left out when written and reads back missing.
    const QByteArray written = XmlSerializer::Write(p);
    EXPECT_FALSE(written.contains("description"));
    ProjectData again;
    // Read has to replace the whole record. If it only assigned the elements it finds, this text
    // would survive, since the document has no description.
    again.description = "stale";
    ASSERT_TRUE(XmlSerializer::Read(written, again).ok);
    EXPECT_TRUE(again.description.isNull());

    // Empty list and empty text are empty elements, not missing ones.
    p.pagesId.emplace();
    p.description = "";
    const QByteArray withEmpty = XmlSerializer::Write(p);
    // The search string also fixes the written form: self-closing, with no space before the slash.
    EXPECT_TRUE(withEmpty.contains("<pagesId/>"));
    EXPECT_TRUE(withEmpty.contains("<description/>"));
    ASSERT_TRUE(XmlSerializer::Read(withEmpty, again).ok);
    ASSERT_TRUE(again.pagesId.has_value());
    EXPECT_TRUE(again.pagesId->empty());
    EXPECT_FALSE(again.description.isNull());
}

// The departures sit in one document so that a wrongly skipped element disturbs what follows it.
// If the unknown element were not passed over together with its nested content, name would no
// longer be found directly below the root.
TEST(XmlSerializerTest, ReadingIsLenientAboutOrderUnknownElementsAndForms)
{
    ProjectData p;
    const Result r = XmlSerializer::Read(
        Project("<!-- note --><caseRatio> 2.5e-1 </caseRatio><unknown "
                "a='1'><deep><deeper>x</deeper></deep></unknown>"
                "<name>B</name><pagesId><guid>{E4EAAAF2-D142-11E1-B3E4-080027620CDD}</guid><other/>"
                "<guid>0f8fad5bd9cb469fa16570867728950e</guid></pagesId><scriptId>+7</scriptId>"
                "<isOrientationVertical>0</isOrientationVertical><name>ignored repeat</name>"
                "<x:id xmlns:x='urn:other'>foreign</x:id>"),
        p);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    // The spaces around the number are ignored and the exponent is accepted: 2.5e-1 is 0.25, which
    // a float holds exactly.
    EXPECT_EQ(p.caseRatio, 0.25f);
    // The first occurrence wins; the later name element does not overwrite it.
    EXPECT_EQ(p.name, "B");
    // The foreign element has the local name id but belongs to another namespace, so it does not
    // count as the project's id.
    EXPECT_TRUE(p.id.isNull());
    EXPECT_EQ(p.scriptId, 7);
    EXPECT_FALSE(p.isOrientationVertical);
    // The unknown element between the two ids is skipped without ending the list. Upper case in
    // braces and 32 digits without hyphens both give the same id as the usual form.
    ASSERT_EQ(p.pagesId->size(), 2u);
    EXPECT_EQ(p.pagesId->at(0), Id("e4eaaaf2-d142-11e1-b3e4-080027620cdd"));
    EXPECT_EQ(p.pagesId->at(1), Id("0f8fad5b-d9cb-469f-a165-70867728950e"));
}

// The namespace declarations on this root only introduce prefixes, so Project itself stays in no
// namespace and is accepted. A default namespace would move it into one, and that is refused in
// UnreadableDocumentsFailWithPosition.
TEST(XmlSerializerTest, ReadsDotNetWrittenFiles)
{
    // Byte-order mark, lowercase encoding name, "<x />" empty elements and CRLF line ends.
    const QByteArray dotNet = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                              "<Project xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                              "  <id>a3f9c2</id>\r\n  <name>\xC3\x89t\xC3\xA9</name>\r\n  <description />\r\n"
                              "  <charactersId />\r\n  <caseRatio>0.5625</caseRatio>\r\n</Project>";
    ProjectData p;
    const Result r = XmlSerializer::Read(dotNet, p);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(p.id, "a3f9c2");
    // A hex escape runs on as long as hex digits follow. It ends here because t is not one; a
    // letter from a to f in that place would become part of the escape.
    EXPECT_EQ(p.name, QString::fromUtf8("\xC3\x89t\xC3\xA9"));
    EXPECT_TRUE(p.description.isEmpty() && !p.description.isNull());
    ASSERT_TRUE(p.charactersId.has_value());
    EXPECT_TRUE(p.charactersId->empty());
    EXPECT_EQ(p.caseRatio, 0.5625f);
}

TEST(XmlSerializerTest, TextKeepsWhatXmlCanCarry)
{
    UserData user;
    // Spaces at both ends, a tab, a carriage return on its own and a character made of two UTF-16
    // units all have to come back unchanged.
    user.name = QString::fromUtf8("  a\tb\r\nc\rd <é> 😀 ");
    // U+0001 and U+FFFF lie outside the characters XML 1.0 allows, and U+D800 is half of a
    // surrogate pair without its partner. The emoji above is a complete pair and has to stay.
    user.iconPath = QStringLiteral("x") + QChar(0x01) + QChar(0xD800) + QStringLiteral("y") + QChar(0xFFFF);
    UserData read;
    ASSERT_TRUE(XmlSerializer::Read(XmlSerializer::Write(user), read).ok);
    EXPECT_EQ(read.name, user.name);
    EXPECT_EQ(read.iconPath, "xy"); // characters XML cannot carry are dropped, not the document
}

TEST(XmlSerializerTest, FloatsInShortestRoundTripForm)
{
    struct Case {
        float value;
        const char* text;
    };
    // 1e8 against 1e9 and 1e-4 against 1e-5 show where plain digits give way to an exponent, which
    // has a sign and at least two digits. 1.4e-45f is the smallest positive float; the single
    // digit in 1E-45 is enough, because that number lies nearer to it than to 0 or to the next
    // float, about 2.8e-45.
    const Case cases[] = {
        {1.f, "1"},
        {0.5625f, "0.5625"},
        {0.1f, "0.1"},
        {-60.f, "-60"},
        {1e8f, "100000000"},
        {1e9f, "1E+09"},
        {1e-4f, "0.0001"},
        {1e-5f, "1E-05"},
        {123456.79f, "123456.79"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.4e-45f, "1E-45"},
        {0.f, "0"},
        {-0.f, "-0"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XmlDetail::FormatFloat(c.value), QLatin1String(c.text)) << c.text;
        // Equals none of the values in the table, so a parse that reports success without storing
        // a result is noticed.
        float back = 12345;
        ASSERT_TRUE(XmlDetail::ParseFloat(QString::fromLatin1(c.text), back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
        // 0 and -0 compare equal, so the check above cannot see a lost minus sign; signbit can.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
    }
    // NaN is unequal even to itself, so it cannot go through the equality check of the table.
    float nan = 0;
    EXPECT_EQ(XmlDetail::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    ASSERT_TRUE(XmlDetail::ParseFloat(u"NaN", nan));
    EXPECT_TRUE(std::isnan(nan));
    std::mt19937 random(7);
    // Draws bit patterns and not values, so tiny and huge exponents come up as often as ordinary
    // ones. A uniform draw over values would hardly touch the small floats.
    std::uniform_int_distribution<uint32_t> bits;
    for (int i = 0; i < 2000; ++i) {
        const uint32_t b = bits(random);
        float f;
        std::memcpy(&f, &b, sizeof f);
        // About one pattern in 256 has all eight exponent bits set and means infinity or NaN. Both
        // were tested above, and the text NaN could not restore the exact bits that are compared
        // below.
        if (!std::isfinite(f))
            continue;
        float back = 0;
        ASSERT_TRUE(XmlDetail::ParseFloat(XmlDetail::FormatFloat(f), back));
        EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0) << XmlDetail::FormatFloat(f).toStdString();
    }
}

// Broken markup, a wrong root and sound markup with unusable values have to end alike: one key for
// the caller, with the place in the detail text.
TEST(XmlSerializerTest, UnreadableDocumentsFailWithPosition)
{
    struct Case {
        const char* what;
        QByteArray xml;
    };
    // The truncated case is cut inside the closing name tag: the declaration with its line break
    // takes 39 bytes and the root's start tag 9, so 60 bytes leave 12 for the body. 99999999999
    // exceeds 2147483647, the top of a 32-bit int, and 1e39 exceeds the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "hello"},
        {"truncated", Project("<name>x</name>").left(60)},
        {"mismatched tags", "<Project><name>x</nom></Project>"},
        {"wrong root", "<Script><id>1</id></Script>"},
        {"root in a namespace", "<Project xmlns='urn:x'></Project>"},
        {"text where a number belongs", Project("<scriptId>three</scriptId>")},
        {"number out of range", Project("<scriptId>99999999999</scriptId>")},
        {"empty number", Project("<caseSize/>")},
        {"float with comma", Project("<caseRatio>0,5</caseRatio>")},
        {"float overflow", Project("<caseRatio>1e39</caseRatio>")},
        {"unknown enum member", Project("<format>SQUARE</format>")},
        {"enum by number", Project("<format>2</format>")},
        {"bad boolean", Project("<isOrientationVertical>yes</isOrientationVertical>")},
        {"bad guid", Project("<pagesId><guid>not-a-guid</guid></pagesId>")},
        {"element inside text", Project("<name>a<b/>c</name>")},
        {"document type", "<!DOCTYPE Project [<!ENTITY a 'aaaa'>]><Project><name>&a;</name></Project>"},
        {"second root", Project("") + "<Project/>"},
        {"garbage after root", Project("") + "junk"},
        {"deep nesting", Project(QByteArray("<x>").repeated(5000).constData())},
    };
    for (const Case& c : cases) {
        ProjectData p;
        // A failed read has to leave the caller's record alone, even when a valid name came first
        // or the root had already closed. The record can thus be handed over only after the
        // document has been read to its end.
        p.name = "untouched";
        const Result r = XmlSerializer::Read(c.xml, p);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.key, "ER_file_unreadable") << c.what;
        EXPECT_TRUE(r.detail.contains("line")) << c.what << ": " << r.detail.toStdString();
        EXPECT_EQ(p.name, "untouched") << c.what;
    }
}

TEST(XmlSerializerTest, OversizedDocumentIsRefusedUnparsed)
{
    QByteArray huge = Project("<description>");
    // The filler alone is as long as the limit, so the markup around it puts the document over,
    // whatever the limit is set to.
    huge.append(QByteArray(XmlDetail::MaxDocumentBytes, 'a'));
    huge.append("</description></Project>");
    ProjectData p;
    const Result r = XmlSerializer::Read(huge, p);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.key, "ER_file_unreadable");
}

// Thousands of damaged documents from fixed seeds: each gives a success or a clear failure.
TEST(XmlSerializerTest, MutatedDocumentsNeverCrash)
{
    // Rounds alternate between the seeds, and the same parity picks the record type to read below,
    // so a damaged document still meets the reader meant for its root.
    const QByteArray seeds[] = {
        ReadFile(GoldenPath("project.xml")),
        XmlSerializer::Write(*Script::ScriptData::Default()),
    };
    std::mt19937 random(20261226);
    // Markup characters, parts of numbers, and bytes that disturb decoding: 0x01 is not allowed in
    // XML 1.0, 0xff never occurs in UTF-8 and 0xc3 starts a two-byte sequence. The draws below use
    // sizeof minus 1 to leave out the terminating zero.
    const char alphabet[] = "<>/=\"'&;!?-[]x:0123456789.eE+ \n\t\x01\xff\xc3";
    int failures = 0, successes = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray doc = seeds[round % 2];
        const int edits = 1 + static_cast<int>(random() % 6);
        // A truncation at 0 empties the document, and the next draw would then take a remainder by
        // zero; the check before each edit prevents that.
        for (int e = 0; e < edits && !doc.isEmpty(); ++e) {
            const auto at = static_cast<qsizetype>(random() % doc.size());
            switch (random() % 5) {
            case 0:
                doc[at] = alphabet[random() % (sizeof alphabet - 1)];
                break;
            case 1:
                doc.insert(at, alphabet[random() % (sizeof alphabet - 1)]);
                break;
            case 2:
                doc.remove(at, 1 + random() % 16);
                break;
            case 3:
                // Copies a piece of up to 64 bytes, shorter near the end, to another place. This
                // yields repeated and wrongly nested elements that single-byte edits rarely
                // produce.
                doc.insert(at, doc.mid(static_cast<qsizetype>(random() % doc.size()), 1 + random() % 64));
                break;
            case 4:
                doc.truncate(at);
                break;
            }
        }
        Result r;
        if (round % 2 == 0) {
            ProjectData p;
            r = XmlSerializer::Read(doc, p);
        } else {
            Script::ScriptData s;
            r = XmlSerializer::Read(doc, s);
        }
        if (r.ok) {
            ++successes;
        } else {
            ++failures;
            ASSERT_EQ(r.key, "ER_file_unreadable");
            ASSERT_FALSE(r.detail.isEmpty());
        }
    }
    // Lower bounds on both counts show that the edits reach both outcomes. Without them a reader
    // that refused everything would pass.
    EXPECT_GT(failures, 1000);
    EXPECT_GT(successes, 10);
}
