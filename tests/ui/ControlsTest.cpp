/*
 * Drives the editor's small controls through mouse clicks, key presses, focus changes and direct
 * calls, then compares their state, signals and drawn pixels with fixed expectations. Most tests
 * build their widgets under the fixture's root window. Animations and locks advance when a test
 * calls Step, at 1/64 s per tick, so the tick counts are chosen against each control's duration.
 * Signal spies are attached before the action they count. The shape coverage test needs no window
 * and works on plain numbers.
 */
#include "UiTestFixture.h"

#include "support/HookGuard.h"
#include "ui/ClickableItem.h"
#include "ui/ColorPicker.h"
#include "ui/ColorSelector.h"
#include "ui/HandlePropertyBlock.h"
#include "ui/InputFieldPlus.h"
#include "ui/RoundedImage.h"
#include "ui/RoundedRectShape.h"
#include "ui/SideBarDropdown.h"
#include "ui/SliderLabel.h"
#include "ui/TextFitter.h"
#include "ui/ToggleButton.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipToggleButton.h"
#include "ui/UiText.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace VEXO::UI {

// Shows the root window for each test, because Qt treats a child of a hidden window as not
// visible, and a hidden switch skips its animation.
class ControlsTest : public Testing::UiTest {
protected:
    void SetUp() override
    {
        // Has to come first, since the next line already uses root.
        UiTest::SetUp();
        root->show();
    }
};

TEST_F(ControlsTest, SwitchAnimatesTheRestAndANewerClickTakesOver)
{
    auto* sw = new ToggleButton(root.get());
    sw->show();
    QSignalSpy values(sw, &ToggleButton::OnValueChanged);
    QTest::mouseClick(sw, Qt::LeftButton);
    EXPECT_TRUE(sw->isToggle());
    Step(9); // 0.14 s of 0.3
    const double partway = sw->Knob();
    EXPECT_GT(partway, 0.3);
    EXPECT_LT(partway, 0.7);
    QTest::mouseClick(sw, Qt::LeftButton); // back from where the knob is
    EXPECT_FALSE(sw->isToggle());
    // One tick tells three behaviours apart: a restart from the far end would still be above
    // partway, a snap to the off state would be below 0.2, and a return from the current place
    // lands in between.
    Step(1);
    EXPECT_LT(sw->Knob(), partway);
    EXPECT_GT(sw->Knob(), 0.2) << "the return starts from the knob's place, not from the end";
    // With the tick above this makes 21 ticks, or 0.328 s, just past the 0.3 s run. The knob must
    // then be exactly 0, so the animation has to end on its target value and not merely near it.
    Step(20);
    EXPECT_EQ(sw->Knob(), 0.0);
    EXPECT_EQ(sw->Background(), sw->disabledColor);
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.at(1).at(0).toBool(), false);

    auto* hidden = new ToggleButton(root.get());
    hidden->hide();
    // No Step follows, so the end state has to be set within this call.
    hidden->SetValue(true);
    EXPECT_EQ(hidden->Knob(), 1.0) << "a hidden switch takes its final state at once";
    EXPECT_EQ(hidden->Background(), hidden->enabledColor);
}

TEST_F(ControlsTest, ClickTargetLocksForATenthOfASecond)
{
    auto* shadow = new RoundedImage(root.get());
    ClickableItem item(shadow, root.get());
    QSignalSpy clicks(&item, &ClickableItem::clickEvent);
    item.Click();
    // Clicks two and three come 2 and 4 ticks after the first, at 0.031 s and 0.063 s, both inside
    // the 0.1 s lock.
    Step(2);
    item.Click();
    Step(2);
    item.Click();
    EXPECT_EQ(clicks.count(), 1);
    // Now 8 ticks, 0.125 s, have passed since the accepted click but just 4 since the last ignored
    // one. The next click counts, which shows that ignored clicks do not extend the lock.
    Step(4);
    item.Click();
    EXPECT_EQ(clicks.count(), 2);
    item.SetEnable(false);
    // Waits 0.156 s so that the lock from the second accepted click has run out. The click below
    // can then be refused for no other reason than the disabled state.
    Step(10);
    item.Click();
    EXPECT_EQ(clicks.count(), 2);
    item.SetColor(Qt::blue);
    EXPECT_EQ(item.GetColor(), QColor(Qt::blue));
}

TEST_F(ControlsTest, LockedSectionStillFoldsButItsContentIsInert)
{
    auto* content = new QPushButton(QStringLiteral("inside"));
    // A fixed height makes the open section's height predictable: the header plus 120.
    content->setFixedHeight(120);
    auto* section = new SideBarDropdown(QStringLiteral("Border"), content, root.get());
    section->resize(300, section->height());
    EXPECT_FALSE(section->IsFold());
    EXPECT_EQ(section->height(), SideBarDropdown::HeaderHeight + 120);
    section->SetLock(true);
    EXPECT_FALSE(content->isEnabled());
    EXPECT_FALSE(section->overlay()->isHidden());
    EXPECT_NE(section->HeaderNormalColor(), QColor(Qt::white));
    section->OnClick();
    EXPECT_TRUE(section->IsFold());
    EXPECT_EQ(section->height(), SideBarDropdown::HeaderHeight);
    EXPECT_EQ(section->ArrowAngle(), 90.0);
    // Unfolding a locked section must not enable its content again; that is left to
    // SetLock(false).
    section->OnClick();
    EXPECT_FALSE(section->IsFold());
    EXPECT_FALSE(content->isEnabled());
    section->SetLock(false);
    EXPECT_TRUE(content->isEnabled());
    EXPECT_TRUE(section->overlay()->isHidden());
    EXPECT_EQ(section->HeaderNormalColor(), QColor(Qt::white));
}

TEST_F(ControlsTest, PlaceholderComesBackFadedAndTypingAddsNoBlank)
{
    auto* panel = new QWidget(root.get());
    panel->setGeometry(0, 0, 420, 120);
    panel->setAutoFillBackground(true);
    auto* field = new InputFieldPlus(panel);
    auto* other = new QLineEdit(panel);
    field->setGeometry(20, 20, 380, 36);
    other->setGeometry(20, 68, 380, 36);
    field->setPlaceholderText(QStringLiteral("Name of the project"));
    panel->show();
    root->activateWindow();
    // Focus starts on the other field, so the resting colour and the reference picture are taken
    // while the tested field is unfocused. The events must be processed before either is read.
    other->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    const QColor resting = field->PlaceholderColor();
    ASSERT_LT(resting.alpha(), 255) << "the style draws a placeholder faded";
    const QImage untouched = field->grab().toImage();

    // The text set before focus, the text expected during it and the text expected after it. A
    // lone blank is kept while the field has focus and dropped when it leaves. The row order
    // matters: the last row ends with an empty field, which the picture comparison after the loop
    // relies on.
    const struct {
        const char* before;
        const char* editing;
        const char* after;
    } table[] = {{"", "", ""}, {"Marie", "Marie", "Marie"}, {" ", " ", ""}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.before);
        field->setText(QString::fromLatin1(row.before));
        field->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->focused());
        EXPECT_EQ(field->text(), QString::fromLatin1(row.editing)) << "what the field holds is the user's";
        // The placeholder turns fully transparent on focus in every row, whether or not the field
        // holds text.
        EXPECT_EQ(field->PlaceholderColor().alpha(), 0);
        other->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_FALSE(field->focused());
        EXPECT_EQ(field->text(), QString::fromLatin1(row.after));
        EXPECT_EQ(field->PlaceholderColor(), resting);
    }
    EXPECT_EQ(field->grab().toImage(), untouched) << "focus came and went: the field looks as before";

    field->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClicks(field, QStringLiteral("Tom"));
    EXPECT_EQ(field->text(), QStringLiteral("Tom")) << "no leading blank";
    // Empties the field so that the saved picture shows its placeholder beside a field that holds
    // text.
    field->clear();
    other->setText(QStringLiteral("Marie"));
    other->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    SaveShot(*panel, QStringLiteral("vexo-ui-input-after-focus.png"));
}

TEST_F(ControlsTest, HandleSwitchShowsTheBlocksValueFromTheStart)
{
    auto* block = new Utilities::HandlePropertyBlock(root.get());
    ToggleButton* sw = block->HandleSwitch();
    // Checked before the block is shown and before the clock moves, so the switch must start in
    // the on position without sliding there.
    ASSERT_TRUE(block->toggleOn());
    EXPECT_TRUE(sw->isToggle());
    EXPECT_EQ(sw->Knob(), 1.0);
    EXPECT_EQ(sw->Background(), sw->enabledColor);
    block->show();
    QTest::mouseClick(sw, Qt::LeftButton);
    // 30 ticks are 0.47 s, enough for the 0.3 s animation to finish.
    Step(30);
    EXPECT_FALSE(block->toggleOn());
    EXPECT_FALSE(sw->isToggle());
    EXPECT_EQ(sw->Knob(), 0.0);
    block->SwitchToggle(); // flipped by code: the switch follows
    Step(30);
    EXPECT_TRUE(block->toggleOn());
    EXPECT_EQ(sw->Knob(), 1.0);
}

TEST_F(ControlsTest, HandleWidthInput)
{
    Utilities::HandlePropertyBlock block;
    QSignalSpy widths(&block, &Utilities::HandlePropertyBlock::OnInputChanged);
    QSignalSpy toggles(&block, &Utilities::HandlePropertyBlock::OnToggleChange);
    // Three inputs give two signals: -5 is raised to 0, abc is ignored without a signal, and 12
    // passes through unchanged.
    block.UpdateWidthFromInput(QStringLiteral("-5"));
    block.UpdateWidthFromInput(QStringLiteral("abc"));
    block.UpdateWidthFromInput(QStringLiteral("12"));
    ASSERT_EQ(widths.count(), 2);
    EXPECT_EQ(widths.at(0).at(0).toInt(), 0);
    EXPECT_EQ(widths.at(1).at(0).toInt(), 12);
    EXPECT_EQ(block.width(), 12);
    // The block starts switched on, so its first flip reports false.
    block.SwitchToggle();
    ASSERT_EQ(toggles.count(), 1);
    EXPECT_FALSE(toggles.at(0).at(0).toBool());
}

TEST_F(ControlsTest, SwatchOpensAndClosesItsPicker)
{
    auto* picker = new ColorPicker(root.get());
    picker->setGeometry(600, 100, 240, 280);
    auto* swatch = new Utilities::ColorSelector(picker, root.get());
    swatch->setGeometry(100, 100, 40, 40);
    swatch->show();
    EXPECT_FALSE(swatch->IsPickerDisplayed());
    QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(swatch->IsPickerDisplayed());
    QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(swatch->IsPickerDisplayed()) << "a press on the swatch keeps it open";
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(120, 100));
    EXPECT_TRUE(swatch->IsPickerDisplayed());
    // Root coordinates (400, 600) lie outside both the swatch, which spans 100 to 140 each way,
    // and the picker, which spans x 600 to 840 and y 100 to 380. A press there closes the picker.
    QTest::mouseClick(root.get(), Qt::LeftButton, {}, QPoint(400, 600));
    EXPECT_FALSE(swatch->IsPickerDisplayed());

    QSignalSpy picked(picker, &ColorPicker::colorChanged);
    // The outside press closed the picker, so it is shown again before being clicked directly.
    picker->show();
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(229, 11)); // full saturation and value
    ASSERT_EQ(picked.count(), 1);
    swatch->ChangeColor(picked.at(0).at(0).value<QColor>());
    EXPECT_EQ(swatch->Color(), picker->Color());
    picker->SetColor(QColor(10, 200, 30));
    // QColor equality also compares the colour model, so the picker's colour is converted to RGB
    // before the comparison.
    EXPECT_EQ(picker->Color().toRgb(), QColor(10, 200, 30));
}

TEST(RoundedRectShapeTest, CoverageOfBorderFalloffAndFill)
{
    using Dir = RoundedRectShape::FillDirection;
    // Coverage runs from 0 to 1. The edge rows fit (depth + 0.5) / falloff, capped at 1: depth 0
    // with falloff 1 gives 0.5, depth 4.5 with falloff 10 gives 0.5, and depth 12 with falloff 10
    // gives 1.
    struct Case {
        const char* name;
        double border, falloff, amount;
        Dir direction;
        double x, y, coverage;
    };
    // A 200 x 100 rectangle with corners of radius 20.
    const Case cases[] = {
        {"centre", 0, 1, 1, Dir::LeftToRight, 100, 50, 1},
        {"outside", 0, 1, 1, Dir::LeftToRight, 210, 50, 0},
        {"cut corner", 0, 1, 1, Dir::LeftToRight, 2, 2, 0},
        {"edge half covered", 0, 1, 1, Dir::LeftToRight, 100, 0, 0.5},
        {"falloff halfway", 0, 10, 1, Dir::LeftToRight, 100, 4.5, 0.5},
        {"falloff done", 0, 10, 1, Dir::LeftToRight, 100, 12, 1},
        {"border ring", 6, 1, 1, Dir::LeftToRight, 100, 3, 1},
        {"border hole", 6, 1, 1, Dir::LeftToRight, 100, 50, 0},
        {"fill left half: in", 0, 1, 0.5, Dir::LeftToRight, 50, 50, 1},
        {"fill left half: out", 0, 1, 0.5, Dir::LeftToRight, 150, 50, 0},
        {"fill from the right", 0, 1, 0.5, Dir::RightToLeft, 150, 50, 1},
        {"fill from the bottom", 0, 1, 0.3, Dir::BottomToTop, 100, 20, 0},
        {"fill from the top", 0, 1, 0.3, Dir::TopToBottom, 100, 20, 1},
        {"radial quarter: in", 0, 1, 0.25, Dir::Radial, 150, 30, 1},
        {"radial quarter: out", 0, 1, 0.25, Dir::Radial, 50, 30, 0},
        {"empty", 0, 1, 0, Dir::LeftToRight, 100, 50, 0},
    };
    // The y axis points down: a 0.3 fill from the top covers y 0 to 30 and includes y 20, while
    // one from the bottom covers 70 to 100 and misses it. The point (2, 2) is cut because it lies
    // about 25.5 from the corner's centre at (20, 20), beyond the radius of 20.
    for (const Case& c : cases) {
        RoundedRectShape s;
        s.width = 200;
        s.height = 100;
        s.radius = 20;
        s.borderWidth = c.border;
        s.falloff = c.falloff;
        s.fillAmount = c.amount;
        s.fillDirection = c.direction;
        EXPECT_NEAR(s.Coverage(c.x, c.y), c.coverage, 1e-9) << c.name;
    }
}

TEST_F(ControlsTest, RoundedImageDrawsItsShape)
{
    RoundedImage image(root.get());
    image.resize(100, 60);
    image.SetColor(QColor(255, 0, 0));
    image.SetFillAmount(0.5);
    const QImage drawn = image.Render();
    // Half of the 100 px width is filled from the left, so x 25 is opaque and x 75 is clear. Pixel
    // (0, 0) is in the filled half, so its transparency comes from the rounded corner.
    EXPECT_EQ(qAlpha(drawn.pixel(25, 30)), 255);
    EXPECT_EQ(qAlpha(drawn.pixel(75, 30)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
}

TEST_F(ControlsTest, TextFitterAndSliderLabel)
{
    auto* box = new QWidget(root.get());
    box->resize(10, 40);
    auto* label = new QLabel(QString(), box);
    // DejaVu Sans Mono at 20 px: every character advances 1233/2048 em = 12.04 px, and a text
    // measures the sum of its advances, rounded.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    // A size in pixels keeps the expected widths independent of the screen's resolution.
    mono.setPixelSize(20);
    label->setFont(mono);
    // Qt silently substitutes another font when the requested one is not installed. Stopping here
    // names the needed package instead of failing on widths that belong to a different font.
    ASSERT_EQ(QFontInfo(label->font()).family(), QStringLiteral("DejaVu Sans Mono")) << "fonts-dejavu-core";
    TextFitter fitter(label, box, 30);
    const struct {
        QString text;
        int width;
    } fits[] = {
        {QString(), 30},                                  // the offset alone
        {QStringLiteral("W"), 12 + 30},                     // 12.04
        {QStringLiteral("A fairly long title"), 229 + 30},  // 19 characters: 228.76
    };
    for (const auto& f : fits) {
        label->setText(f.text);
        fitter.FitText();
        EXPECT_EQ(box->width(), f.width) << f.text.toStdString();
    }
    // 400 characters need about 4816 px plus the offset of 30, far more than the window offers, so
    // the limit takes effect.
    label->setText(QString(400, QLatin1Char('W')));
    fitter.FitText();
    EXPECT_EQ(box->width(), root->width()) << "never wider than its parent";

    SliderLabel slider;
    // The number is printed as given with a percent sign: 0.5 is not scaled to 50, and 50 gets no
    // decimals.
    slider.OnValueChanged(50);
    EXPECT_EQ(slider.text(), QStringLiteral("50%"));
    slider.OnValueChanged(0.5);
    EXPECT_EQ(slider.text(), QStringLiteral("0.5%"));
}

TEST_F(ControlsTest, HelpSwitchNamesTheToolTipState)
{
    // Declared before the lookup is set, so the static lookup is cleared however the test ends and
    // cannot leak into later tests.
    Testing::RestoreOnExit lookupReset([] { UiText::SetLookup({}); });
    UiText::SetLookup([](const QString& key) { return key == "EP_help_on" ? QStringLiteral("Help on") : QStringLiteral("Help off"); });
    auto* tips = new Utilities::ToolTipManager(root.get());
    auto* label = new QLabel(root.get());
    ToolTipToggleButton help(label, root.get());
    EXPECT_EQ(label->text(), QStringLiteral("HELP OFF"));
    // The state changes through the manager and not by a click, so both the label and the switch
    // have to follow it. The label shows the looked-up text in capitals.
    tips->ActivateToolTip();
    EXPECT_EQ(label->text(), QStringLiteral("HELP ON"));
    EXPECT_TRUE(help.isToggle());
    tips->CancelToolTip();
    EXPECT_EQ(label->text(), QStringLiteral("HELP OFF"));
}

} // namespace VEXO::UI
