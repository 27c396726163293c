/*
 * Checks two rules with plain data and no widgets: how a project's type and format become the line
 * under its title, and which names a rename may take. ProjectBottomLine::Get receives the text
 * lookup as a function, so the tests can pass bracketed keys or a small word list in place of
 * loaded translations. ProjectTitleRule::CheckRename gets the name, the project's own id and the
 * list of projects. Tables of cases run in loops, and each check prints its case on failure.
 */
#include "navigation/titlebar/ProjectBottomLine.h"
#include "navigation/titlebar/ProjectTitleRule.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Navigation;
using ProjectData = Serialization::ProjectData;
using Format = ProjectData::Format;
using Type = ProjectData::ProjectType;

namespace {

// Makes the expected line show which keys were looked up and in what order: "CP_meme" becomes
// "[CP_meme]". The leading bracket has no upper case, so raising the first letter changes nothing
// here.
QString Bracket(const QString& key) { return QLatin1Char('[') + key + QLatin1Char(']'); }

TEST(ProjectBottomLineTest, TypeAndFormatMakeTheLine)
{
    // With lineBreak set the line starts with a line break. Types may share a text: DISCOVER reads
    // like SHORT.
    struct Case { Type type; Format format; bool lineBreak; const char* line; };
    const Case cases[] = {
        {Type::SHORT, Format::MEME, false, "[CP_select_short] - [CP_meme]"},
        {Type::DISCOVER, Format::COMIC_STRIP, false, "[CP_select_short] - [CP_comic_strip]"},
        {Type::LONG, Format::INFINITE_SCROLLER, true, "\n[CP_follow_guide] - [CP_webtoon]"},
        {Type::EXPLORE, Format::WAFFLE, false, "[CP_select_waffle] - [CP_gaufrier]"},
        {Type::EXPLORE, Format::BD_STRIP, false, "[CP_select_waffle] - [CP_BD_strip]"},
        {Type::LONG, Format::NONE, false, "[CP_follow_guide] - [TT_CP_title]"},
        {Type::SHORT, Format::YON_KOMA, false, "[CP_select_short] - [CP_yonkoma]"},
        {Type::SHORT, Format::PORTRAIT_STRIP, false, "[CP_select_short] - [CP_portrait_strip]"},
        {Type::SHORT, Format::PORTRAIT, false, "[CP_select_short] - [CP_portrait]"},
        // The free format's text alone, first letter raised; nothing follows for FREE.
        {Type::FREE, Format::FREE, false, "[CP_select_custom]"},
        // A project without type reads the creation text alone, whatever its format.
        {Type::NONE, Format::WAFFLE, false, "[CP_project_create]"},
        {Type::NONE, Format::NONE, true, "\n[CP_project_create]"},
    };
    for (const Case& c : cases) {
        ProjectData p;
        p.projectType = c.type;
        p.format = c.format;
        // The second flag is the phone bar's and is tried separately below. Converting to
        // std::string makes the check compare contents, not pointers.
        EXPECT_EQ(ProjectBottomLine::Get(&p, c.lineBreak, false, Bracket).toStdString(), c.line)
            << int(c.type) << " " << int(c.format);
    }
    ProjectData freeProject;
    freeProject.projectType = Type::FREE;
    freeProject.format = Format::FREE;
    // Real words are needed to see the first letter raised: "format libre" must come out as
    // "Format libre". Other keys give an empty text.
    EXPECT_EQ(ProjectBottomLine::Get(&freeProject, false, false, [](const QString& k) {
                  return k == QLatin1String("CP_select_custom") ? QStringLiteral("format libre") : QString();
              }),
              QStringLiteral("Format libre"));
    EXPECT_EQ(ProjectBottomLine::Get(nullptr, false, false, Bracket), QStringLiteral("[TT_CP_title]"));
    EXPECT_EQ(ProjectBottomLine::Get(nullptr, true, true, Bracket), QString()) << "the phone bar: nothing";
    ProjectData meme;
    meme.projectType = Type::SHORT;
    meme.format = Format::MEME;
    EXPECT_EQ(ProjectBottomLine::Get(&meme, false, true, Bracket), QStringLiteral("\n[CP_select_short] - [CP_meme]"))
        << "the phone line always starts on a new line";
}

TEST(ProjectBottomLineTest, TypeTimesFormatJoinsBothPartsWithTheSeparator)
{
    // The English table's words, so the title reads as the user sees it.
    const QHash<QString, QString> english{
        {"CP_select_short", "Short project"}, {"CP_follow_guide", "Guided project"},
        {"CP_select_custom", "free format"},  {"CP_select_waffle", "Exploration"},
        {"CP_gaufrier", "Waffle grid"},       {"CP_meme", "Meme"},
        {"TT_CP_title", "Choose a format"},   {"CP_project_create", "Project being created"},
    };
    // A key missing from the table gives an empty string, which is how a part without a text is
    // tried.
    const auto words = [&](const QString& key) { return english.value(key); };
    // A type without a text of its own. The separator must go along with the missing part, so
    // WAFFLE gives "Waffle grid" and not " - Waffle grid"; with FREE nothing is left at all.
    const Type unknownType = Type(9);
    struct Case { Type type; Format format; const char* title; };
    // The separator appears only between two parts. FREE as a format adds no part, so SHORT gives
    // "Short project", while NONE adds a prompt: "Short project - Choose a format". Format(42) has
    // no text and behaves like FREE.
    const Case cases[] = {
        {Type::FREE, Format::WAFFLE, "Free format - Waffle grid"},
        {Type::FREE, Format::MEME, "Free format - Meme"},
        {Type::FREE, Format::FREE, "Free format"},
        {Type::FREE, Format::NONE, "Free format - Choose a format"},
        {Type::SHORT, Format::MEME, "Short project - Meme"},
        {Type::SHORT, Format::FREE, "Short project"},
        {Type::SHORT, Format::NONE, "Short project - Choose a format"},
        {Type::LONG, Format::WAFFLE, "Guided project - Waffle grid"},
        {Type::LONG, Format::FREE, "Guided project"},
        {Type::DISCOVER, Format::MEME, "Short project - Meme"},
        {Type::DISCOVER, Format::FREE, "Short project"},
        {Type::EXPLORE, Format::WAFFLE, "Exploration - Waffle grid"},
        {Type::EXPLORE, Format::FREE, "Exploration"},
        {Type::NONE, Format::WAFFLE, "Project being created"},
        {Type::NONE, Format::FREE, "Project being created"},
        {unknownType, Format::WAFFLE, "Waffle grid"},
        {unknownType, Format::FREE, ""},
        {Type::FREE, Format(42), "Free format"},
    };
    for (const Case& c : cases) {
        ProjectData p;
        p.projectType = c.type;
        p.format = c.format;
        EXPECT_EQ(ProjectBottomLine::Get(&p, false, false, words).toStdString(), c.title)
            << int(c.type) << " x " << int(c.format);
    }
}

TEST(ProjectTitleRuleTest, RenameFollowsTheTitleRuleAndRefusesATakenName)
{
    std::vector<std::shared_ptr<ProjectData>> projects;
    for (const char* name : {"Mine", "Les Aventures", "AC/DC"}) {
        auto p = std::make_shared<ProjectData>();
        // The ids come out as "min", "les" and "ac/". They must differ, because the id is what
        // tells a project's own name from a taken one.
        p->id = QString::fromLatin1(name).left(3).toLower();
        p->name = QString::fromLatin1(name);
        projects.push_back(p);
    }
    const QString self = projects[0]->id;
    struct Case { QString name; const char* key; };
    // An empty key means that the name is accepted. "les aventures" and " AC/DC " are refused as
    // taken, so names are compared without case and without outer spaces. "MINE" matches too, but
    // only the project whose id is passed as its own. U+200E is an invisible direction mark,
    // refused like the tab.
    const Case cases[] = {
        {QString(40, QLatin1Char('a')), ""},
        {QString(41, QLatin1Char('a')), "TO_invalid_title"},
        {QString(39, QLatin1Char('a')) + QChar(0x00e9), ""}, // 40 characters, one of them accented
        {QString(), "TO_invalid_title"},
        {QStringLiteral("   "), "TO_invalid_title"},
        {QStringLiteral("tab\there"), "TO_invalid_title"},
        {QStringLiteral("left") + QChar(0x200e) + QStringLiteral("mark"), "TO_invalid_title"},
        {QStringLiteral("What now?"), ""},
        {QStringLiteral("Tom & Jerry : 2"), ""},
        {QStringLiteral("Fin..."), ""},
        {QStringLiteral("les aventures"), "TO_name_exists"},
        {QStringLiteral(" AC/DC "), "TO_name_exists"},
        {QStringLiteral("MINE"), ""}, // its own name in other letters
    };
    for (const Case& c : cases) {
        const Result r = ProjectTitleRule::CheckRename(c.name, self, projects);
        // An empty expected key is read as success, so ok and key have to agree in each case.
        EXPECT_EQ(r.ok, *c.key == '\0') << c.name.toStdString();
        EXPECT_EQ(r.key.toStdString(), c.key) << c.name.toStdString();
    }
}

} // namespace
