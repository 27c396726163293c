/*
 * Builds the surroundings that the project screens need and takes them down again after each test.
 * SetUp creates the managers in order of dependency, then the overlay and toasts on `root`, then a
 * selected profile; TearDown clears the static hooks, destroys the widgets and only then the
 * managers. The hooks on ProjectManager and LeaveProject outlive a test, so whatever is installed
 * there must be cleared. Helpers make stored projects, drive the event loop and frame clock, and
 * read back the newest toast.
 */
#pragma once

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "navigation/LeaveProject.h"
#include "navigation/ProjectStepMachine.h"
#include "navigation/StateManager.h"
#include "platform/ScriptedFilePicker.h"
#include "ui/LoadingManager.h"
#include "ui/Toast.h"
#include "ui/ToastManager.h"
#include "ui/UiTestFixture.h"

#include <QTest>

#include <memory>

namespace VEXO::Testing {

// A 1366 x 768 screen with the stores, the step machine, the overlay, the toasts, the language
// tables, a scripted picture picker and a profile. Screens under test go on `root`.
class ProjectScreenTest : public UiTest {
protected:
    using ProjectData = Serialization::ProjectData;
    using Format = ProjectData::Format;
    using Type = ProjectData::ProjectType;
    using FlowStep = Navigation::StateManager::ProjectCreationStep;
    using Tab = Navigation::StateManager::NavBarTabState;

    void SetUp() override
    {
        UiTest::SetUp();
        // Log output is dropped during the test; the earlier sink is kept so that TearDown can put
        // it back.
        previousSink_ = Log::SetSink([](Log::Level, const QString&) {});
        game = std::make_unique<GameManager>(&localization);
        SetLanguage(GameManager::Language::ENGLISH);
        users = std::make_unique<Navigation::UserManager>();
        projects = std::make_unique<Navigation::ProjectManager>();
        steps = std::make_unique<Navigation::StateManager>();
        // Takes the steps and the projects by reference, so it is created after both and reset
        // before them in TearDown.
        machine = std::make_unique<Navigation::ProjectStepMachine>(*steps, *projects);
        picker = std::make_unique<Platform::ScriptedFilePicker>();
        overlay = new Utilities::LoadingManager(root.get());
        // A constant replaces the random source, so the overlay behaves the same on every run.
        overlay->SetRandomSource([] { return 0.0; });
        toasts = new Utilities::ToastManager(root.get());
        // The hook is static and captures this fixture, so TearDown must clear it before the
        // overlay goes.
        Navigation::ProjectManager::LoadingOverlay = [this](bool shown, std::function<void()> work) {
            overlay->SetLoadingStatus(shown, std::move(work));
        };
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        user.iconPath = QStringLiteral("");
        ASSERT_TRUE(users->NewUser(user));
        users->SelectUser(user);
        // Tabs are only stored while someone listens, as the chrome's tab buttons do.
        tabs = Navigation::StateManager::OnTabChanged.Subscribe([](Tab) {});
    }
    void TearDown() override
    {
        // Cleared first, because a test's saver usually captures local variables that are already
        // gone by now.
        Navigation::LeaveProject::SetSaver({});
        Navigation::ProjectManager::LoadingOverlay = {};
        tabs.Reset();
        // Widgets go before the managers they use, and deferred deletions are flushed while those
        // managers still exist.
        root.reset();
        FlushDeletes();
        picker.reset();
        machine.reset();
        steps.reset();
        projects.reset();
        users.reset();
        game.reset();
        Log::SetSink(previousSink_);
        UiTest::TearDown();
    }

    void SetLanguage(GameManager::Language language)
    {
        game->SetLanguage(language);
        // Lets frames and queued events run, so texts that follow the language are up to date when
        // the call returns.
        Step(2);
        QCoreApplication::processEvents();
    }
    // A project of `type` and `format` written by the store, closed again, and the list rebuilt.
    std::shared_ptr<ProjectData> MakeProject(const QString& name, Type type, Format format = Format::NONE)
    {
        EXPECT_TRUE(projects->CreateNewProject(name, format));
        // The type is set while the project is still temporary, so that CreateProject writes it
        // into the record.
        projects->TemporaryProject()->projectType = type;
        EXPECT_TRUE(projects->CreateProject());
        // Read before closing, since there is no active project afterwards. The id then finds the
        // record in the rebuilt list, and that listed record is what the caller gets.
        const QString id = projects->ActiveProject()->id;
        projects->CloseActiveProject();
        projects->UpdateAvailableProjects();
        for (const auto& p : projects->AvailableProjects())
            if (p->id == id)
                return p;
        return nullptr;
    }
    // Runs the event loop and the frame clock until `done`, at most `frames` rounds.
    static bool Until(const std::function<bool()>& done, int frames = 400)
    {
        // The condition is tested before each round and once more after the last, so it must be
        // cheap and free of side effects. False means that the rounds ran out, and callers have to
        // check it.
        for (int i = 0; i < frames && !done(); ++i) {
            QCoreApplication::processEvents();
            Step();
        }
        return done();
    }
    static void Click(QWidget* widget)
    {
        // A fatal failure in this helper only leaves the helper: the test is marked failed but
        // continues after the call.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    QString LastToast() const
    {
        // The newest toast is at the back. An empty string stands for no toast at all, so tests
        // can wait for a text to appear.
        const auto& queue = toasts->DisplayedToastQueue();
        return queue.empty() || !queue.back() ? QString() : queue.back()->Content();
    }
    static QString Text(const char* key) { return GameManager::GetSafeTextForKey(QLatin1String(key)); }
    QString ProjectFolder(const QString& id) const { return projects->ProjectsPath() + QLatin1Char('/') + id; }

    // Declared first and so destroyed last, because the game object receives its address.
    Utilities::LocalizationManager localization;
    std::unique_ptr<GameManager> game;
    std::unique_ptr<Navigation::UserManager> users;
    std::unique_ptr<Navigation::ProjectManager> projects;
    std::unique_ptr<Navigation::StateManager> steps;
    std::unique_ptr<Navigation::ProjectStepMachine> machine;
    std::unique_ptr<Platform::ScriptedFilePicker> picker;
    // These two belong to `root` and dangle once TearDown has reset it.
    Utilities::LoadingManager* overlay = nullptr;
    Utilities::ToastManager* toasts = nullptr;
    Subscription tabs;

private:
    Log::Sink previousSink_;
};

} // namespace VEXO::Testing
