#include "UiTestFixture.h"

#include "ui/FormatModal.h"
#include "ui/FormatTab.h"
#include "ui/UnderlineBar.h"

#include <QTest>

namespace VEXO::UI {

namespace {

// The top and side tabs of the chrome pull an inactive underline in by 85 from each side.
const UnderlineOffsets Active{{0, 0}, {0, 4}};
const UnderlineOffsets Inactive{{85, 0}, {-85, 4}};
UnderlineOffsets Inset(double by) { return {{by, 0}, {-by, 4}}; }

} // namespace

TEST(UnderlineBarTest, AnInactiveUnderlineNeverShowsWhateverTheTabWidth)
{
    const struct {
        int width;
        UnderlineOffsets offsets;
        QRect geometry;
        bool visible;
    } table[] = {
        // At rest, inactive: hidden, whether pulled in past its width or left as a stub.
        {100, Inactive, {85, 56, 0, 4}, false},
        {106, Inactive, {85, 56, 0, 4}, false},
        {170, Inactive, {85, 56, 0, 4}, false},
        {190, Inactive, {85, 56, 20, 4}, false},
        {350, Inactive, {85, 56, 180, 4}, false},
        // Active: the tab's full width.
        {100, Active, {0, 56, 100, 4}, true},
        {190, Active, {0, 56, 190, 4}, true},
        {350, Active, {0, 56, 350, 4}, true},
        // On the way: shown while it has a width.
        {100, Inset(40), {40, 56, 20, 4}, true},
        {100, Inset(60), {60, 56, 0, 4}, false},
        {190, Inset(84), {84, 56, 22, 4}, true},
    };
    for (const auto& row : table) {
        const QSize tab(row.width, 60);
        EXPECT_EQ(UnderlineBar::Geometry(row.offsets, tab), row.geometry) << row.width << " " << row.offsets.lowerLeft.x();
        EXPECT_EQ(UnderlineBar::Visible(row.offsets, Inactive, tab), row.visible) << row.width << " " << row.offsets.lowerLeft.x();
    }
}

TEST(UnderlineBarTest, PlaceHidesTheBarOfADisabledTab)
{
    QWidget tab;
    tab.resize(190, 60);
    auto* bar = new QWidget(&tab);
    tab.show();
    UnderlineBar::Place(bar, tab.size(), Active, Inactive, true);
    EXPECT_TRUE(bar->isVisible());
    UnderlineBar::Place(bar, tab.size(), Active, Inactive, false);
    EXPECT_FALSE(bar->isVisible());
    UnderlineBar::Place(bar, tab.size(), Inactive, Inactive, true);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(85, 56, 20, 4));
}

// The format modal's tabs, wider than twice their 175 pull-in: the tab left behind shrinks and
// then goes, the one chosen grows from the middle.
class UnderlineVisibilityTest : public Testing::UiTest {};

TEST_F(UnderlineVisibilityTest, TheUnderlineLeftBehindShrinksAndGoesTheChosenOneGrows)
{
    for (int width : {300, 350, 400, 600}) {
        auto* modal = new FormatModal(root.get());
        modal->setGeometry(0, 0, 2 * width, 600);
        auto* first = new FormatTab(modal, FormatModal::Tabs::OVERVIEW, QStringLiteral("tab"), modal);
        auto* second = new FormatTab(modal, FormatModal::Tabs::RULES, QStringLiteral("tab"), modal);
        first->setGeometry(0, 0, width, 60);
        second->setGeometry(width, 0, width, 60);
        root->show();
        modal->show();
        modal->DisplayTab(FormatModal::Tabs::OVERVIEW);
        Step(20);
        ASSERT_TRUE(first->bar->isVisible()) << width;
        EXPECT_FALSE(second->bar->isVisible()) << width << ": no stub under the inactive tab";

        QTest::mouseClick(second, Qt::LeftButton);
        Step(6);
        EXPECT_TRUE(second->bar->isVisible()) << width << ": the chosen underline grows in sight";
        EXPECT_GT(second->bar->width(), 0) << width;
        EXPECT_LT(second->bar->width(), width) << width;
        Step(20);
        EXPECT_TRUE(second->bar->isVisible()) << width;
        EXPECT_EQ(second->bar->geometry(), QRect(0, 56, width, 4)) << width;
        EXPECT_FALSE(first->bar->isVisible()) << width;
        delete modal;
    }
}

} // namespace VEXO::UI
