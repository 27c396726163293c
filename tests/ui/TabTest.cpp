/*
 * Checks the tab row, its panels and the carousel against the frame clock, at 64 frames per
 * second. A click or DisplayTab changes the active tab of a FormatModal, and its tabs and panels
 * follow. The underlines of all rows are moved by one shared UnderlineAnimator, which drops a move
 * once it arrives. The carousel has a slide of its own, towards the item added last.
 */
#include "UiTestFixture.h"

#include "ui/FormatModal.h"
#include "ui/FormatPanel.h"
#include "ui/FormatTab.h"
#include "ui/HorizontalCollection.h"
#include "ui/UnderlineAnimator.h"

#include <QTest>

namespace VEXO::UI {

using Tabs = FormatModal::Tabs;

// Lays three tabs of 400 px side by side in one modal, in the order OVERVIEW, RULES, EXEMPLES, so
// `tabs[1]` is RULES.
class TabTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        modal = new FormatModal(root.get());
        modal->setGeometry(0, 0, 1200, 600);
        int x = 0;
        for (Tabs t : {Tabs::OVERVIEW, Tabs::RULES, Tabs::EXEMPLES}) {
            auto* tab = new FormatTab(modal, t, QStringLiteral("tab"), modal);
            tab->setGeometry(x, 0, 400, 60);
            x += 400;
            tabs.push_back(tab);
        }
        // Hidden tabs keep their look on a change, so the root has to be shown before a test
        // switches tabs.
        root->show();
    }
    FormatModal* modal = nullptr;
    std::vector<FormatTab*> tabs;
};

TEST_F(TabTest, UnderlineWidensOverATwoTenthsSmoothStepAndEndsOnItsTarget)
{
    QTest::mouseClick(tabs[1], Qt::LeftButton);
    // From (175, 0)-(-175, 4) to (0, 0)-(0, 4); after k frames the inset is 175 (1 - s(k/64 / 0.2)).
    const struct {
        // At 4 frames 0.0625 / 0.2 = 0.3125, the smooth step gives 0.2319, and 175 * 0.7681 =
        // 134.41. Frame 13, at 0.203 s, is the first one past the end.
        int ticks;
        double inset;
    } table[] = {{0, 175.0}, {4, 134.4116}, {8, 55.3711}, {12, 1.9653}, {13, 0.0}, {20, 0.0}};
    int done = 0;
    for (const auto& row : table) {
        Step(row.ticks - done);
        done = row.ticks;
        EXPECT_NEAR(tabs[1]->BarOffsets().lowerLeft.x(), row.inset, 1e-4) << row.ticks;
        EXPECT_NEAR(tabs[1]->BarOffsets().upperRight.x(), -row.inset, 1e-4) << row.ticks;
        EXPECT_NEAR(tabs[0]->BarOffsets().lowerLeft.x(), 175.0, 1e-9) << "inactive tabs stay shrunk";
    }
    EXPECT_EQ(tabs[1]->BarOffsets(), Tab<Tabs>::ActiveBar) << "exactly on target";
    // The offsets rise from the tab's lower edge, so in a tab 60 px high a bar of height 4 has its
    // top at 56.
    EXPECT_EQ(tabs[1]->bar->geometry(), QRect(0, 56, 400, 4));
    EXPECT_EQ(tabs[1]->label->font().weight(), FontManager::Themed(FontManager::REGULAR).weight());
    EXPECT_EQ(tabs[0]->label->font().weight(), FontManager::Themed(FontManager::LIGHT).weight());
    EXPECT_EQ(UnderlineAnimator::Shared().ActiveCount(), 0u);
}

TEST_F(TabTest, ANewerClickContinuesFromWhereTheUnderlineIs)
{
    QTest::mouseClick(tabs[1], Qt::LeftButton);
    Step(6);
    // The inset is near 95.7 here, well between 0 (active) and 175 (inactive), so a jump to either
    // end would show.
    const double partway = tabs[1]->BarOffsets().lowerLeft.x();
    QTest::mouseClick(tabs[2], Qt::LeftButton); // tab 1 shrinks back from where it is
    EXPECT_DOUBLE_EQ(tabs[1]->BarOffsets().lowerLeft.x(), partway);
    Step(1);
    EXPECT_GT(tabs[1]->BarOffsets().lowerLeft.x(), partway);
    QTest::mouseClick(tabs[2], Qt::LeftButton); // the active tab again: restarts towards the same target
    Step(30);
    EXPECT_EQ(tabs[1]->BarOffsets(), Tab<Tabs>::InactiveBar);
    EXPECT_EQ(tabs[2]->BarOffsets(), Tab<Tabs>::ActiveBar);
}

TEST_F(TabTest, HiddenOrDisabledTabsKeepTheirLook)
{
    tabs[0]->setEnabled(false);
    tabs[2]->hide();
    // DisplayTab is called directly because a disabled or hidden tab could not be clicked.
    modal->DisplayTab(Tabs::OVERVIEW);
    Step(20);
    EXPECT_EQ(tabs[0]->BarOffsets(), Tab<Tabs>::InactiveBar);
    modal->DisplayTab(Tabs::EXEMPLES);
    Step(20);
    EXPECT_EQ(tabs[2]->BarOffsets(), Tab<Tabs>::InactiveBar);
}

TEST_F(TabTest, OneAnimatorMovesEveryRow)
{
    auto* other = new FormatModal(root.get());
    auto* tab = new FormatTab(other, Tabs::RULES, QStringLiteral("other"), other);
    tab->setGeometry(0, 0, 400, 60);
    other->show();
    modal->DisplayTab(Tabs::OVERVIEW);
    other->DisplayTab(Tabs::RULES);
    // Three tabs of the first row and one of the second: a tab already at its target counts as a
    // move too.
    EXPECT_EQ(UnderlineAnimator::Shared().ActiveCount(), 4u);
    Step(13);
    EXPECT_EQ(UnderlineAnimator::Shared().ActiveCount(), 0u);
    EXPECT_EQ(tab->BarOffsets(), Tab<Tabs>::ActiveBar);
    EXPECT_EQ(tabs[0]->BarOffsets(), Tab<Tabs>::ActiveBar);
    delete other; // a row that goes leaves no move behind
    modal->DisplayTab(Tabs::RULES);
    Step(13);
    EXPECT_EQ(UnderlineAnimator::Shared().ActiveCount(), 0u);
}

TEST_F(TabTest, PanelsFollowTheTabAfterTheFirstChange)
{
    // The list names the tabs for which a panel stays visible. EXEMPLES is in the second list
    // only, so the click below hides the first panel and keeps the second.
    auto* overview = new FormatPanel(modal, {Tabs::OVERVIEW}, modal);
    auto* rules = new FormatPanel(modal, {Tabs::RULES, Tabs::EXEMPLES}, modal);
    overview->show();
    rules->show();
    EXPECT_TRUE(rules->isVisible()) << "scene state until the first change";
    QTest::mouseClick(tabs[2], Qt::LeftButton);
    EXPECT_FALSE(overview->isVisible());
    EXPECT_TRUE(rules->isVisible());
}

TEST_F(TabTest, CarouselLinesItemsUpAndSlidesToTheNewest)
{
    HorizontalCollection<int> carousel(root.get());
    carousel.AddItem(new QWidget, 0);
    EXPECT_EQ(carousel.Count(), 0) << "nothing before it starts";
    carousel.Start();
    std::vector<QWidget*> items;
    // No frame passes between the adds, so the last slide still starts from 0. At 8 of its 32
    // frames the smooth step of a quarter is 0.15625, and -1600 * 0.15625 = -250.
    for (int i = 0; i < 3; ++i) {
        items.push_back(new QWidget);
        carousel.AddItem(items.back(), i * 10);
    }
    EXPECT_EQ(carousel.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->x(), 800 * i);
        EXPECT_EQ(carousel.GetItem(i).id, i);
        EXPECT_EQ(carousel.Get(i), i * 10);
    }
    // The last slide (to -1600) started at once and took over from the first two.
    const struct {
        int ticks;
        double x;
    } table[] = {{8, -250.0}, {16, -800.0}, {31, -1595.4102}, {32, -1600.0}};
    int done = 0;
    for (const auto& row : table) {
        Step(row.ticks - done);
        done = row.ticks;
        EXPECT_NEAR(carousel.LocalX(), row.x, 1e-4) << row.ticks;
    }
}

} // namespace VEXO::UI
