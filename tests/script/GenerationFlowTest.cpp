/*
 * Runs the page generator with real user and project managers on a test data directory and checks
 * the order of its work through one shared log. The hooks set in SetUp write a word to the log in
 * place of the scene's work. The thumbnail hook also keeps the action it is given, which splits a
 * generation in two: OnClick runs up to the thumbnails, and the test then calls pendingDone for
 * the rest. Open has to come first, since the generator works on the active project and its
 * script.
 */
#include "script/PageGenerator.h"

#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/UserData.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace VEXO::Testing {
namespace {

using Scripting::PageGenerator;
using Serialization::ProjectData;
using Serialization::Script::FrameScript;
using Serialization::Script::PageScript;
using Serialization::Script::ScriptData;
using Format = ProjectData::Format;
using Type = ProjectData::ProjectType;

// A profile with one open project of the given type and format, and a generator whose scene
// hooks record what it asks.
class GenerationFlowTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        QDir().mkpath(DataPath() + QStringLiteral("/VEXOProjects/Users"));
        users = std::make_unique<Navigation::UserManager>(false);
        projects = std::make_unique<Navigation::ProjectManager>(false);
        projects->Start();
        users->Start();
        Serialization::UserData user;
        user.name = QStringLiteral("Tester");
        user.iconPath = QStringLiteral("");
        users->NewUser(user);
        users->SelectUser(user);
        PageGenerator::Hooks hooks;
        hooks.exportThumbnails = [this](const PageGenerator::Pages& pages, PageGenerator::Action done) {
            log << QStringLiteral("thumbnails %1").arg(pages.size());
            // Kept and not run, so the test can look at the pages and the log while the thumbnails
            // are still outstanding.
            pendingDone = std::move(done);
        };
        // Runs the work at once, so the first half is finished when OnClick returns. An empty
        // action must not be called, hence the check.
        hooks.loadingOverlay = [this](bool show, PageGenerator::Action work) {
            log << (show ? QStringLiteral("overlay on") : QStringLiteral("overlay off"));
            if (work)
                work();
        };
        hooks.refreshEditor = [this] { log << QStringLiteral("refresh"); };
        hooks.selectPage = [this](std::shared_ptr<Serialization::PageData>) { log << QStringLiteral("select"); };
        hooks.preCutModal = [this] { log << QStringLiteral("pre-cut"); };
        generator.SetHooks(hooks);
        subscriptions.push_back(generator.callback.Subscribe([this] { log << QStringLiteral("callback"); }));
        subscriptions.push_back(generator.alternativeCallback.Subscribe([this] { log << QStringLiteral("alternative"); }));
    }
    void TearDown() override
    {
        // The listeners write to this object's log, so they go first. The managers follow in
        // reverse order of their creation, before the base class cleans up.
        subscriptions.clear();
        projects.reset();
        users.reset();
        DataDirTest::TearDown();
    }
    // The type is set while the project is still pending, and CreateProject then opens it. The
    // script comes last because it is given to the active project. Each entry of framesPerPage
    // makes one page: {4, 0, 2} gives pages 1 to 3 with 4, 0 and 2 blank frames.
    void Open(Type type, Format format, const std::vector<int>& framesPerPage)
    {
        ASSERT_TRUE(projects->CreateNewProject(QStringLiteral("Flow"), format));
        projects->SetNewProjectType(type);
        ASSERT_TRUE(projects->CreateProject());
        auto script = std::make_shared<ScriptData>();
        // The storyboard starts out without a value, so an empty list has to be put in before
        // pages can be added. The frame lists below need the same, and so a page with 0 frames has
        // an empty list, not a missing one.
        script->storyboard.emplace();
        for (std::size_t i = 0; i < framesPerPage.size(); ++i) {
            auto ps = std::make_shared<PageScript>();
            ps->number = int(i) + 1;
            ps->frameScripts.emplace();
            for (int f = 0; f < framesPerPage[i]; ++f)
                ps->frameScripts->push_back(std::make_shared<FrameScript>());
            script->storyboard->push_back(ps);
        }
        projects->SetActiveScript(script);
    }

    std::unique_ptr<Navigation::UserManager> users;
    std::unique_ptr<Navigation::ProjectManager> projects;
    PageGenerator generator;
    std::vector<Subscription> subscriptions;
    PageGenerator::Action pendingDone;
    QStringList log;
};

// Generating a project's pages: behind the overlay, thumbnails first, then the save and the
// way on, which depends on the project's kind and its page count.
TEST_F(GenerationFlowTest, OnClickGeneratesSavesAndLeadsOn)
{
    struct Case {
        Type type;
        Format format;
        std::vector<int> script;
        std::size_t pages;
        QStringList after; // what follows the thumbnails
    };
    // The script's pages don't always map one to one: {2, 2} as a comic strip and {2, 3} as an
    // infinite scroller each end as one page, while the BD_STRIP keeps all three, the one without
    // frames included. In these cases a single page leads to the alternative callback and several
    // to the plain one. WAFFLE also selects a page, and EXPLORE asks for the pre-cut on top.
    const Case cases[] = {
        {Type::SHORT, Format::COMIC_STRIP, {2, 2}, 1, {"overlay off", "refresh", "alternative"}},
        {Type::LONG, Format::INFINITE_SCROLLER, {2, 3}, 1, {"overlay off", "refresh", "alternative"}},
        {Type::LONG, Format::BD_STRIP, {4, 0, 2}, 3, {"overlay off", "refresh", "callback"}},
        {Type::FREE, Format::WAFFLE, {5}, 1, {"overlay off", "refresh", "select", "alternative"}},
        {Type::EXPLORE, Format::WAFFLE, {5}, 1, {"overlay off", "refresh", "select", "alternative", "pre-cut"}},
    };
    for (const Case& c : cases) {
        // Adds the type and format to each failure inside this round.
        SCOPED_TRACE(::testing::Message() << int(c.type) << " " << int(c.format));
        log.clear();
        Open(c.type, c.format, c.script);
        generator.OnClick();
        const auto project = projects->ActiveProject();
        ASSERT_TRUE(project->pages);
        EXPECT_EQ(project->pages->size(), c.pages);
        // Just these two entries: the overlay must stay on and nothing may follow until the
        // thumbnails are done.
        EXPECT_EQ(log, (QStringList{"overlay on", QStringLiteral("thumbnails %1").arg(c.pages)}));
        ASSERT_TRUE(pendingDone);
        log.clear();
        pendingDone();
        // Emptied so that the next round can't pass on an old action, and so that the last check
        // of the test means something.
        pendingDone = nullptr;
        EXPECT_EQ(log, c.after);
        // The pages reached disk with the project.
        for (const auto& page : *project->pages)
            EXPECT_TRUE(QFile::exists(projects->ActiveProjectPath() + QStringLiteral("/Pages/") +
                                      page->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo")));
        // Makes room for the next round's project and, after the last one, leaves none open for
        // the final check.
        projects->CloseActiveProject();
    }
    // Without an open project nothing happens.
    log.clear();
    generator.OnClick();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(pendingDone);
}

} // namespace
} // namespace VEXO::Testing
