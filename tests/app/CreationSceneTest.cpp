/*
 * Runs the application with English text and takes four kinds of project from creation to the page
 * editor through clicks. Each test makes its project directly in the project manager, then answers
 * the pages that follow by object name and ends a walk in OpenEditor. Two sources are checked
 * along the way: the step the state manager announces and the "project.xml" read back from disk,
 * so a choice that only reached the screen fails. The managers are singletons shared by all the
 * helpers, and the helpers act on whichever project is active, so one must have been created
 * before they are called.
 */
#include "app/RunningScene.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "navigation/StateManager.h"
#include "navigation/creation/PreCutPicker.h"
#include "navigation/titlebar/ProjectBar.h"
#include "ui/ModalManager.h"

#include <QDir>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using ProjectData = Serialization::ProjectData;
using Format = ProjectData::Format;
using Type = ProjectData::ProjectType;
using FlowStep = Navigation::StateManager::ProjectCreationStep;
using Tab = Navigation::StateManager::NavBarTabState;

namespace {

// The running scene 1 with a profile: each project type walked through its creation pages by
// clicks on the canvas, into the page editor.
class CreationSceneTest : public RunningScene {
protected:
    // The base SetUp runs first, then scene, profile and overlay in that order. A fatal failure
    // here makes gtest skip the test body.
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("CP_open_editor")));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(WaitForOverlay());
    }
    static Navigation::ProjectManager* Projects() { return Navigation::ProjectManager::Instance(); }
    static Navigation::StateManager* Machine() { return Navigation::StateManager::Instance(); }
    static FlowStep Current() { return Machine()->CurrentAnnouncedStep(); }
    // The project as its "project.xml" holds it.
    static ProjectData Stored()
    {
        // Read from disk on each call, so it shows what was saved and not what is in memory. A
        // function that returns a value cannot use ASSERT, so a failed load is reported and the
        // data is returned as it stands.
        ProjectData stored;
        EXPECT_TRUE(Serialization::SerialisationManager::LoadProject(Projects()->ActiveProjectPath() + QStringLiteral("/project.xml"), stored));
        return stored;
    }
    // The project-type screen is the project list's; here the store makes the project.
    void NewProject(Type type, const QString& name)
    {
        // The project starts with no format, and its type is set before CreateProject, since the
        // type decides which pages the tests then meet.
        ASSERT_TRUE(Projects()->CreateNewProject(name, Format::NONE));
        Projects()->SetNewProjectType(type);
        ASSERT_TRUE(Projects()->CreateProject());
    }
    void ChooseFormat(Format format)
    {
        // Indexed by the enum's value, so the order must match Format: COMIC_STRIP has to be 2 to
        // click "FormatItem_COMIC_STRIP". A new format needs its name here at the same position.
        const char* names[] = {"NONE", "MEME", "COMIC_STRIP", "YON_KOMA", "INFINITE_SCROLLER", "BD_STRIP", "WAFFLE",
                               "PORTRAIT_STRIP", "FREE", "PORTRAIT"};
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatItem_") + QLatin1String(names[int(format)])));
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatDialogChoose")));
        EXPECT_EQ(Stored().format, format);
    }
    // Walks the later steps' placeholders with the footer.
    void NextUntil(FlowStep step)
    {
        // Clicks at most six times, so a walk that never reaches the step fails below instead of
        // looping. If the step is already current, nothing is clicked.
        for (int i = 0; i < 6 && Current() != step; ++i)
            ASSERT_TRUE(driver->ClickObject(QStringLiteral("FooterNext")));
        ASSERT_EQ(Current(), step);
    }
    void OpenEditor()
    {
        // The walk must already stand on validation; this helper does not click its way there.
        ASSERT_EQ(Current(), FlowStep::VALIDATION);
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ValidationOpenEditor")));
        ASSERT_TRUE(UserDriver::WaitFor([] {
            // Being in the PAGE state is not enough: while the loading manager still blocks input,
            // a test's next click could be lost.
            return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE
                   && !Utilities::LoadingManager::Instance()->BlocksInput();
        }));
        EXPECT_EQ(Current(), FlowStep::EDITION_PAGE);
        const ProjectData stored = Stored();
        ASSERT_TRUE(stored.pagesId && stored.pagesId->size() == 1u) << "the new page is saved";
        // The page's file is named after its id without braces, so the id in the project file and
        // the name on disk must agree.
        EXPECT_TRUE(QFile::exists(Projects()->ActiveProjectPath() + QStringLiteral("/Pages/")
                                  + stored.pagesId->front().toString(QUuid::WithoutBraces) + QStringLiteral(".vexo")));
        // The step is stored as a plain number, so renumbering the enum would change what saved
        // projects mean.
        EXPECT_EQ(Stored().creationStepState, int(FlowStep::EDITION_PAGE));
    }

};

TEST_F(CreationSceneTest, ShortAndDiscoverProjectsChooseAShortFormatAndOpenTheirPage)
{
    // The name holds an ampersand, which XML has to escape, and a colon, which Windows does not
    // allow in file names.
    NewProject(Type::SHORT, QStringLiteral("Tom & Jerry : 2"));
    ASSERT_TRUE(driver->WaitFor(QStringLiteral("FormatStep_SHORT_FORMAT")));
    ChooseFormat(Format::COMIC_STRIP);
    NextUntil(FlowStep::VALIDATION);
    OpenEditor();
    EXPECT_EQ(PageEditor::Instance()->CurrentStyle(), PageEditor::EditorStyle::SINGLE_PAGE);
    // The first project is closed so that the helpers, which follow the active project, read the
    // second one from here on.
    Projects()->CloseActiveProject();

    NewProject(Type::DISCOVER, QStringLiteral("Discover"));
    ChooseFormat(Format::MEME);
    // No footer click in between: choosing the format must lead straight to validation, or
    // OpenEditor fails at once.
    OpenEditor();
}

TEST_F(CreationSceneTest, ExploreProjectComposesItsGridAndCutsItsPage)
{
    NewProject(Type::EXPLORE, QStringLiteral("Explore"));
    ChooseFormat(Format::WAFFLE);
    ASSERT_EQ(Current(), FlowStep::COMPOSING);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("OrientationLandscape")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("OrientationConfirm")));
    EXPECT_FALSE(Stored().isOrientationVertical);
    OpenEditor();
    // The pre-cut dialog follows once the page is open.
    ASSERT_TRUE(UserDriver::WaitFor([] {
        auto* modal = Utilities::ModalManager::currentModal();
        // Both the content and the Open state are checked, so a picker that is not yet Open does
        // not count as ready for the clicks below.
        return modal && qobject_cast<Utilities::PreCutPicker*>(modal->Content()) && modal->GetState() == Utilities::Modal::State::Open;
    }));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PreCutButton4")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("PreCutConfirm")));
    EXPECT_EQ(PageEditor::Instance()->Renderer()->Cases().size(), 4u);
}

TEST_F(CreationSceneTest, LongProjectSetsItsEndlessPanelSize)
{
    NewProject(Type::LONG, QStringLiteral("Long"));
    NextUntil(FlowStep::ANY_FORMAT);
    ChooseFormat(Format::INFINITE_SCROLLER);
    NextUntil(FlowStep::COMPOSING);
    auto* slider = driver->Find<QSlider>(QStringLiteral("CaseSizeSlider"));
    ASSERT_NE(slider, nullptr);
    // QSlider keeps a set value within its range, so 1000 need not be what it holds; the stored
    // size is expected to be 777.
    slider->setValue(1000);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("CaseSizeConfirm")));
    EXPECT_EQ(Stored().caseSize, 777);
    OpenEditor();
    EXPECT_EQ(PageEditor::Instance()->CurrentStyle(), PageEditor::EditorStyle::INFINITE_PAGE);
}

TEST_F(CreationSceneTest, FreeProjectTypesItsRatioAndRenamesItselfInTheTitleBar)
{
    NewProject(Type::FREE, QStringLiteral("Free"));
    ASSERT_TRUE(driver->Fill(QStringLiteral("RatioWidthField"), QStringLiteral("1920")));
    ASSERT_TRUE(driver->Fill(QStringLiteral("RatioHeightField"), QStringLiteral("1080")));
    // 1920 and 1080 share the divisor 120, which reduces them to 16 and 9.
    EXPECT_EQ(driver->Find<QLabel>(QStringLiteral("RatioWidthLabel"))->text(), QStringLiteral("16"));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("FreeModeConfirm")));
    // The ratio is height over width: 1080 / 1920 = 0.5625.
    EXPECT_FLOAT_EQ(Stored().caseRatio, 0.5625f);

    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ProjectTitlePlaceholder")));
    // Selects the present name, so that the typed text replaces it instead of being added to it.
    QTest::keyClick(one->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    driver->Type(QStringLiteral("Le grand voyage"));
    QTest::keyClick(one->windowHandle(), Qt::Key_Return);
    UserDriver::Frames(3);
    EXPECT_EQ(Stored().name, QStringLiteral("Le grand voyage"));
    auto* bar = driver->Root()->findChild<Navigation::ProjectBar*>();
    ASSERT_NE(bar, nullptr);
    // Return must have ended the editing as well as saved the name.
    EXPECT_FALSE(bar->IsEditing());
    EXPECT_EQ(bar->ShownName(), QStringLiteral("Le grand voyage"));
    OpenEditor();
}

} // namespace
