/*
 * Builds the world that the creation-flow tests run in and offers helpers to drive it. SetUp
 * creates the stores, then the step machine that works on two of them, then the widgets on the
 * root, and ends with a selected user, since a project is made for a profile. Tests open a project
 * with NewProject, run frames with Until or OpenModal, and compare the project in memory with the
 * copy that Stored reads from disk. TearDown takes everything down in the opposite direction,
 * widgets first.
 */
#pragma once

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "navigation/ProjectStepMachine.h"
#include "navigation/StateManager.h"
#include "navigation/titlebar/ActiveProjectDisplay.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/Modal.h"
#include "ui/ToastManager.h"
#include "ui/UiTestFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace VEXO::Testing {

// A 1366 x 768 screen with the stores, the step machine, the overlay, the toasts and the
// language tables, and a profile with no project yet. Screens under test go on `root`.
class CreationScreenTest : public UiTest {
protected:
    using ProjectData = Serialization::ProjectData;
    using Format = ProjectData::Format;
    using Type = ProjectData::ProjectType;
    using FlowStep = Navigation::StateManager::ProjectCreationStep;

    void SetUp() override
    {
        UiTest::SetUp();
        // Log output is swallowed during a test. The sink that was there before is kept, because
        // it is shared by the whole process and TearDown has to put it back.
        previousSink_ = Log::SetSink([](Log::Level, const QString&) {});
        game = std::make_unique<GameManager>(&localization);
        SetLanguage(GameManager::Language::ENGLISH);
        users = std::make_unique<Navigation::UserManager>();
        projects = std::make_unique<Navigation::ProjectManager>();
        steps = std::make_unique<Navigation::StateManager>();
        machine = std::make_unique<Navigation::ProjectStepMachine>(*steps, *projects);
        // An opened project shows its tab, under which the creation pages live.
        display = std::make_unique<Navigation::ActiveProjectDisplay>();
        overlay = new Utilities::LoadingManager(root.get());
        // A constant in place of a random number makes whatever the overlay draws from it the same
        // in each run.
        overlay->SetRandomSource([] { return 0.0; });
        toasts = new Utilities::ToastManager(root.get());
        Serialization::UserData user;
        user.name = QStringLiteral("Ana");
        user.iconPath = QStringLiteral("");
        ASSERT_TRUE(users->NewUser(user));
        users->SelectUser(user);
        root->show();
    }
    void TearDown() override
    {
        // The widgets go first, and the deletes they left queued are flushed, while the managers
        // they may still refer to exist. The managers then go in the reverse order of their
        // creation, so the machine is gone before the steps and projects it was given.
        root.reset();
        FlushDeletes();
        display.reset();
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
        // Two frames let the widgets take up the new texts before a test reads or shoots them.
        game->SetLanguage(language);
        Step(2);
    }
    // A new project of `type` opened on its flow's first step.
    std::shared_ptr<ProjectData> NewProject(Type type, const QString& name = QStringLiteral("Comic"))
    {
        // EXPECT and not ASSERT: the ASSERT macros return without a value, so they do not compile
        // in a method that returns one. A failure here is recorded and the method carries on.
        EXPECT_TRUE(projects->CreateNewProject(name, Format::NONE));
        Result r;
        switch (type) {
        case Type::SHORT: r = projects->NewShortProject(); break;
        case Type::LONG: r = projects->NewLongProject(); break;
        case Type::FREE: r = projects->NewFreeProject(); break;
        case Type::DISCOVER: r = projects->NewDiscoverProject(); break;
        case Type::EXPLORE: r = projects->NewExploreProject(); break;
        case Type::NONE: break;
        }
        EXPECT_TRUE(r) << r.detail.toStdString();
        return projects->ActiveProject();
    }
    // The open project as "project.xml" holds it.
    ProjectData Stored() const
    {
        // Reading the file again, and not the active project in memory, is what lets a test tell a
        // saved value from one that was only set.
        ProjectData stored;
        const Result r = Serialization::SerialisationManager::LoadProject(
            projects->ActiveProjectPath() + QStringLiteral("/project.xml"), stored);
        EXPECT_TRUE(r) << r.detail.toStdString();
        return stored;
    }
    FlowStep CurrentStep() const { return steps->CurrentAnnouncedStep(); }
    // Runs frames until `done`, at most `frames`.
    static bool Until(const std::function<bool()>& done, int frames = 200)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is asked once more for the return value: with 200 frames and a condition that stays
        // false it runs 201 times, so it must bear being repeated.
        for (int i = 0; i < frames && !done(); ++i) {
            QCoreApplication::processEvents();
            Step();
        }
        return done();
    }
    // The content of the open centre modal, once it has slid in.
    template <class T>
    T* OpenModal()
    {
        Utilities::Modal* host = modals->modal();
        // The host is fetched again on each poll, as the modal may appear or be replaced while
        // frames run. The result is null when no modal opens in time, and also when its content is
        // not a T.
        if (!Until([&] { return host = modals->modal(), host && host->GetState() == Utilities::Modal::State::Open; }))
            return nullptr;
        return qobject_cast<T*>(host->Content());
    }
    bool ModalClosed()
    {
        // Having no modal at all counts as closed, so this also holds when none was ever shown.
        return Until([&] { return !modals->modal() || modals->modal()->GetState() == Utilities::Modal::State::Closed; });
    }
    // Where screenshots go: $VEXO_SCREENSHOT_DIR, else a folder that lives with the test.
    QString ShotPath(const QString& name)
    {
        const QByteArray dir = qgetenv("VEXO_SCREENSHOT_DIR");
        // An unset and an empty variable both select the temporary folder, which is deleted with
        // the fixture. Set the variable to keep the pictures.
        const QString folder = dir.isEmpty() ? shots_.path() : QString::fromLocal8Bit(dir);
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name + QStringLiteral(".png");
    }
    void Shoot(const QString& name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(root->grab().save(ShotPath(name))) << name.toStdString();
    }

    // Declared before the game manager, which is given its address, so it is built earlier and
    // destroyed later.
    Utilities::LocalizationManager localization;
    std::unique_ptr<GameManager> game;
    std::unique_ptr<Navigation::UserManager> users;
    std::unique_ptr<Navigation::ProjectManager> projects;
    std::unique_ptr<Navigation::StateManager> steps;
    std::unique_ptr<Navigation::ProjectStepMachine> machine;
    std::unique_ptr<Navigation::ActiveProjectDisplay> display;
    // Not owned here: both are created on the root and go away with it in TearDown.
    Utilities::LoadingManager* overlay = nullptr;
    Utilities::ToastManager* toasts = nullptr;

private:
    Log::Sink previousSink_;
    QTemporaryDir shots_;
};

} // namespace VEXO::Testing
