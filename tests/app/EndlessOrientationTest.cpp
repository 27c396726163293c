/*
 * Walks project creation by clicks, once per scroll direction, and checks that the first page is
 * split the way that was chosen. SetUp leaves the scene with a profile chosen and no overlay,
 * NextUntil moves between the creation steps, and the test makes its choices at the stops. The
 * direction is checked twice: as a flag on the active project, then in the root of the page graph
 * the editor shows.
 */
#include "app/RunningScene.h"
#include "app/SceneOne.h"
#include "app/SceneZero.h"
#include "app/UserDriver.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/graph/PageGraph.h"
#include "layout/graph/SplitNode.h"
#include "navigation/StateManager.h"

#include <QSlider>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Testing;
using Editor::Disposition::PageEditor;
using HandleType = Editor::Disposition::Handle::HandleType;
using Format = Serialization::ProjectData::Format;
using FlowStep = Navigation::StateManager::ProjectCreationStep;

namespace {

// A long project on the endless format, walked through the running scene by clicks: the way
// its strip grows is the scroll direction chosen on the composition step.
class EndlessOrientationTest : public RunningScene, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        RunningScene::SetUp();
        ASSERT_TRUE(StartScene(GameManager::Language::ENGLISH, QStringLiteral("CP_open_editor")));
        ASSERT_TRUE(ChooseProfile());
        ASSERT_TRUE(WaitForOverlay());
    }
    static FlowStep Current() { return Navigation::StateManager::Instance()->CurrentAnnouncedStep(); }
    void NextUntil(FlowStep step)
    {
        // Clicks nothing when the step is already current and gives up after six clicks, so a step
        // that is not reached fails at the check below instead of looping.
        for (int i = 0; i < 6 && Current() != step; ++i)
            ASSERT_TRUE(driver->ClickObject(QStringLiteral("FooterNext")));
        ASSERT_EQ(Current(), step);
    }

};

TEST_P(EndlessOrientationTest, TheNewEndlessPageGrowsTheChosenWay)
{
    const bool vertical = GetParam();
    auto* projects = Navigation::ProjectManager::Instance();
    // Created with format NONE, since the format is picked by click on the ANY_FORMAT step.
    ASSERT_TRUE(projects->CreateNewProject(QStringLiteral("Scroll"), Format::NONE));
    projects->SetNewProjectType(Serialization::ProjectData::ProjectType::LONG);
    ASSERT_TRUE(projects->CreateProject());
    NextUntil(FlowStep::ANY_FORMAT);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatItem_INFINITE_SCROLLER")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("FormatDialogChoose")));
    NextUntil(FlowStep::COMPOSING);
    if (!vertical) // the strip scrolls down unless told otherwise
        ASSERT_TRUE(driver->ClickObject(QStringLiteral("ScrollHorizontal")));
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("CaseSizeConfirm")));
    // Read before the editor opens: a wrong flag fails here, a wrongly built page only further
    // down.
    ASSERT_EQ(projects->ActiveProject()->isOrientationVertical, vertical);
    NextUntil(FlowStep::VALIDATION);
    ASSERT_TRUE(driver->ClickObject(QStringLiteral("ValidationOpenEditor")));
    ASSERT_TRUE(UserDriver::WaitFor([] {
        return PageEditor::Instance()->CurrentState() == PageEditor::EditorState::PAGE
               && !Utilities::LoadingManager::Instance()->BlocksInput();
    }));
    ASSERT_EQ(PageEditor::Instance()->CurrentStyle(), PageEditor::EditorStyle::INFINITE_PAGE);

    const auto page = PageEditor::Instance()->CurrentPage();
    ASSERT_TRUE(page && page->graph);
    // The cast gives null for a root that is not a split, and the next line stops on that before
    // the root is read.
    auto* root = dynamic_cast<Editor::Graph::SplitNode*>(page->graph->root);
    ASSERT_NE(root, nullptr);
    const HandleType along = vertical ? HandleType::VERTICAL : HandleType::HORIZONTAL;
    EXPECT_EQ(root->splitType, along) << (vertical ? "stacked" : "side by side");
    EXPECT_EQ(root->orientation, along);
}

// The lambda ends the two test names in /Vertical and /Horizontal instead of /0 and /1.
INSTANTIATE_TEST_SUITE_P(ScrollDirection, EndlessOrientationTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Vertical" : "Horizontal");
                         });

} // namespace
