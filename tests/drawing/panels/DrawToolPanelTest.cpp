/*
 * Drives the drawing tool panel through its buttons, sliders, swatches and colour picker, and
 * checks that the panel and the shared DrawProperties agree. Control runs both ways: a click or
 * slider step changes the state, and a change made directly on the state must come back to the
 * widgets without being announced twice. The chosen tool decides which slider is active and which
 * option panel shows its main group. Picker tests also depend on frames, since a touch outside it
 * closes it only when the next frame runs. Text and anchor rules are checked first, without
 * building a panel.
 */
#include "drawing/panels/ColorPickerDraw.h"
#include "drawing/panels/ColorSelector.h"
#include "drawing/panels/ConfirmWandPanel.h"
#include "drawing/panels/DrawOptionPanel.h"
#include "drawing/panels/DrawToolPanel.h"
#include "drawing/panels/ToolSlider.h"
#include "drawing/panels/ToolToggle.h"

#include "PanelFixture.h"
#include "ui/ColorPicker.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace VEXO;
using namespace VEXO::Drawings;
using Tool = DrawProperties::DrawTool;
using UI::ColorManager;

namespace {

// None comes first, so a loop over this list checks the panel with nothing in hand before it
// clicks a button.
const Tool allTools[] = {Tool::None, Tool::Spray, Tool::Eraser, Tool::Pen, Tool::Biseau,
                         Tool::MagicWand, Tool::PaintBucket, Tool::EyeDropper};

// Gives each test a fresh panel over the fixture's properties, in a window that is already exposed
// so that clicks and visibility checks work. The root widget owns the panel.
class DrawToolPanelTest : public Testing::PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        panel = new DrawToolPanel(properties, root.get());
        panel->setGeometry(0, 0, DrawToolPanel::PanelWidth, 700);
        root->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    }

    // Puts `tool` in hand through its button, as a user would (none: the current one twice).
    void Choose(Tool tool)
    {
        // None has no button of its own, so it is reached by clicking the current tool's button,
        // which puts that tool down.
        if (tool == Tool::None) {
            if (properties.Tool() != Tool::None)
                QTest::mouseClick(panel->Toggle(properties.Tool()), Qt::LeftButton);
            return;
        }
        // Clicking the button of the tool already in hand would put it down, so that click is
        // skipped.
        if (properties.Tool() != tool)
            QTest::mouseClick(panel->Toggle(tool), Qt::LeftButton);
    }

    DrawToolPanel* panel = nullptr;
};

} // namespace

TEST(DrawPanelTexts, ToleranceAndSizeTexts)
{
    // Percentages are cut, not rounded: 0.999 gives 99% and 0.0999 gives 9%. The float 0.53f is
    // slightly below 0.53 when widened to double, about 52.999997 percent, and must still read
    // 53%, so a plain cut is not enough.
    const struct {
        double sensibility;
        const char* text;
    } tolerances[] = {{0.333, "33%"}, {0.5, "50%"}, {0.0, "0%"}, {1.0, "100%"}, {0.999, "99%"}, {0.0999, "9%"}, {0.53f, "53%"}};
    for (const auto& c : tolerances)
        EXPECT_EQ(ConfirmWandPanel::SensibilityText(c.sensibility), QLatin1String(c.text)) << c.sensibility;
    // Every tolerance slider step k stores k / 100 and shows k again.
    for (int k = 0; k <= 100; ++k)
        EXPECT_EQ(ConfirmWandPanel::SensibilityText(float(k) / 100.f), QString::number(k) + QLatin1Char('%')) << k;

    // A whole size prints without decimals, while a fraction such as 12.5 is kept.
    const struct {
        double size;
        const char* text;
    } sizes[] = {{12, "12px"}, {1, "1px"}, {100, "100px"}, {12.5, "12.5px"}};
    for (const auto& c : sizes)
        EXPECT_EQ(DrawOptionPanel::SizeText(c.size), QLatin1String(c.text)) << c.size;
}

TEST(DrawPanelTexts, AnchorPerTool)
{
    using O = DrawOptionPanel::Anchor;
    using W = ConfirmWandPanel::Anchor;
    // No row has an anchor in both panels, so at most one of them shows its group for a tool.
    // Spray has neither, although it does use the size slider.
    const struct {
        Tool tool;
        O option;
        W wand;
    } cases[] = {
        {Tool::None, O::None, W::None},       {Tool::Spray, O::None, W::None},
        {Tool::Eraser, O::Eraser, W::None},   {Tool::Pen, O::Pen, W::None},
        {Tool::Biseau, O::Biseau, W::None},   {Tool::MagicWand, O::None, W::Wand},
        {Tool::PaintBucket, O::None, W::Paint}, {Tool::EyeDropper, O::None, W::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawOptionPanel::AnchorFor(c.tool), c.option) << int(c.tool);
        EXPECT_EQ(ConfirmWandPanel::AnchorFor(c.tool), c.wand) << int(c.tool);
    }
}

// For every tool chosen through its button: exactly its toggle is highlighted, the right slider
// and option panel anchor show, and the other panel's group is hidden.
TEST_F(DrawToolPanelTest, EachToolShowsItsToggleSliderAndAnchor)
{
    // These lists are wider than the option panel's anchors: Spray activates the size slider
    // without opening an option group.
    const std::vector<Tool> sizeTools{Tool::Pen, Tool::Biseau, Tool::Eraser, Tool::Spray};
    const std::vector<Tool> toleranceTools{Tool::MagicWand, Tool::PaintBucket};
    const auto in = [](const std::vector<Tool>& list, Tool t) { return std::find(list.begin(), list.end(), t) != list.end(); };
    const QColor main = Themed(ColorManager::MAIN);
    const QColor grey = Themed(ColorManager::GREY);
    for (Tool tool : allTools) {
        Choose(tool);
        // Stops here if the click did not select the tool, since the checks below would then
        // compare against the wrong one.
        ASSERT_EQ(properties.Tool(), tool);
        for (Tool other : allTools) {
            ToolToggle* toggle = panel->Toggle(other);
            // Toggle returns null for None, so it has to be checked before the toggle is
            // dereferenced below.
            if (other == Tool::None) {
                EXPECT_EQ(toggle, nullptr);
                continue;
            }
            const bool on = other == tool;
            EXPECT_EQ(toggle->IsHighlighted(), on) << int(tool) << " " << int(other);
            EXPECT_EQ(toggle->BackgroundColor(), on ? main : QColor(Qt::white));
            EXPECT_EQ(toggle->IconColor(), on ? QColor(Qt::white) : grey);
            EXPECT_EQ(toggle->TextColor(), on ? QColor(Qt::white) : grey);
        }
        EXPECT_EQ(panel->SizeSlider()->IsActive(), in(sizeTools, tool)) << int(tool);
        EXPECT_EQ(panel->ToleranceSlider()->IsActive(), in(toleranceTools, tool)) << int(tool);

        DrawOptionPanel& options = panel->OptionPanel();
        ConfirmWandPanel& wand = panel->WandPanel();
        // Stays null for a tool without an anchor. The panel must then report a null anchor and a
        // hidden main group, so one pair of comparisons covers both cases.
        QWidget* optionAnchor = nullptr;
        switch (DrawOptionPanel::AnchorFor(tool)) {
        case DrawOptionPanel::Anchor::Pen: optionAnchor = options.PenAnchor(); break;
        case DrawOptionPanel::Anchor::Eraser: optionAnchor = options.EraserAnchor(); break;
        case DrawOptionPanel::Anchor::Biseau: optionAnchor = options.BiseauAnchor(); break;
        case DrawOptionPanel::Anchor::None: break;
        }
        QWidget* wandAnchor = tool == Tool::MagicWand ? wand.WandAnchor() : tool == Tool::PaintBucket ? wand.PaintAnchor() : nullptr;
        EXPECT_EQ(options.ShownAnchor(), optionAnchor) << int(tool);
        EXPECT_EQ(options.IsMainShown(), optionAnchor != nullptr) << int(tool);
        EXPECT_EQ(wand.ShownAnchor(), wandAnchor) << int(tool);
        EXPECT_EQ(wand.IsMainShown(), wandAnchor != nullptr) << int(tool);
        EXPECT_EQ(panel->NoToolHint()->isVisible(), tool == Tool::None) << int(tool);
    }
}

TEST_F(DrawToolPanelTest, PressingTheCurrentToolTwicePutsItDown)
{
    QTest::mouseClick(panel->Toggle(Tool::Pen), Qt::LeftButton);
    ASSERT_EQ(properties.Tool(), Tool::Pen);
    // The second click is on a highlighted button; it must clear the tool, the highlight, the
    // option group and the size slider together.
    QTest::mouseClick(panel->Toggle(Tool::Pen), Qt::LeftButton);
    EXPECT_EQ(properties.Tool(), Tool::None);
    EXPECT_FALSE(panel->Toggle(Tool::Pen)->IsHighlighted());
    EXPECT_FALSE(panel->OptionPanel().IsMainShown());
    EXPECT_FALSE(panel->SizeSlider()->IsActive());
}

TEST_F(DrawToolPanelTest, SlidersSetTheToolStateAndTheirTexts)
{
    Choose(Tool::Pen);
    QSlider* size = panel->SizeSlider()->Slider();
    EXPECT_EQ(panel->OptionPanel().SensibilityDisplay()->text(), QStringLiteral("1px")); // the state's start size
    int announced = 0;
    // The event is a static member of DrawProperties, reached without an instance. The callback
    // writes to announced, which is declared before sub and therefore outlives it.
    auto sub = DrawProperties::OnDrawSizeChanged.Subscribe([&](int s) { announced = s; });
    // Setting the value makes QSlider emit its change signal, so the state, the event and both
    // text displays update without a simulated drag.
    size->setValue(12);
    EXPECT_EQ(properties.DrawSize(), 12);
    EXPECT_EQ(announced, 12);
    EXPECT_EQ(panel->OptionPanel().SensibilityDisplay()->text(), QStringLiteral("12px"));
    EXPECT_EQ(panel->OptionPanel().SensibilityDisplayAlt()->text(), QStringLiteral("12px"));

    Choose(Tool::PaintBucket);
    QSlider* tolerance = panel->ToleranceSlider()->Slider();
    // The tolerance starts in the middle of its range, at slider step 50.
    EXPECT_EQ(tolerance->value(), 50);
    EXPECT_EQ(panel->WandPanel().SensibilityDisplay()->text(), QStringLiteral("50%"));
    tolerance->setValue(33);
    // Slider steps are hundredths: step 33 is stored as 0.33.
    EXPECT_FLOAT_EQ(properties.WandSensibility(), 0.33f);
    EXPECT_EQ(panel->WandPanel().SensibilityDisplay()->text(), QStringLiteral("33%"));
    EXPECT_EQ(panel->WandPanel().SensibilityDisplayAlt()->text(), QStringLiteral("33%"));
    // The wand's panel text is its own: the size text stays.
    EXPECT_EQ(panel->OptionPanel().SensibilityDisplay()->text(), QStringLiteral("12px"));
}

TEST_F(DrawToolPanelTest, SlidersFollowASizeOrToleranceChosenElsewhere)
{
    Choose(Tool::Pen);
    int announced = 0;
    auto sub = DrawProperties::OnDrawSizeChanged.Subscribe([&](int) { ++announced; });
    // Changes the state behind the panel's back. The slider has to move to 30 without writing the
    // value back, otherwise the event would fire a second time.
    properties.SelectSize(30.f);
    EXPECT_EQ(panel->SizeSlider()->Slider()->value(), 30);
    EXPECT_EQ(panel->OptionPanel().SensibilityDisplay()->text(), QStringLiteral("30px"));
    EXPECT_EQ(announced, 1) << "the slider does not announce it again";
    properties.SelectSensibilty(0.8f);
    // The conversion runs the other way here: 0.8 becomes step 80.
    EXPECT_EQ(panel->ToleranceSlider()->Slider()->value(), 80);
    EXPECT_EQ(panel->WandPanel().SensibilityDisplay()->text(), QStringLiteral("80%"));
}

TEST_F(DrawToolPanelTest, ThePickerClosesWithTheScreen)
{
    QTest::mouseClick(panel->PickerButton(), Qt::LeftButton);
    ASSERT_TRUE(panel->PickerButton()->IsDisplayed());
    // Hiding the root closes the picker instead of merely covering it, so showing the root again
    // must not bring it back.
    root->hide();
    EXPECT_FALSE(panel->PickerButton()->IsDisplayed());
    root->show();
    EXPECT_FALSE(panel->PickerGroup()->isVisible());
}

TEST_F(DrawToolPanelTest, OptionPanelsFoldToTheReducedFormAndBack)
{
    // The casts give both elements the same pointer type, which the braced list needs for its type
    // to be deduced.
    for (ToolOptionPanel* p : {static_cast<ToolOptionPanel*>(&panel->OptionPanel()),
                               static_cast<ToolOptionPanel*>(&panel->WandPanel())}) {
        // Each panel needs a tool that opens its own group: the eraser for the size options, the
        // wand for the tolerance ones.
        Choose(p == &panel->OptionPanel() ? Tool::Eraser : Tool::MagicWand);
        ASSERT_TRUE(p->IsMainShown());
        // The panel is 135 pixels high when complete and 60 when reduced.
        EXPECT_EQ(p->height(), 135);
        // The fold and unfold buttons are found by object name, so renaming those objects makes
        // findChild return null here.
        QTest::mouseClick(p->findChild<QToolButton*>(QStringLiteral("FoldButton")), Qt::LeftButton);
        EXPECT_EQ(p->height(), 60);
        EXPECT_FALSE(p->Complete()->isVisible());
        EXPECT_TRUE(p->Reduced()->isVisible());
        EXPECT_TRUE(p->SensibilityDisplayAlt()->isVisible());
        QTest::mouseClick(p->findChild<QToolButton*>(QStringLiteral("UnfoldButton")), Qt::LeftButton);
        EXPECT_EQ(p->height(), 135);
        EXPECT_TRUE(p->Complete()->isVisible());
        // A tool change shows the complete form again.
        p->Hide();
        // Pen keeps the option panel's group open but closes the wand panel's. Both must return to
        // the complete form, so the form is checked and not the visibility.
        Choose(Tool::Pen);
        EXPECT_TRUE(p->IsComplete());
    }
}

TEST_F(DrawToolPanelTest, ConfirmAndAbortCallTheScreensHooksOnlyWhileShown)
{
    ConfirmWandPanel& wand = panel->WandPanel();
    int confirms = 0, aborts = 0;
    // The hooks are plain callable members that a screen assigns; the panel calls them on a click.
    wand.confirmHook = [&] { ++confirms; };
    wand.abortHook = [&] { ++aborts; };
    Choose(Tool::PaintBucket);
    // Choosing the bucket shows its group but not the confirm and abort buttons; those wait for
    // EnableConfirmation.
    EXPECT_FALSE(wand.IsConfirmationShown());
    QTest::mouseClick(wand.ConfirmButton(), Qt::LeftButton); // hidden: the click finds nothing
    EXPECT_EQ(confirms, 0);

    wand.EnableConfirmation(true);
    EXPECT_TRUE(wand.IsConfirmationShown());
    EXPECT_TRUE(wand.ConfirmButton()->isVisible());
    QTest::mouseClick(wand.ConfirmButton(), Qt::LeftButton);
    QTest::mouseClick(wand.AbortButton(), Qt::LeftButton);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(aborts, 1);
    wand.EnableConfirmation(false);
    EXPECT_FALSE(wand.IsConfirmationShown());
    // Without hooks the buttons do nothing.
    wand.confirmHook = nullptr;
    // Called directly, since the button is hidden by now. An empty hook has to be skipped, because
    // calling an empty std::function throws.
    wand.Confirm();
}

TEST_F(DrawToolPanelTest, SwatchesPickerAndDropperAgreeOnTheColour)
{
    ColorSelector* selector = panel->Selector();
    std::vector<QColor> announced;
    // Keeps each announced colour, so the sizes checked below show that one pick is announced once
    // and not once per widget that follows it.
    auto sub = DrawProperties::OnColorChanged.Subscribe([&](const Color& c) { announced.push_back(ColorSelector::ToQColor(c)); });

    // Swatch 3 is not the starting black of swatch 0, so clicking it is a real change.
    ColorSwatch* swatch = selector->Swatches().at(3);
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(ColorSelector::ToQColor(properties.DrawColor()), swatch->Color());
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(panel->PickerButton()->Color(), swatch->Color());
    EXPECT_EQ(panel->Picker()->Color(), swatch->Color());

    // A pick in the picker's square selects the colour it shows.
    QTest::mouseClick(panel->PickerButton(), Qt::LeftButton);
    QTest::mouseClick(panel->Picker(), Qt::LeftButton, {}, QPoint(200, 30));
    // The colour under (200, 30) is not spelled out; it is enough that state, button and picker
    // agree. They are compared through rgba() because QColor's own equality also compares the
    // colour model, so an HSV and an RGB colour can differ while looking alike.
    EXPECT_EQ(ColorSelector::ToQColor(properties.DrawColor()).rgba(), panel->Picker()->Color().rgba());
    EXPECT_EQ(panel->PickerButton()->Color().rgba(), panel->Picker()->Color().rgba());
    // Guards against a click that did nothing: the three could also agree on the old swatch
    // colour.
    EXPECT_NE(panel->Picker()->Color().rgba(), swatch->Color().rgba());
    EXPECT_EQ(announced.size(), 2u);

    // The dropper's colour reaches the picker and the preview.
    const QColor taken(10, 200, 30);
    // Reports a colour straight to the state, as if the dropper had taken it, so no canvas is
    // needed.
    properties.EyeDropColor(ColorSelector::FromQColor(taken));
    EXPECT_EQ(panel->Picker()->Color(), taken);
    EXPECT_EQ(panel->PickerButton()->Color(), taken);
    EXPECT_EQ(ColorSelector::ToQColor(properties.DrawColor()), taken);
}

// The picker opens on a click on the colour button and closes on the frame a touch begins
// outside it; touches inside it or on the button keep it open.
TEST_F(DrawToolPanelTest, ColorPickerClosesOnATouchOutsideInTheFrameItBegan)
{
    ColorPickerDraw* button = panel->PickerButton();
    QWidget* group = panel->PickerGroup();
    EXPECT_FALSE(button->IsDisplayed());
    EXPECT_FALSE(group->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->IsDisplayed());
    EXPECT_TRUE(group->isVisible());
    Step(2); // the click's own press, seen by no frame yet, does not close it
    EXPECT_TRUE(button->IsDisplayed());

    // Press and release both happen before the next frame, so the picker has to remember where the
    // touch began rather than look at the button state.
    QTest::mousePress(panel->Picker(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(panel->Picker(), Qt::LeftButton, {}, QPoint(100, 100));
    Step();
    EXPECT_TRUE(button->IsDisplayed()) << "a touch inside the picker";

    // The button does not act as a switch here: a click while the picker is open leaves it open.
    QTest::mouseClick(button, Qt::LeftButton);
    Step();
    EXPECT_TRUE(button->IsDisplayed()) << "a touch on the button that opens it";

    // Outside: still open until the frame, closed in the frame the touch began.
    ToolToggle* pen = panel->Toggle(Tool::Pen);
    // Makes sure the pen button is not under the open picker, where a press would count as inside.
    // The button's geometry is in its parent's coordinates, so it is shifted by the parent's
    // offset in the panel before the two are compared.
    ASSERT_FALSE(group->geometry().intersects(pen->geometry().translated(pen->parentWidget()->mapTo(panel, QPoint()))));
    QTest::mousePress(pen, Qt::LeftButton);
    // The press alone closes nothing; the decision is made when the frame runs.
    EXPECT_TRUE(button->IsDisplayed());
    Step();
    EXPECT_FALSE(button->IsDisplayed());
    EXPECT_FALSE(group->isVisible());
    // The release comes after the picker has closed, and the whole click must still select the
    // pen.
    QTest::mouseRelease(pen, Qt::LeftButton);
    EXPECT_EQ(properties.Tool(), Tool::Pen) << "the touch still reaches what it lands on";

    // A touch outside while it is closed is forgotten: opening it afterwards keeps it open.
    QTest::mouseClick(panel->Toggle(Tool::Eraser), Qt::LeftButton);
    // The picker opens before any frame has run since the eraser click. If that earlier touch were
    // still pending, the next Step would close the picker at once.
    QTest::mouseClick(button, Qt::LeftButton);
    Step();
    EXPECT_TRUE(button->IsDisplayed());
}

TEST_F(DrawToolPanelTest, ToolButtonsCarryTheirTextsAndTipsInBothLanguages)
{
    const struct {
        Tool tool;
        const char* en;
        const char* fr;
    } cases[] = {{Tool::Pen, "Pen", "Stylo"}, {Tool::PaintBucket, "Paint bucket", "Pot de peinture"},
                 {Tool::EyeDropper, "Eye dropper", "Pipette"}};
    for (const auto& c : cases) {
        EXPECT_EQ(panel->Toggle(c.tool)->Text(), QString::fromUtf8(c.en));
        EXPECT_FALSE(panel->Toggle(c.tool)->toolTip().isEmpty());
    }
    const QString englishTip = panel->Toggle(Tool::Pen)->toolTip();
    // The language changes while the panel exists, so its toggles must replace their texts and
    // tips in place.
    LoadLanguage(QStringLiteral("content-FR"));
    for (const auto& c : cases)
        EXPECT_EQ(panel->Toggle(c.tool)->Text(), QString::fromUtf8(c.fr));
    // The tip's wording is not fixed here; it only has to differ from the English one and not be
    // empty.
    EXPECT_NE(panel->Toggle(Tool::Pen)->toolTip(), englishTip);
    EXPECT_FALSE(panel->Toggle(Tool::Pen)->toolTip().isEmpty());
}

TEST_F(DrawToolPanelTest, SprayPaintsInTheColourInUse)
{
    // Colour and shape are checked apart: each pixel must carry the full colour, transparent ones
    // included, and only the alpha follows the shape. The lambda returns nothing because ASSERT
    // macros need a void function, and a failure leaves the lambda, not the test.
    const auto expectTinted = [](const QImage& texture, const QColor& colour, const QImage& shape) {
        ASSERT_EQ(texture.size(), shape.size());
        for (int y = 0; y < texture.height(); ++y)
            for (int x = 0; x < texture.width(); ++x) {
                const QRgb p = texture.pixel(x, y);
                ASSERT_EQ(qRgb(qRed(p), qGreen(p), qBlue(p)), colour.rgb());
                ASSERT_EQ(qAlpha(p), qAlpha(shape.pixel(x, y)));
            }
    };
    // Without a stamp from the screen the panel gives its own.
    const QImage ownShape = DrawToolPanel::SprayTexture(Qt::black);
    // Before any pick the texture is already tinted with the starting colour, black.
    expectTinted(properties.DrawTexture(), Qt::black, ownShape);
    QTest::mouseClick(panel->Selector()->Swatches().at(7), Qt::LeftButton);
    expectTinted(properties.DrawTexture(), panel->Selector()->Swatches().at(7)->Color(), ownShape);

    // The screen's stamp keeps its shape.
    DrawProperties screenState;
    // The stamp holds alphas 0, 200 and 255, so a lost half-tone would show. Its unequal sides and
    // two scattered pixels would reveal swapped axes.
    QImage stamp(3, 2, QImage::Format_ARGB32);
    stamp.fill(0u);
    stamp.setPixel(1, 0, qRgba(0, 0, 0, 200));
    stamp.setPixel(2, 1, qRgba(0, 0, 0, 255));
    // The stamp is set before the panel is built, so the panel finds it in the state and does not
    // supply its own.
    screenState.SetDrawTexture(stamp);
    // This panel has no parent. It is declared after screenState, so it is destroyed while that
    // state still exists.
    DrawToolPanel other(screenState);
    expectTinted(screenState.DrawTexture(), Qt::black, stamp);
    // A new colour must change the tint but keep the stamp's alphas, including the partly
    // transparent pixel.
    screenState.SelectColor(ColorSelector::FromQColor(QColor(200, 10, 10)));
    expectTinted(screenState.DrawTexture(), QColor(200, 10, 10), stamp);
}

TEST_F(DrawToolPanelTest, TheSwatchInUseIsRinged)
{
    const auto& swatches = panel->Selector()->Swatches();
    EXPECT_TRUE(swatches.at(0)->IsSelected()) << "black, the colour at start";
    QTest::mouseClick(swatches.at(4), Qt::LeftButton);
    // Checks each swatch, so the ring must also have left swatch 0.
    for (std::size_t i = 0; i < swatches.size(); ++i)
        EXPECT_EQ(swatches[i]->IsSelected(), i == 4) << i;
    // (1, 2, 3) matches no swatch, so no ring may remain, not even on the one clicked last.
    properties.EyeDropColor(ColorSelector::FromQColor(QColor(1, 2, 3)));
    for (ColorSwatch* swatch : swatches)
        EXPECT_FALSE(swatch->IsSelected());
}

TEST_F(DrawToolPanelTest, ConfirmButtonsStayWithinReachInTheReducedForm)
{
    ConfirmWandPanel& wand = panel->WandPanel();
    int confirms = 0;
    wand.confirmHook = [&] { ++confirms; };
    Choose(Tool::MagicWand);
    wand.EnableConfirmation(true);
    // Hide folds the panel to its reduced form and does not hide it. The confirm canvas moves into
    // that form, which keeps the buttons usable there.
    wand.Hide();
    EXPECT_TRUE(wand.Reduced()->isAncestorOf(wand.ConfirmCanvas()));
    EXPECT_TRUE(wand.IsConfirmationShown());
    EXPECT_TRUE(wand.ConfirmButton()->isVisible());
    QTest::mouseClick(wand.ConfirmButton(), Qt::LeftButton);
    EXPECT_EQ(confirms, 1);
    wand.EnableConfirmation(false);
    wand.Show();
    // Show moves the canvas back under the complete form. Qt may change a widget's visibility when
    // it gets a new parent, so the disabled state is checked again after the move.
    EXPECT_TRUE(wand.Complete()->isAncestorOf(wand.ConfirmCanvas()));
    EXPECT_FALSE(wand.IsConfirmationShown()) << "moving between forms keeps it hidden";
}
