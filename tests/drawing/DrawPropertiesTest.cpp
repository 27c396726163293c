/*
 * Checks how the drawing settings change when a tool, size, tolerance or colour is selected, and
 * what the listeners are told. Heard subscribes to the static events of DrawProperties and records
 * the values in the order they arrive, so a test creates it after the setup calls whose events
 * should not count. The tests then compare both the getters and the recorded lists.
 */
#include "drawing/DrawProperties.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VEXO;
using namespace VEXO::Drawings;
using Tool = DrawProperties::DrawTool;
using Shape = DrawProperties::DrawShape;
using Mode = DrawProperties::DrawMode;
using Type = DrawProperties::DrawType;

namespace {

// The callbacks capture this, so a Heard has to stay where it was built. The lists are declared
// before the subscriptions, so they exist before a callback can run and are destroyed after the
// subscriptions.
struct Heard {
    std::vector<int> shapes;
    std::vector<Tool> tools;
    std::vector<int> sizes;
    std::vector<float> tolerances;
    std::vector<Color> colours;
    Subscription a = DrawProperties::OnDrawShapeChanged.Subscribe([this](int s) { shapes.push_back(s); });
    Subscription b = DrawProperties::OnToolChanged.Subscribe([this](Tool t) { tools.push_back(t); });
    Subscription c = DrawProperties::OnDrawSizeChanged.Subscribe([this](int s) { sizes.push_back(s); });
    Subscription d = DrawProperties::OnSensibilityChanged.Subscribe([this](float t) { tolerances.push_back(t); });
    Subscription e = DrawProperties::OnColorChanged.Subscribe([this](const Color& c) { colours.push_back(c); });
};

} // namespace

TEST(DrawProperties, EachSelectionSetsItsToolFields)
{
    struct Case {
        void (DrawProperties::*select)();
        Tool tool;
        Shape shape;
        Mode mode;
        Type type; // after selecting from the eraser (type Erase)
    } cases[] = {
        {&DrawProperties::SelectSpray, Tool::Spray, Shape::Texture, Mode::Spray, Type::Interpolate},
        {&DrawProperties::SelectRoundTool, Tool::Pen, Shape::Round, Mode::Line, Type::Replace},
        {&DrawProperties::SelectBizeauTool, Tool::Biseau, Shape::Square, Mode::Line, Type::Replace},
        {&DrawProperties::SelectMagicWand, Tool::MagicWand, Shape::None, Mode::MagicWand, Type::Erase},
        {&DrawProperties::SelectPaintBucket, Tool::PaintBucket, Shape::None, Mode::PaintBucket, Type::Erase},
        {&DrawProperties::SelectEyeDrop, Tool::EyeDropper, Shape::None, Mode::SingleClick, Type::Erase},
    };
    for (const Case& c : cases) {
        DrawProperties properties;
        // Starting from the eraser shows which selections set the type. Spray changes it to
        // Interpolate and the two line tools to Replace, while wand, bucket and dropper leave
        // Erase in place.
        properties.SelectEraser();
        Heard heard;
        (properties.*c.select)();
        EXPECT_EQ(properties.Tool(), c.tool);
        EXPECT_EQ(properties.ToolShape(), c.shape);
        EXPECT_EQ(properties.ToolMode(), c.mode);
        EXPECT_EQ(properties.ToolType(), c.type);
        // One entry in each list: a selection announces shape and tool once, with the shape passed
        // as an int.
        EXPECT_EQ(heard.shapes, std::vector<int>{int(c.shape)});
        EXPECT_EQ(heard.tools, std::vector<Tool>{c.tool});
    }
}

// The second call finds the tool already in hand and clears tool and shape. Both events are still
// sent, so listeners learn that nothing is selected.
TEST(DrawProperties, SelectingTheSameToolTwicePutsItDown)
{
    DrawProperties properties;
    properties.SelectRoundTool();
    Heard heard;
    properties.SelectRoundTool();
    EXPECT_EQ(properties.Tool(), Tool::None);
    EXPECT_EQ(properties.ToolShape(), Shape::None);
    EXPECT_EQ(properties.ToolType(), Type::Replace); // the type stays
    EXPECT_EQ(heard.shapes, std::vector<int>{0});
    EXPECT_EQ(heard.tools, std::vector<Tool>{Tool::None});
}

TEST(DrawProperties, SizesTruncateTolerancesClampColoursReachThePicker)
{
    DrawProperties properties;
    Heard heard;
    // The fraction is cut off, not rounded: 12.9 gives 12, and the event carries the stored value.
    properties.SelectSize(12.9f);
    // Tolerances are limited to the range 0 to 1 before listeners hear them, so 1.7 arrives as 1
    // and -0.2 as 0.
    properties.SelectSensibilty(1.7f);
    properties.SelectSensibilty(-0.2f);
    EXPECT_EQ(properties.DrawSize(), 12);
    EXPECT_EQ(heard.sizes, std::vector<int>{12});
    EXPECT_EQ(heard.tolerances, (std::vector<float>{1.f, 0.f}));
    EXPECT_EQ(properties.WandSensibility(), 0.f);

    Color picked;
    // The callback refers to the local variable, which therefore has to outlive the picker's use.
    properties.SetPicker([&](const Color& c) { picked = c; });
    const Color green{0.f, 1.f, 0.f, 1.f};
    properties.EyeDropColor(green);
    EXPECT_EQ(picked, green);
    EXPECT_EQ(properties.DrawColor(), green);
    properties.SelectColor(Color::White());
    EXPECT_EQ(picked, green); // only the dropper sets the picker
    // Both the dropper and SelectColor announce the colour, although only the dropper passes it to
    // the picker.
    EXPECT_EQ(heard.colours.size(), 2u);
}

// The object made first becomes the instance. The second has a scope of its own to show that its
// destruction leaves the first installed.
TEST(DrawProperties, OneInstanceAndResets)
{
    DrawProperties first;
    {
        DrawProperties second;
        EXPECT_EQ(DrawProperties::Instance(), &first);
        EXPECT_FALSE(second.IsInstalled());
    }
    EXPECT_EQ(DrawProperties::Instance(), &first);
    EXPECT_EQ(first.DrawSize(), 1);
    EXPECT_EQ(first.WandSensibility(), 0.5f);
    EXPECT_EQ(first.DrawColor(), Color::Black());
    EXPECT_EQ(first.Ratio(), 10.f);
    first.SelectSpray();
    Heard heard;
    first.Initialise();
    EXPECT_EQ(first.Tool(), Tool::None);
    // A full reset also clears the type, unlike putting a tool down, which keeps it.
    EXPECT_EQ(first.ToolType(), Type::None);
    first.OnEnable();
    // Initialise and OnEnable together announce None twice as the tool and send nothing about the
    // shape.
    EXPECT_EQ(heard.tools, (std::vector<Tool>{Tool::None, Tool::None}));
    EXPECT_TRUE(heard.shapes.empty());
}
