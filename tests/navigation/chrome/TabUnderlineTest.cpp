#include "navigation/StateManager.h"
#include "navigation/chrome/NavBarButton.h"
#include "support/TempDataDir.h"

#include <QTest>

#include <memory>

using namespace VEXO;
using namespace VEXO::Navigation;
using Tab = StateManager::NavBarTabState;

namespace {

class TabUnderlineTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        machine = std::make_unique<StateManager>();
    }
    void TearDown() override
    {
        machine.reset();
        DataDirTest::TearDown();
    }
    std::unique_ptr<StateManager> machine;
};

// Top tabs of several widths (the chrome's are 190): the inactive ones show no underline at
// all, the active one its full width, and a tab being chosen shows its underline growing.
TEST_F(TabUnderlineTest, InactiveTopTabsShowNoUnderlineAtAnyWidth)
{
    for (int width : {106, 170, 190, 260, 350}) {
        QWidget bar;
        bar.resize(2 * width, 72);
        NavBarButton projects(Tab::OPEN_PROJECT, ChromeIcon::Projects, QStringLiteral("GE_tab_projects"), &bar);
        NavBarButton create(Tab::CREATE_PROJECT, ChromeIcon::Create, QStringLiteral("GE_tab_create"), &bar);
        projects.setGeometry(0, 0, width, 72);
        create.setGeometry(width, 0, width, 72);
        bar.show();
        EXPECT_TRUE(projects.Bar()->isVisible()) << width;
        EXPECT_FALSE(create.Bar()->isVisible()) << width << ": a stub under an inactive tab";

        QTest::mouseClick(&create, Qt::LeftButton);
        Step(8); // past half way: wide enough to show even on the narrowest tab
        EXPECT_TRUE(create.Bar()->isVisible()) << width << ": the chosen underline grows in sight";
        EXPECT_LT(create.Bar()->width(), width) << width;
        Step(20);
        EXPECT_EQ(create.Bar()->geometry(), QRect(0, 68, width, 4)) << width;
        EXPECT_TRUE(create.Bar()->isVisible()) << width;
        EXPECT_FALSE(projects.Bar()->isVisible()) << width;

        // A disabled tab shows none; enabled again it shows the one its state calls for.
        create.setEnabled(false);
        EXPECT_FALSE(create.Bar()->isVisible()) << width;
        create.setEnabled(true);
        EXPECT_TRUE(create.Bar()->isVisible()) << width;
        QTest::mouseClick(&projects, Qt::LeftButton);
        Step(20);
    }
}

} // namespace
