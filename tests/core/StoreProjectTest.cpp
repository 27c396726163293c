/*
 * Checks the life of a project on disk and in memory: creating, listing, opening, saving pages,
 * closing and deleting. Two table-driven tests cover the step remapping alone; the rest use a
 * fixture with the profile Alice selected, so project folders lie under hers. Making a project
 * takes two calls, CreateNewProject for a temporary record and then a call for the type, which
 * writes the folder and opens it. The fixture's machine records the steps the manager asks for,
 * and its steps event feeds changes back. Opening from the list and deleting finish later, so
 * their results arrive through callbacks.
 */
#include "fixtures/StoreFixture.h"
#include "platform/Analytics.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <set>

using namespace VEXO;
using namespace VEXO::Testing;
using Navigation::ProjectManager;
using Serialization::ProjectData;
using Serialization::SerialisationManager;
using Type = ProjectData::ProjectType;
using Format = ProjectData::Format;

namespace {

// Step numbers as stored in project.xml.
enum : int {
    // The values are part of the file format, so renumbering them would make stored projects
    // resume elsewhere. 7 and 12 have no constant here; in the name table further down those
    // places belong to NEW_CHARACTER and FREE_MODE_SETTINGS.
    NEW_PROJECT = 0,
    TYPE_OF_PROJECT = 1,
    SHORT_FORMAT = 2,
    GUIDANCE = 3,
    CHARACTERS_CREATION = 4,
    SCRIPTING = 5,
    COMPOSING = 6,
    LONG_FORMAT = 8,
    VALIDATION = 9,
    EDITION_PROJECT = 10,
    EDITION_PAGE = 11,
    ANY_FORMAT = 13,
};

// One stored step and the step it resumes at when the phone layout is off. With the phone layout
// on, expected does not apply.
struct RemapCase {
    Type type;
    Format format;
    int stored;
    int expected;
};

// The editing step follows the format: a short MEME stored at 10 resumes at 11, while a long
// BD_STRIP stored at 11 resumes at 10. COMPOSING depends on the type: a long project goes to
// ANY_FORMAT, an explore project to LONG_FORMAT, and free and discover projects stay. Two tests
// read this table, one through RemapStoredStep directly and one by opening stored projects.
const RemapCase kRemaps[] = {
    {Type::SHORT, Format::MEME, EDITION_PROJECT, EDITION_PAGE},
    {Type::SHORT, Format::MEME, EDITION_PAGE, EDITION_PAGE},
    {Type::SHORT, Format::COMIC_STRIP, SCRIPTING, SCRIPTING},
    {Type::LONG, Format::BD_STRIP, EDITION_PAGE, EDITION_PROJECT},
    {Type::LONG, Format::BD_STRIP, EDITION_PROJECT, EDITION_PROJECT},
    {Type::LONG, Format::BD_STRIP, COMPOSING, ANY_FORMAT},
    {Type::LONG, Format::WAFFLE, GUIDANCE, GUIDANCE},
    {Type::LONG, Format::INFINITE_SCROLLER, EDITION_PROJECT, EDITION_PAGE},
    {Type::LONG, Format::INFINITE_SCROLLER, EDITION_PAGE, EDITION_PAGE},
    {Type::LONG, Format::INFINITE_SCROLLER, COMPOSING, ANY_FORMAT},
    {Type::FREE, Format::FREE, EDITION_PAGE, EDITION_PROJECT},
    {Type::FREE, Format::FREE, COMPOSING, COMPOSING},
    {Type::DISCOVER, Format::COMIC_STRIP, EDITION_PAGE, EDITION_PAGE},
    {Type::DISCOVER, Format::COMIC_STRIP, COMPOSING, COMPOSING},
    {Type::EXPLORE, Format::BD_STRIP, EDITION_PAGE, EDITION_PROJECT},
    {Type::EXPLORE, Format::BD_STRIP, COMPOSING, LONG_FORMAT},
    {Type::EXPLORE, Format::BD_STRIP, VALIDATION, VALIDATION},
    {Type::NONE, Format::NONE, EDITION_PAGE, EDITION_PAGE},
};

} // namespace

TEST(StoreProjectRemap, StoredStepsResumeByTypeAndFormat)
{
    for (const RemapCase& c : kRemaps) {
        EXPECT_EQ(ProjectManager::RemapStoredStep(c.type, c.format, c.stored, false), c.expected)
            << "type " << int(c.type) << " format " << int(c.format) << " stored " << c.stored;
        // The same rows with the phone flag set: type, format and stored step no longer matter,
        // and even SCRIPTING or GUIDANCE gives EDITION_PAGE.
        EXPECT_EQ(ProjectManager::RemapStoredStep(c.type, c.format, c.stored, true), EDITION_PAGE)
            << "the phone layout resumes in page editing";
    }
}

// Every step a project of a type can resume at is in that type's step list.
TEST(StoreProjectRemap, RemapResultsAreInTheTypesStepList)
{
    // The directory is a string macro set by the build and joined to the file name at compile
    // time, so the lists come from the source tree whatever the working directory is.
    QFile file(QStringLiteral(VEXO_SOURCE_DATA_DIR "/flows.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the packaged step lists";
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // A name's index is its step number, so the order has to match the enum above: SCRIPTING is at
    // index 5, ANY_FORMAT at 13. The bound 14 in stepOf is the length of this table and changes
    // with it.
    static const char* names[] = {"NEW_PROJECT", "TYPE_OF_PROJECT", "SHORT_FORMAT", "GUIDANCE",
                                  "CHARACTERS_CREATION", "SCRIPTING", "COMPOSING", "NEW_CHARACTER",
                                  "LONG_FORMAT", "VALIDATION", "EDITION_PROJECT", "EDITION_PAGE",
                                  "FREE_MODE_SETTINGS", "ANY_FORMAT"};
    // A list entry may be a number or a step name. A number passes through unchanged, a name
    // becomes its index, and an unknown name gives -1.
    const auto stepOf = [](const QJsonValue& v) {
        if (v.isDouble())
            return v.toInt();
        for (int i = 0; i < 14; ++i)
            if (v.toString() == QLatin1String(names[i]))
                return i;
        return -1;
    };
    // Accepts several spellings of the lists: the key may be short or shortFlow in upper or lower
    // case, and the value may be a bare array or an object with the array under flow. The result
    // is a set, so order and repeats are lost; membership is what counts below.
    const auto listOf = [&](const QString& key) {
        std::set<int> steps;
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key().compare(key, Qt::CaseInsensitive) == 0 || it.key().compare(key + "Flow", Qt::CaseInsensitive) == 0) {
                const QJsonArray list = it.value().isArray() ? it.value().toArray() : it.value().toObject().value("flow").toArray();
                for (const QJsonValue& v : list)
                    steps.insert(stepOf(v));
            }
        return steps;
    };
    const std::pair<Type, QString> types[] = {{Type::SHORT, "short"}, {Type::LONG, "long"}, {Type::FREE, "free"},
                                              {Type::DISCOVER, "discover"}, {Type::EXPLORE, "explore"}};
    const Format formats[] = {Format::MEME, Format::COMIC_STRIP, Format::YON_KOMA, Format::INFINITE_SCROLLER,
                              Format::BD_STRIP, Format::WAFFLE, Format::PORTRAIT_STRIP, Format::FREE, Format::PORTRAIT};
    for (const auto& [type, key] : types) {
        std::set<int> list = listOf(key);
        if (list.empty() && key == "discover")
            list = listOf("discovery");
        // Without this stop an empty list would leave stored empty too, the loops would not run,
        // and the type would pass without one check.
        ASSERT_FALSE(list.empty()) << "no step list for " << key.toStdString();
        // A project stores the steps of its list, and the two editing steps page selection reaches.
        std::set<int> stored = list;
        // With a list that has EDITION_PAGE but not EDITION_PROJECT, stored gains 10 while list
        // stays as it was. Resuming is then checked against list, so a stored 10 has to be
        // remapped to a step the type really has.
        if (list.count(EDITION_PAGE) || list.count(EDITION_PROJECT))
            stored.insert({EDITION_PAGE, EDITION_PROJECT});
        for (const Format format : formats)
            for (const int s : stored) {
                const int resumed = ProjectManager::RemapStoredStep(type, format, s, false);
                EXPECT_TRUE(list.count(resumed)) << key.toStdString() << " format " << int(format) << ": stored "
                                                 << s << " resumes at " << resumed << ", not in its list";
            }
    }
}

class StoreProjectTest : public StoreTest {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture first, since the override replaces it, then the
        // managers, then a profile, because project paths are built from the selected user. A
        // failed ASSERT here makes GoogleTest skip the test body.
        StoreTest::SetUp();
        Connect();
        ASSERT_TRUE(users->NewUser(Profile("Alice")));
        users->SelectUser(Profile("Alice"));
    }
    QString ProjectsDir() const { return UsersPath() + "/Alice/Projects"; }
    // Runs both stages of creation and returns the project that is now open, or a null pointer
    // when creation failed. It uses EXPECT because the ASSERT macros return without a value and
    // would not compile in this function.
    std::shared_ptr<ProjectData> Create(Type type, const QString& name = "My comic", Format format = Format::COMIC_STRIP)
    {
        EXPECT_TRUE(projects->CreateNewProject(name, format));
        Result r;
        switch (type) {
        case Type::SHORT: r = projects->NewShortProject(); break;
        case Type::LONG: r = projects->NewLongProject(); break;
        case Type::FREE: r = projects->NewFreeProject(); break;
        case Type::DISCOVER: r = projects->NewDiscoverProject(); break;
        case Type::EXPLORE: r = projects->NewExploreProject(); break;
        case Type::NONE: r = projects->CreateProject(); break;
        }
        EXPECT_TRUE(r) << r.detail.toStdString();
        return projects->ActiveProject();
    }
    // Writes project.xml straight to disk, without the manager, so the project shows up after the
    // next UpdateAvailableProjects. The folder name and the project's own id are independent here,
    // which lets a test make them disagree.
    void WriteProject(const QString& folder, const ProjectData& project)
    {
        QDir().mkpath(ProjectsDir() + "/" + folder);
        ASSERT_TRUE(SerialisationManager::SaveProject(ProjectsDir() + "/" + folder + "/project.xml", project));
    }
    // A file that cannot be opened gives an empty array, the same as an empty file. Comparisons
    // with known, non-empty content therefore also prove that the file is still there.
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(StoreProjectTest, EachTypeIsCreatedWithTheDefaultScriptAndOpened)
{
    const Type types[] = {Type::SHORT, Type::LONG, Type::FREE, Type::DISCOVER, Type::EXPLORE};
    for (const Type type : types) {
        int opened = 0;
        // Subscribed inside the loop next to its own counter, so one opening per type is counted,
        // and before Create, because the project is opened during that call.
        auto sub = ProjectManager::OnProjectOpened.Subscribe([&](const ProjectData&) { ++opened; });
        const auto project = Create(type);
        ASSERT_TRUE(project);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(project->projectType, type);
        EXPECT_EQ(project->id.size(), 6);
        // Create asks for COMIC_STRIP throughout, yet a free project ends up with the format FREE:
        // its type overrides the format given to CreateNewProject.
        EXPECT_EQ(project->format, type == Type::FREE ? Format::FREE : Format::COMIC_STRIP);
        EXPECT_EQ(machine.current, type) << "the type's step list is current";
        const QString folder = ProjectsDir() + "/" + project->id;
        EXPECT_EQ(projects->ActiveProjectPath(), folder);
        for (const char* sub : {"/Pages", "/Exports", "/Exports/Thumbnails", "/Exports/Pages"})
            EXPECT_TRUE(QFileInfo(folder + sub).isDir()) << sub;

        ProjectData stored;
        ASSERT_TRUE(SerialisationManager::LoadProject(folder + "/project.xml", stored));
        EXPECT_EQ(stored.name, "My comic");
        EXPECT_EQ(stored.scriptId, -1);
        EXPECT_EQ(stored.description, "");

        // The default script is the smallest complete one: one page holding one frame holding one
        // bubble, each numbered from 1. Every level is a pointer that may be null, so it is
        // checked before it is followed.
        Serialization::Script::ScriptData script;
        ASSERT_TRUE(SerialisationManager::LoadScript(folder + "/Script.xml", script));
        ASSERT_TRUE(script.storyboard && script.storyboard->size() == 1);
        const auto& page = script.storyboard->front();
        EXPECT_EQ(page->number, 1);
        ASSERT_TRUE(page->frameScripts && page->frameScripts->size() == 1);
        EXPECT_EQ(page->frameScripts->front()->number, 1);
        ASSERT_TRUE(page->frameScripts->front()->bubbleScripts && page->frameScripts->front()->bubbleScripts->size() == 1);
        EXPECT_EQ(page->frameScripts->front()->bubbleScripts->front()->number, 1);
        EXPECT_TRUE(page->frameScripts->front()->bubbleScripts->front()->idCharacter.isNull()) << "the narrator";
        projects->CloseActiveProject();
    }
    // The five projects were closed one by one, so this count comes from their folders on disk and
    // not from what is open.
    projects->UpdateAvailableProjects();
    EXPECT_EQ(projects->AvailableProjects().size(), 5u);
}

TEST_F(StoreProjectTest, ListIsSortedByFolderAndShowsTheGoodOnesBesideAnUnreadableOne)
{
    ProjectData a, b;
    // Names and ids run in opposite directions: A sits in cccccc and B in aaaaaa. Sorting by title
    // would give A first, sorting by folder gives B first, and the expected order can tell them
    // apart.
    a.name = "A";
    a.id = "cccccc";
    b.name = "B";
    b.id = "aaaaaa";
    WriteProject("cccccc", a);
    WriteProject("aaaaaa", b);
    QDir().mkpath(ProjectsDir() + "/bbbbbb");
    QFile broken(ProjectsDir() + "/bbbbbb/project.xml");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<Project><id>bbbbbb</id><name>unterminated");
    broken.close();
    QDir().mkpath(ProjectsDir() + "/dddddd"); // no project.xml: not a project

    LogCapture log;
    // A failed result does not mean an empty list: the readable projects are still listed and the
    // other is reported by its folder name. The dddddd folder without a record counts neither as a
    // project nor as an error.
    const Result listed = projects->UpdateAvailableProjects();
    EXPECT_FALSE(listed);
    EXPECT_EQ(listed.key, "ER_project_unreadable");
    EXPECT_TRUE(listed.detail.contains("bbbbbb"));
    QStringList ids;
    for (const auto& p : projects->AvailableProjects())
        ids << p->id;
    EXPECT_EQ(ids, (QStringList{"aaaaaa", "cccccc"}));
    EXPECT_EQ(projects->UnreadableProjects(), QStringList{"bbbbbb"});
    EXPECT_TRUE(log.Contains("bbbbbb"));
    EXPECT_EQ(Bytes(ProjectsDir() + "/bbbbbb/project.xml"), "<Project><id>bbbbbb</id><name>unterminated")
        << "an unreadable project is left as it is";
}

TEST_F(StoreProjectTest, AProjectTakesTheNameOfItsFolderAsId)
{
    // Two ways to disagree with the folder: no id at all, and an id that is a path leading
    // upwards. Both end with the folder's name, so paths built from a listed id stay on the folder
    // it was read from.
    ProjectData noId;
    noId.name = "Free text name";
    WriteProject("abc123", noId);
    ProjectData otherId;
    otherId.name = "Other";
    otherId.id = "../../escape";
    WriteProject("def456", otherId);
    projects->UpdateAvailableProjects();
    ASSERT_EQ(projects->AvailableProjects().size(), 2u);
    EXPECT_EQ(projects->AvailableProjects()[0]->id, "abc123");
    EXPECT_EQ(projects->AvailableProjects()[1]->id, "def456");
}

TEST_F(StoreProjectTest, ListedProjectsOpenAtTheirRemappedStep)
{
    int n = 0;
    for (const RemapCase& c : kRemaps) {
        if (c.type == Type::NONE)
            continue;
        ProjectData stored;
        // Pads the counter to five digits, so the first project is p00000 and the last p00016, six
        // characters each. Earlier projects stay on disk, so the listed one is found by its id and
        // not by its position.
        stored.id = QStringLiteral("p%1").arg(n++, 5, 10, QLatin1Char('0'));
        stored.name = "Stored";
        stored.projectType = c.type;
        stored.format = c.format;
        stored.creationStepState = c.stored;
        WriteProject(stored.id, stored);
        projects->UpdateAvailableProjects();
        std::shared_ptr<ProjectData> listed;
        for (const auto& p : projects->AvailableProjects())
            if (p->id == stored.id)
                listed = p;
        ASSERT_TRUE(listed);
        // Creating and closing also send steps to the machine; clearing makes the last entry
        // belong to the opening below.
        machine.goTos.clear();
        std::optional<Result> outcome;
        int overlay = 0;
        std::function<void()> pending;
        {
            // Replaces the overlay hook for this scope. It adds 1 when shown and takes 1 away when
            // hidden, so 0 at the end means both calls came. The work is held back, not run, so
            // the test can look at the state in between.
            HookGuard overlayHook(ProjectManager::LoadingOverlay, [&](bool shown, std::function<void()> work) {
                overlay += shown ? 1 : -1;
                pending = std::move(work);
            });
            projects->OpenExistingProject(listed, [&](Result r) { outcome = r; });
            EXPECT_FALSE(outcome) << "the work runs once the overlay is up";
            ASSERT_TRUE(pending);
            // The work hides the overlay, which calls the hook and assigns pending again. Emptying
            // pending first moves the running function into a temporary; called in place, it would
            // be overwritten while still executing.
            std::exchange(pending, nullptr)();
        }
        ASSERT_TRUE(outcome && *outcome);
        EXPECT_EQ(overlay, 0) << "the overlay is hidden again";
        EXPECT_EQ(machine.current, c.type);
        ASSERT_FALSE(machine.goTos.empty());
        // The last request counts, since the machine may be sent through other steps on the way.
        // The project must store the remapped step as well, so the machine and the next save
        // agree.
        EXPECT_EQ(machine.goTos.back(), c.expected) << "type " << int(c.type) << " stored " << c.stored;
        EXPECT_EQ(projects->ActiveProject()->creationStepState, c.expected);
        projects->CloseActiveProject();
    }
}

TEST_F(StoreProjectTest, PhoneLayoutOpensEveryProjectInPageEditing)
{
    // Plain assignment would build the new manager before destroying the old one, leaving two
    // alive for a moment. The new one also needs the step machine again, as that link belonged to
    // the old object.
    projects.reset();
    projects = std::make_unique<ProjectManager>(true);
    projects->SetStepMachine(&machine);
    ASSERT_TRUE(projects->NewProject("Phone comic", Format::MEME)) << "the phone layout makes a short project at once";
    ASSERT_TRUE(projects->ActiveProject());
    EXPECT_EQ(projects->ActiveProject()->projectType, Type::SHORT);
    EXPECT_EQ(projects->ActiveProject()->creationStepState, EDITION_PAGE);
}

TEST_F(StoreProjectTest, AMissingScriptGivesTheDefaultScript)
{
    const auto project = Create(Type::LONG);
    const QString folder = projects->ActiveProjectPath();
    projects->CloseActiveProject();
    // Opening treats a missing script as a new one. A script that exists but cannot be read is
    // handled differently, as the next test shows.
    ASSERT_TRUE(QFile::remove(folder + "/Script.xml"));
    ASSERT_TRUE(projects->OpenProject(project));
    const auto script = projects->ActiveScript();
    ASSERT_TRUE(script && script->storyboard && script->storyboard->size() == 1);
    EXPECT_EQ(script->storyboard->front()->number, 1);
    EXPECT_FALSE(QFileInfo::exists(folder + "/Script.xml")) << "kept in memory until the next save";
    ASSERT_TRUE(projects->SaveActiveProject());
    EXPECT_TRUE(QFileInfo::exists(folder + "/Script.xml"));
}

TEST_F(StoreProjectTest, AnUnreadableScriptKeepsTheProjectClosedAndUntouched)
{
    const auto project = Create(Type::LONG);
    const QString folder = projects->ActiveProjectPath();
    projects->CloseActiveProject();
    QFile script(folder + "/Script.xml");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut off in the middle of the XML. Opening must not fall back to the default script here,
    // because the next save would then write it over what is left of the user's file.
    script.write("<Script><Pages><Page>");
    script.close();
    const Result r = projects->OpenProject(project);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.key, "ER_project_error");
    EXPECT_FALSE(projects->IsProjectSelected());
    EXPECT_EQ(Bytes(folder + "/Script.xml"), "<Script><Pages><Page>");
}

TEST_F(StoreProjectTest, SaveCloseAndStepChanges)
{
    const auto project = Create(Type::LONG);
    const QString folder = projects->ActiveProjectPath();
    // Raises the machine's event as if the user had changed step. The project in memory follows at
    // once, and the file follows at the save below.
    machine.steps.Raise(SCRIPTING);
    EXPECT_EQ(project->creationStepState, SCRIPTING) << "every step change is kept in the project";
    project->description = "A story";
    ASSERT_TRUE(projects->SaveActiveProject());
    ProjectData stored;
    ASSERT_TRUE(SerialisationManager::LoadProject(folder + "/project.xml", stored));
    EXPECT_EQ(stored.creationStepState, SCRIPTING);
    EXPECT_EQ(stored.description, "A story");
    // A project without pages stores an empty id list, which is distinct from a null pointer.
    EXPECT_TRUE(stored.pagesId && stored.pagesId->empty());

    QStringList heard;
    auto closed = ProjectManager::OnProjectClosed.Subscribe([&](const ProjectData& p) {
        heard << "closed " + p.id;
        EXPECT_TRUE(projects->IsProjectSelected()) << "raised while the project is still active";
    });
    auto cleared = ProjectManager::OnCloseActiveProject.Subscribe([&] { heard << "cleared"; });
    // Creating the project has already sent steps; after clearing, the closing must account for
    // exactly one entry, NEW_PROJECT.
    machine.goTos.clear();
    projects->CloseActiveProject();
    // OnProjectClosed carries the project and comes while it is still active, so a listener can
    // still read it; OnCloseActiveProject follows without data. A listener that needs the project
    // has to use the first.
    EXPECT_EQ(heard, (QStringList{"closed " + project->id, "cleared"}));
    EXPECT_EQ(machine.openProjectTabs, 1);
    EXPECT_EQ(machine.goTos, std::vector<int>{NEW_PROJECT});
    projects->CloseActiveProject();
    EXPECT_EQ(machine.openProjectTabs, 2) << "closing with no project still shows the project list";
    EXPECT_FALSE(projects->SaveActiveProject()) << "nothing to save is not a success";
}

TEST_F(StoreProjectTest, PagesAreSavedOneFileEachAndAMissingOneIsDropped)
{
    const auto project = Create(Type::LONG);
    const QString pages = projects->ActiveProjectPath() + "/Pages/";
    std::vector<std::shared_ptr<Serialization::PageData>> made;
    for (int i = 0; i < 3; ++i) {
        auto page = std::make_shared<Serialization::PageData>();
        page->id = QUuid::createUuid();
        page->pageNumber = i + 1;
        // An index of -1 adds the page at the end, so pages, ids and made share one order.
        projects->AddPage(page, -1);
        made.push_back(page);
    }
    ASSERT_TRUE(projects->SaveActiveProject());
    for (const auto& page : made)
        EXPECT_TRUE(QFileInfo(pages + page->id.toString(QUuid::WithoutBraces) + ".vexo").isFile());
    ASSERT_TRUE(QFile::remove(pages + made[1]->id.toString(QUuid::WithoutBraces) + ".vexo"));
    LogCapture log;
    // Loading drops the page whose file is gone from the pages in memory, 3 becoming 2, but does
    // not renumber: the second page left still carries number 3. The id list in the project
    // shrinks at the save that follows.
    ASSERT_TRUE(projects->LoadPages());
    ASSERT_TRUE(project->pages && project->pages->size() == 2);
    EXPECT_EQ(project->pages->at(1)->pageNumber, 3);
    EXPECT_TRUE(log.Contains("Fichier page non trouvé. id page:"));
    ASSERT_TRUE(projects->SavePages());
    EXPECT_EQ(project->pagesId->size(), 2u) << "the next save drops the missing page's id";
}

// A removed page keeps its page file and thumbnail until a save writes the page list without
// it; closing without saving keeps both, and a page put back before the save keeps them too.
TEST_F(StoreProjectTest, ARemovedPageLosesItsFilesOnlyWhenThePageListIsSaved)
{
    Create(Type::LONG);
    const QString folder = projects->ActiveProjectPath();
    std::vector<std::shared_ptr<Serialization::PageData>> made;
    for (int i = 0; i < 3; ++i) {
        auto page = std::make_shared<Serialization::PageData>();
        page->id = QUuid::createUuid();
        projects->AddPage(page, -1);
        made.push_back(page);
    }
    ASSERT_TRUE(projects->SaveActiveProject());
    // Page file and thumbnail share the page's id without braces as their name. Removal has to
    // find both from the id alone, because the page is no longer in the project by then.
    auto pageFile = [&](int i) { return folder + "/Pages/" + made[i]->id.toString(QUuid::WithoutBraces) + ".vexo"; };
    auto thumbnail = [&](int i) {
        return folder + "/Exports/Thumbnails/" + made[i]->id.toString(QUuid::WithoutBraces) + ".png";
    };
    QDir().mkpath(folder + "/Exports/Thumbnails");
    for (int i = 0; i < 3; ++i) {
        QFile f(thumbnail(i));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("png");
    }

    projects->RemovePage(made[1]);
    EXPECT_TRUE(QFileInfo::exists(pageFile(1))) << "removing alone touches no file";
    EXPECT_TRUE(QFileInfo::exists(thumbnail(1)));
    // Removed and put back before the save, so the save must take this page off the pending list;
    // otherwise it would delete the files of a page it has just written.
    projects->RemovePage(made[2]);
    projects->AddPage(made[2], -1); // put back before the save
    // SavePages alone is enough to carry out the pending deletions. Pages 0 and 2 keep both files,
    // and the id list is written in that order.
    ASSERT_TRUE(projects->SavePages());
    EXPECT_FALSE(QFileInfo::exists(pageFile(1)));
    EXPECT_FALSE(QFileInfo::exists(thumbnail(1)));
    for (int i : {0, 2}) {
        EXPECT_TRUE(QFileInfo::exists(pageFile(i))) << i;
        EXPECT_TRUE(QFileInfo::exists(thumbnail(i))) << i;
    }
    EXPECT_EQ(*projects->ActiveProject()->pagesId, (std::vector<QUuid>{made[0]->id, made[2]->id}));
    EXPECT_TRUE(projects->RemovedPages().empty());

    // Closing unsaved: the record still names the page, so its files stay.
    projects->RemovePage(made[0]);
    // The shared pointer is taken before closing, because afterwards there is no active project to
    // ask, and the reopening needs it.
    auto project = projects->ActiveProject();
    projects->CloseActiveProject();
    EXPECT_TRUE(QFileInfo::exists(pageFile(0)));
    EXPECT_TRUE(QFileInfo::exists(thumbnail(0)));
    ASSERT_TRUE(projects->OpenProject(project));
    EXPECT_TRUE(projects->RemovedPages().empty()) << "a reopened project starts with nothing to delete";
}

TEST_F(StoreProjectTest, CreatingNeverOverwritesAnExistingProject)
{
    ProjectData existing;
    existing.id = "abcdef";
    existing.name = "Keep me";
    WriteProject("abcdef", existing);
    const QByteArray before = Bytes(ProjectsDir() + "/abcdef/project.xml");
    ASSERT_TRUE(projects->CreateNewProject("New", Format::MEME));
    EXPECT_NE(projects->TemporaryProject()->id, "abcdef");
    // The temporary project already has an id, chosen apart from the folders present. Changing it
    // here makes the clash appear between the two stages of creation, so the second stage has to
    // check the disk again.
    projects->TemporaryProject()->id = "abcdef"; // as if another project took the id meanwhile
    const Result r = projects->NewShortProject();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.key, "TO_name_exists");
    EXPECT_EQ(Bytes(ProjectsDir() + "/abcdef/project.xml"), before);
    EXPECT_FALSE(projects->IsProjectSelected());
}

// A title is free text: the folder is the id, so characters refused in file names are fine.
TEST_F(StoreProjectTest, TitlesAreFreeTextWithinFortyCharacters)
{
    // The limit of 40 counts characters, not UTF-16 units: forty cat emoji pass at a size of 80,
    // while forty-one plain letters fail. The refused ones are blank titles, control characters
    // and invisible formatting such as U+202E, which reverses the reading order, and U+200B, a
    // space without width.
    const struct {
        QString title;
        bool valid;
    } cases[] = {
        {"What now?", true},
        {"Tom & Jerry : 2", true},
        {"AC/DC", true},
        {"Fin...", true},
        {"<Moi> \\ \"toi\" | *", true},
        {"..", true},
        {QString(40, QChar(0x00e9)), true},
        {QString::fromUtf8("\xf0\x9f\x90\xb1").repeated(40), true}, // 40 characters, 80 UTF-16 units
        {"", false},
        {"   ", false},
        {QString(41, 'x'), false},
        {"tab\there", false},
        {"line\nbreak", false},
        {QString("bidi") + QChar(0x202e) + "txet", false},
        {QString("zero") + QChar(0x200b) + "width", false},
    };
    for (const auto& c : cases) {
        const Result r = projects->CreateNewProject(c.title, Format::MEME);
        EXPECT_EQ(bool(r), c.valid) << c.title.toStdString() << ": " << r.detail.toStdString();
        if (!c.valid) {
            EXPECT_EQ(r.key, "TO_invalid_title") << c.title.toStdString();
            continue;
        }
        ASSERT_TRUE(projects->NewShortProject()) << c.title.toStdString();
        const QString folder = projects->ActiveProjectPath();
        EXPECT_EQ(QFileInfo(folder).fileName(), projects->ActiveProject()->id) << "the id names the folder";
        ProjectData stored;
        ASSERT_TRUE(SerialisationManager::LoadProject(folder + "/project.xml", stored));
        // The title is compared after a round trip through XML, so characters with a meaning
        // there, such as the ampersand and angle brackets, have to be escaped on writing and
        // restored on reading.
        EXPECT_EQ(stored.name, c.title);
        projects->CloseActiveProject();
    }
    QStringList folders = QDir(ProjectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Eight of the cases are valid, so exactly eight entries may exist: a refused title leaves no
    // folder behind.
    EXPECT_EQ(folders.size(), 8) << folders.join(", ").toStdString();
}

TEST_F(StoreProjectTest, HostileProjectIdsAreRefused)
{
    QDir().mkpath(UsersPath() + "/Alice/victim");
    std::optional<Result> outcome;
    // Joined to the Projects folder, this id would mean Alice's own folder. The refusal comes
    // within the call itself; the ten steps after it leave time for a deletion that had been
    // started anyway to show up.
    projects->DeleteProject("..", [&](Result r) { outcome = r; });
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(*outcome);
    Step(10);
    EXPECT_TRUE(QFileInfo(UsersPath() + "/Alice/Projects").isDir());
    EXPECT_TRUE(QFileInfo(UsersPath() + "/Alice/victim").isDir());
}

TEST_F(StoreProjectTest, FileNamePartsMadeFromFreeText)
{
    // Separators and other refused characters become an underscore, while control and formatting
    // characters vanish. Dots go from both ends: ../Sly turns into .._Sly and then _Sly. A text of
    // dots leaves nothing, so a caller has to expect an empty result.
    const std::pair<QString, QString> cases[] = {
        {"Who?", "Who_"},
        {"AC/DC", "AC_DC"},
        {"../Sly", "_Sly"},
        {"Fin...", "Fin"},
        {"  Anna  ", "Anna"},
        {QString("Ro") + QChar(0x202e) + "se\t", "Rose"},
        {"...", ""},
        {QString::fromUtf8("Zoe\xcc\x81"), QString::fromUtf8("Zo\xc3\xa9")}, // NFC
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ProjectManager::FileNamePart(text), expected) << text.toStdString();
    // The limit is in UTF-8 bytes: each cat takes 4, so 100 cats need 400 and 120 bytes hold 30 of
    // them. Counting UTF-16 units instead would let 60 through.
    const QString longName = QString::fromUtf8("\xf0\x9f\x90\xb1").repeated(100);
    const QString cut = ProjectManager::FileNamePart(longName);
    EXPECT_LE(cut.toUtf8().size(), 120);
    EXPECT_EQ(cut, QString::fromUtf8("\xf0\x9f\x90\xb1").repeated(30)) << "cut on whole characters";
}

// A damaged page among good ones: the good pages open, the damaged one keeps its place in the
// project record and its file, and a save never drops it.
TEST_F(StoreProjectTest, ADamagedPageAmongGoodOnesStaysInTheProject)
{
    const auto project = Create(Type::LONG);
    const QString pages = projects->ActiveProjectPath() + "/Pages/";
    std::vector<QUuid> ids;
    for (int i = 0; i < 4; ++i) {
        auto page = std::make_shared<Serialization::PageData>();
        page->id = QUuid::createUuid();
        page->pageNumber = i + 1;
        projects->AddPage(page, -1);
        ids.push_back(page->id);
    }
    ASSERT_TRUE(projects->SaveActiveProject());
    const QString damaged = pages + ids[1].toString(QUuid::WithoutBraces) + ".vexo";
    QByteArray bytes = Bytes(damaged);
    // Half of a real page file, so the start looks right and the damage shows further on.
    bytes.truncate(bytes.size() / 2);
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A readable page file that holds another page is no better than a damaged one.
    ASSERT_TRUE(QFile::remove(pages + ids[3].toString(QUuid::WithoutBraces) + ".vexo"));
    // QFile::copy does not overwrite, hence the removal just before. The file now parses well but
    // carries the id of page 1 under the name of page 4, so loading has to compare the id inside
    // with the one it asked for.
    ASSERT_TRUE(QFile::copy(pages + ids[0].toString(QUuid::WithoutBraces) + ".vexo",
                            pages + ids[3].toString(QUuid::WithoutBraces) + ".vexo"));
    const QByteArray impostor = Bytes(pages + ids[3].toString(QUuid::WithoutBraces) + ".vexo");

    // The second round repeats the load on what the first round saved. A save that dropped or
    // rewrote an unreadable page would pass the first load and fail the next.
    for (int round = 0; round < 2; ++round) {
        LogCapture log;
        const Result r = projects->LoadPages();
        EXPECT_FALSE(r);
        EXPECT_EQ(r.key, "ER_page_unreadable");
        ASSERT_TRUE(project->pages);
        ASSERT_EQ(project->pages->size(), 2u);
        EXPECT_EQ(project->pages->at(0)->pageNumber, 1);
        EXPECT_EQ(project->pages->at(1)->pageNumber, 3);
        // Positions count from 1 and refer to the id list, not to the loaded pages: ids[1] is
        // reported as 2 and ids[3] as 4, although two pages were loaded.
        ASSERT_EQ(projects->UnreadablePages().size(), 2u);
        EXPECT_EQ(projects->UnreadablePages()[0].position, 2) << "the alert names the page by its place";
        EXPECT_EQ(projects->UnreadablePages()[0].id, ids[1]);
        EXPECT_EQ(projects->UnreadablePages()[1].position, 4);
        EXPECT_TRUE(log.Contains(ids[1].toString(QUuid::WithoutBraces)));

        ASSERT_TRUE(projects->SaveActiveProject());
        // The save weaves the unreadable ids back between the loaded ones: pages 1 and 3 are in
        // memory, 2 and 4 are known by id and position, and the written list again holds four in
        // the old order.
        EXPECT_EQ(*project->pagesId, ids) << "every id keeps its place, round " << round;
        EXPECT_EQ(Bytes(damaged), bytes) << "the damaged file is kept as it is";
        EXPECT_EQ(Bytes(pages + ids[3].toString(QUuid::WithoutBraces) + ".vexo"), impostor);
        ProjectData stored;
        ASSERT_TRUE(SerialisationManager::LoadProject(projects->ActiveProjectPath() + "/project.xml", stored));
        EXPECT_EQ(*stored.pagesId, ids);
    }

    // A page added or removed meanwhile does not push the unreadable ones out.
    projects->RemovePage(project->pages->at(0));
    ASSERT_TRUE(projects->SavePages());
    // Without page 1 the loaded page 3 is the single one left in memory, yet it still lands
    // between the two unreadable ids.
    EXPECT_EQ(*project->pagesId, (std::vector<QUuid>{ids[1], ids[2], ids[3]}));
    projects->CloseActiveProject();
    // The files are as damaged as before; the list is empty because OpenProject clears it, and
    // LoadPages is what fills it.
    ASSERT_TRUE(projects->OpenProject(project));
    EXPECT_TRUE(projects->UnreadablePages().empty()) << "the next project starts with a clean slate";
}

// Deleting the project that is open closes it first: nothing written on closing or by a later
// save brings a file back into the cleared folder.
TEST_F(StoreProjectTest, DeletingTheOpenProjectClosesItFirst)
{
    const auto project = Create(Type::SHORT);
    auto page = std::make_shared<Serialization::PageData>();
    page->id = QUuid::createUuid();
    projects->AddPage(page, -1);
    ASSERT_TRUE(projects->SaveActiveProject());
    const QString folder = projects->ActiveProjectPath();
    QStringList heard;
    auto closed = ProjectManager::OnProjectClosed.Subscribe([&](const ProjectData& p) { heard << "closed " + p.id; });
    std::optional<Result> outcome;
    // Closing happens inside this call, before the first step, while the files go during the
    // frames that follow. The order keeps a write on closing from landing in a folder that is
    // being cleared.
    projects->DeleteProject(project->id, [&](Result r) { outcome = r; });
    EXPECT_EQ(heard, QStringList{"closed " + project->id});
    EXPECT_FALSE(projects->IsProjectSelected());
    // Deletion advances as frames are stepped. The cap of 200 turns a deletion that does not
    // finish into a failed ASSERT instead of an endless loop.
    for (int frame = 0; frame < 200 && !outcome; ++frame)
        Step();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(outcome->key, "TO_project_deletion_success");
    // Both calls would write to the project if it still counted as open, so they run before the
    // folder is checked for new files.
    EXPECT_FALSE(projects->SaveActiveProject());
    projects->CloseActiveProject();
    EXPECT_TRUE(Tree(folder).isEmpty()) << Tree(folder).join(", ").toStdString();
    EXPECT_TRUE(projects->AvailableProjects().empty());
}

TEST_F(StoreProjectTest, DeletionClearsOneFilePerStepAndKeepsTheEmptyFolder)
{
    ProjectData project;
    const QString folder = ProjectsDir() + "/abc123";
    QDir().mkpath(folder + "/Pages/deep/deeper");
    QDir().mkpath(folder + "/Exports/Thumbnails");
    const QString outside = DataPath() + "/precious";
    QDir().mkpath(outside);
    QStringList files = {folder + "/project.xml", folder + "/Script.xml", folder + "/Pages/a.vexo",
                         folder + "/Pages/deep/deeper/b.vexo", folder + "/Exports/Thumbnails/a.png", outside + "/keep.txt"};
    for (const QString& file : files) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QFile::link(outside, folder + "/Pages/link"));
    std::optional<Result> outcome;
    // The id is enough: the project was never listed, and its project.xml holds a single letter,
    // so deletion works from the folder and does not need a readable record.
    projects->DeleteProject("abc123", [&](Result r) { outcome = r; });
    EXPECT_FALSE(outcome);
    // Tree marks directories with a trailing slash, and those are left out so that the count
    // follows files.
    const auto fileCount = [&] {
        int n = 0;
        for (const QString& entry : Tree(folder))
            n += entry.endsWith('/') ? 0 : 1;
        return n;
    };
    EXPECT_EQ(fileCount(), 5) << "one file per step";
    Step(2); // 0.03 s
    EXPECT_EQ(fileCount(), 4);
    for (int frame = 0; frame < 200 && !outcome; ++frame)
        Step();
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(outcome->key, "TO_project_deletion_success");
    // The empty folder stays, but without a project.xml it is no longer listed as a project.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(Tree(folder).isEmpty()) << Tree(folder).join(", ").toStdString();
    EXPECT_TRUE(QFileInfo(outside + "/keep.txt").isFile()) << "links are removed, never followed";
    EXPECT_TRUE(projects->AvailableProjects().empty());

    // Cleared so that the value seen next must come from the second call; no Step runs in between.
    outcome.reset();
    projects->DeleteProject("nothere", [&](Result r) { outcome = r; });
    EXPECT_TRUE(outcome) << "a missing project calls back at once";
}

TEST_F(StoreProjectTest, SettingsOfTheOpenProjectAreWrittenAndReported)
{
    QStringList sent;
    // Held in an optional so the hook can be let go before the test ends. It is installed before
    // Create, because the New_Project event is sent while the project is being created.
    std::optional<HookGuard<decltype(ProjectManager::SendAnalytics)>> analytics;
    analytics.emplace(ProjectManager::SendAnalytics, [&](const QString& event, const QString& type) { sent << event + " " + type; });
    const auto project = Create(Type::EXPLORE);
    int formats = 0;
    auto sub = ProjectManager::OnFormatSelected.Subscribe([&] { ++formats; });
    // Of these four setters the format alone raises OnFormatSelected and sends an event, which is
    // why one notification and two analytics entries are expected in total.
    ASSERT_TRUE(projects->SetActiveProjectFormat(Format::WAFFLE));
    ASSERT_TRUE(projects->SetActiveProjectOrientation(false));
    ASSERT_TRUE(projects->SetActiveProjectReadingSense(false));
    ASSERT_TRUE(projects->SetActiveProjectCaseSize(3));
    analytics.reset();
    EXPECT_EQ(formats, 1);
    EXPECT_EQ(sent, (QStringList{"New_Project Explore", "Format_Pick WAFFLE"}));
    EXPECT_FALSE(projects->IsShortProject());
    // No save was asked for: each setter writes project.xml itself, so the four values can be read
    // back at once.
    ProjectData stored;
    ASSERT_TRUE(SerialisationManager::LoadProject(projects->ActiveProjectPath() + "/project.xml", stored));
    EXPECT_EQ(stored.format, Format::WAFFLE);
    EXPECT_FALSE(stored.isOrientationVertical);
    EXPECT_FALSE(stored.isReadingLeftToRigth);
    EXPECT_EQ(stored.caseSize, 3);
    projects->CloseActiveProject();
    EXPECT_FALSE(projects->SetActiveProjectFormat(Format::MEME)) << "no open project: nothing written";
}

TEST_F(StoreProjectTest, UsageEventsGoToTheLocalAnalyticsLog)
{
    // The log outlives a single test, so it is removed first; otherwise earlier events would be in
    // the comparison. No hook is installed here, so the events take their normal way to the file.
    QFile::remove(Platform::Analytics::LogPath());
    Create(Type::FREE);
    ASSERT_TRUE(projects->SetActiveProjectFormat(Format::PORTRAIT));
    QFile log(Platform::Analytics::LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << "no analytics log at " << log.fileName().toStdString();
    QStringList events;
    // The log holds one JSON object per line. The newline after the last one makes split return an
    // empty piece at the end, which is skipped.
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        events << o["event"].toString() + " " + o["entries"].toObject()["Type"].toString();
    }
    EXPECT_EQ(events, (QStringList{"New_Project Free", "Format_Pick PORTRAIT"}));
}
