/*
 * Checks the plain rules behind the project cards and the creation form: label and counter texts,
 * name filtering, title checks, and the geometry and files of covers. No widget, store or step
 * machine is built; the rules are called directly with values. Most tests walk a table of cases
 * and stream the case into the failure message, so a broken row can be told from its neighbours.
 * Only the tests of cover paths and cover files touch the disk, inside a temporary directory that
 * goes away with the test.
 */
#include "navigation/projects/CreateProjectButton.h"
#include "navigation/projects/ProjectCardText.h"
#include "navigation/projects/ProjectCover.h"
#include "navigation/projects/ProjectFilterRule.h"

#include "core/ProjectManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Navigation;
using Format = Serialization::ProjectData::Format;

namespace {

// Every key reads as itself in brackets, so the table shows which keys a label is made of.
QString FakeText(const QString& key) { return QStringLiteral("[") + key + QStringLiteral("]"); }
// Gives one key a text with a lower-case first letter. FakeText cannot show whether the first
// letter is raised, because its texts start with a bracket, which has no upper case.
QString LowerFirstFake(const QString& key) { return key == QStringLiteral("CP_select_custom") ? QStringLiteral("free format") : FakeText(key); }

TEST(ProjectCardTextTest, FormatLabelAndPageCounterByFormat)
{
    // A listed project is read without its pages: the counter must come from the record's
    // page ids, whatever the in-memory list holds.
    struct Case {
        Format format;
        int pageIds; // -1: no page id list at all
        int pagesInMemory; // -1: no page list at all
        QString label;
        QString counter;
    };
    // Some formats have a fixed counter that ignores the ids: MEME with 2 ids still gives "1" and
    // YON_KOMA "4". WAFFLE, FREE and BD_STRIP follow the id count, so 5 ids give "5". The BD_STRIP
    // row with no ids and 3 pages in memory expects "0", which proves that the in-memory list is
    // not used as a fallback.
    const Case cases[] = {
        {Format::NONE, 2, 2, "[CP_choose_format_long]", "0"},
        {Format::MEME, 2, -1, "[CP_meme]", "1"},
        {Format::COMIC_STRIP, 2, -1, "[CP_comic_strip] (3 [sb_cases])", "3"},
        {Format::YON_KOMA, 2, -1, "[CP_yonkoma]", "4"},
        {Format::INFINITE_SCROLLER, 2, -1, "[CP_webtoon]", "1"},
        {Format::BD_STRIP, 2, -1, "[CP_BD_strip]", "2"},
        {Format::BD_STRIP, 2, 0, "[CP_BD_strip]", "2"},
        {Format::BD_STRIP, -1, -1, "[CP_BD_strip]", "0"},
        {Format::BD_STRIP, -1, 3, "[CP_BD_strip]", "0"},
        {Format::WAFFLE, 5, -1, "[CP_gaufrier]", "5"},
        {Format::PORTRAIT_STRIP, 2, -1, "[CP_portrait_strip] (3 [sb_cases])", "3"},
        {Format::FREE, 0, -1, "[CP_select_custom]", "0"},
        {Format::FREE, 3, 3, "[CP_select_custom]", "3"},
        {Format::FREE, 7, -1, "[CP_select_custom]", "7"},
        {Format::PORTRAIT, 2, -1, "[CP_portrait]", "1"},
    };
    for (const Case& c : cases) {
        Serialization::ProjectData project;
        project.format = c.format;
        // A count of 0 and a count of -1 differ: 0 creates an empty id list, as in the first FREE
        // row, while -1 leaves the optional list unset.
        if (c.pageIds >= 0) {
            project.pagesId.emplace();
            for (int i = 0; i < c.pageIds; ++i)
                project.pagesId->push_back(QUuid::createUuid());
        }
        // The vector repeats one shared page object; only its length matters to these cases.
        if (c.pagesInMemory >= 0)
            project.pages = std::vector<std::shared_ptr<Serialization::PageData>>(c.pagesInMemory, std::make_shared<Serialization::PageData>());
        const auto texts = ProjectCardText::For(project, FakeText);
        // Must stop the test here, as the next lines dereference the optional result.
        ASSERT_TRUE(texts) << int(c.format);
        EXPECT_EQ(texts->formatLabel, c.label) << int(c.format);
        EXPECT_EQ(texts->pageCounter, c.counter) << int(c.format) << " ids " << c.pageIds << " in memory " << c.pagesInMemory;
    }
}

TEST(ProjectCardTextTest, FreeLabelStartsUpperCaseAndUnknownFormatsChangeNothing)
{
    Serialization::ProjectData project;
    project.format = Format::FREE;
    EXPECT_EQ(ProjectCardText::For(project, LowerFirstFake)->formatLabel, QStringLiteral("Free format"));
    // A format without a text of its own gives an empty result instead of a default label, so the
    // caller can leave the card as it was.
    project.format = static_cast<Format>(42);
    EXPECT_FALSE(ProjectCardText::For(project, FakeText));
}

TEST(ProjectFilterRuleTest, ContainmentIgnoresCase)
{
    struct Case {
        const char* name;
        const char* compare;
        bool matches;
    };
    // The empty compare text matches "Zoo", which is what makes a cleared filter show the list
    // again. "Élan" against "éL" needs case folding beyond ASCII, hence the conversion from UTF-8
    // in the loop.
    const Case cases[] = {
        {"Crabe", "ab", true}, {"Crabe", "AB", true}, {"Zoo", "ab", false}, {"Zoo", "", true},
        {"Élan", "éL", true},  {"Crabe", "crabes", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectFilterRule::Matches(QString::fromUtf8(c.name), QString::fromUtf8(c.compare)), c.matches)
            << c.name << " / " << c.compare;
}

// Three projects on a pool of five cards (a refresh after a list of five): two surplus cards
// still hold their old projects and must never come back.
std::vector<ProjectFilterRule::Card> ThreeOfFive()
{
    std::vector<ProjectFilterRule::Card> cards;
    const char* names[] = {"Crabe", "Zoo", "Abeille", "Crabe ancien", "Zoo ancien"};
    // The cards are filled by position, so these values must follow the member order of Card. The
    // last three flags are true for cards 0 to 2 only. Card 3, "Crabe ancien", contains "ab" and
    // has a project, so a filter that went by name alone would show it.
    for (int i = 0; i < 5; ++i)
        cards.push_back({true, true, QString::fromUtf8(names[i]), i < 3, i < 3, i < 3});
    return cards;
}

// Reduces the cards to their visibility in pool order, so one comparison covers the whole pool.
std::vector<bool> Shown(const std::vector<ProjectFilterRule::Card>& cards)
{
    std::vector<bool> shown;
    for (const auto& c : cards)
        shown.push_back(c.shown);
    return shown;
}

// Apply changes the cards in place and the same vector goes through three filters, so each call
// starts from what the previous one left. The empty filter must therefore bring back cards 0 to 2,
// hidden by "xyz", while cards 3 and 4 stay hidden.
TEST(ProjectFilterRuleTest, FilterShowsMatchesAndNeverTheSurplusCards)
{
    auto cards = ThreeOfFive();
    auto outcome = ProjectFilterRule::Apply(QStringLiteral("ab"), cards);
    EXPECT_EQ(Shown(cards), (std::vector<bool>{true, false, true, false, false}));
    // The new-project card goes away as soon as a filter is typed, even when there are matches;
    // the no-results display needs zero matches.
    EXPECT_FALSE(outcome.newProjectShown);
    EXPECT_FALSE(outcome.noResultsShown);

    outcome = ProjectFilterRule::Apply(QStringLiteral("xyz"), cards);
    // The round brackets matter: they build five false flags, where braces would build a list of
    // two values.
    EXPECT_EQ(Shown(cards), (std::vector<bool>(5, false)));
    EXPECT_TRUE(outcome.noResultsShown);
    EXPECT_FALSE(outcome.newProjectShown);

    outcome = ProjectFilterRule::Apply(QString(), cards);
    EXPECT_EQ(Shown(cards), (std::vector<bool>{true, true, true, false, false})) << "each project on exactly one card";
    EXPECT_TRUE(outcome.newProjectShown);
    EXPECT_FALSE(outcome.noResultsShown);
    EXPECT_TRUE(outcome.removed.empty());
}

TEST(ProjectFilterRuleTest, CardsWithoutProjectAreRemoved)
{
    auto cards = ThreeOfFive();
    // Two separate reasons for removal: card 1 exists but has lost its project, card 4 still has
    // its project flag but no longer exists.
    cards[1].hasProject = false;
    cards[4].exists = false;
    const auto outcome = ProjectFilterRule::Apply(QString(), cards);
    // The removed entries are indices into the vector passed in, in ascending order.
    EXPECT_EQ(outcome.removed, (std::vector<std::size_t>{1, 4}));
    EXPECT_FALSE(cards[1].shown);
}

TEST(ProjectNameRuleTest, TitlesOfOneToFortyCharactersWithoutControlCharacters)
{
    struct Case {
        QString name;
        bool ok;
    };
    // The limit counts code points, not QChar units: the emoji takes two units, so 40 of them have
    // a size of 80 and still pass. Blank titles fail although their length is within range, and
    // U+202E fails because it invisibly reverses the text after it.
    const Case cases[] = {
        {QString(40, QLatin1Char('a')), true},
        {QString(41, QLatin1Char('a')), false},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("Le chat / la souris : épisode 2?"), true}, // a title is not a file name
        {QStringLiteral("Tab\there"), false},
        {QStringLiteral("Bidi\u202Eevil"), false},
        {QString::fromUtf8("\xF0\x9F\x90\xB1").repeated(40), true}, // 40 characters, 80 UTF-16 units
        {QString::fromUtf8("\xF0\x9F\x90\xB1").repeated(41), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreateProjectButton::CanCreate(c.name), c.ok) << c.name.toStdString();
}

TEST(ProjectCoverTest, CoverFitFillsTheAreaAndOverflowsOneSide)
{
    struct Case {
        QSizeF picture, cover, expected;
    };
    // The larger of the two scale factors wins. For 400 x 100 in 236 x 148 they are 0.59 and 1.48,
    // so the result is 592 x 148. For 1024 x 768 in 200 x 200 the height decides: 200 / 768 x 1024
    // is about 266.67. A width of 0 has no usable factor, so the area is returned.
    const Case cases[] = {
        {{400, 100}, {236, 148}, {592, 148}},     // wider: keeps the height
        {{100, 400}, {236, 148}, {236, 944}},     // taller: keeps the width
        {{236, 148}, {236, 148}, {236, 148}},     // same aspect
        {{1024, 768}, {200, 200}, {266.6666666667, 200}},
        {{0, 10}, {236, 148}, {236, 148}},        // no picture size: the area itself
    };
    for (const Case& c : cases) {
        const QSizeF fit = ProjectCover::Fit(c.picture, c.cover);
        EXPECT_NEAR(fit.width(), c.expected.width(), 1e-6) << c.picture.width() << "x" << c.picture.height();
        EXPECT_NEAR(fit.height(), c.expected.height(), 1e-6) << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(ProjectCoverTest, ConstrainNeverEnlarges)
{
    // The longer side is brought down to 256: 1024 x 768 is scaled by 0.25 to 256 x 192. A picture
    // already within that limit keeps its size.
    EXPECT_EQ(ProjectCover::Constrain(QImage(1024, 768, QImage::Format_ARGB32)).size(), QSize(256, 192));
    EXPECT_EQ(ProjectCover::Constrain(QImage(200, 100, QImage::Format_ARGB32)).size(), QSize(200, 100));
}

TEST(ProjectCoverTest, RecordPathIsOnlyABareFileNameInTheProjectFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("abc123"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/abc123.png")));
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("outside.png"))));
    // The link has a bare name inside the folder but its target lies outside, so checking the name
    // alone would accept it.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("outside.png")), folder + QStringLiteral("/link.png")));

    struct Case {
        QString recorded;
        QString expected; // empty: refused
    };
    // Directories in a record are dropped, with either kind of slash, and the last part is looked
    // up in the folder. That keeps records written on another device working. The result must also
    // be an existing regular file: "sub" is a directory and "missing.png" does not exist, so both
    // give an empty path.
    const Case cases[] = {
        {QStringLiteral("abc123.png"), folder + QStringLiteral("/abc123.png")},
        {QStringLiteral("C:\\old\\device\\abc123.png"), folder + QStringLiteral("/abc123.png")},
        {QStringLiteral("/elsewhere/abc123.png"), folder + QStringLiteral("/abc123.png")},
        {QStringLiteral("../outside.png"), QString()},
        {root.filePath(QStringLiteral("outside.png")), QString()},
        {QStringLiteral("link.png"), QString()},
        {QStringLiteral("sub"), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("missing.png"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectCover::Resolve(folder, c.recorded), c.expected) << c.recorded.toStdString();
}

TEST(ProjectCoverTest, SaveWritesAPngAndLoadReadsItBack)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("c.png"));
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30, 255));
    ASSERT_TRUE(ProjectCover::Save(path, picture));
    const QImage back = ProjectCover::Load(path);
    ASSERT_EQ(back.size(), QSize(30, 20));
    // An exact colour can be expected because PNG is lossless and the picture is opaque.
    EXPECT_EQ(back.pixelColor(3, 3), QColor(10, 200, 30, 255));
    // The null picture has to be refused before the existing file is opened for writing, or the
    // cover saved above would be lost.
    EXPECT_FALSE(ProjectCover::Save(path, QImage())) << "no picture, no file";
    EXPECT_EQ(ProjectCover::Load(path).size(), QSize(30, 20)) << "the previous cover is kept";

    QFile junk(root.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closing flushes the bytes to disk before Load reads them. The name ends in .png, so only the
    // content can make the load fail.
    junk.close();
    EXPECT_TRUE(ProjectCover::Load(junk.fileName()).isNull());
}

} // namespace
