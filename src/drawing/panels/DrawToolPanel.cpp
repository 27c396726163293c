/*
 * Builds the drawing side panel as one column and keeps its controls in step with the shared tool
 * state. Input runs from a control into DrawProperties; changes made elsewhere come back through
 * its static events, whose handlers update the widgets without selecting the value again. The
 * constructor's order matters: starting values are set before the signals are connected, and the
 * picker group and the selector exist before the button that opens the picker. The colour in use
 * also tints the spray stamp, which is recomputed from a kept shape at each colour change.
 */
#include "drawing/panels/DrawToolPanel.h"

#include "drawing/panels/ColorPickerDraw.h"
#include "drawing/panels/ColorSelector.h"
#include "drawing/panels/ConfirmWandPanel.h"
#include "drawing/panels/DrawOptionPanel.h"
#include "drawing/panels/ToolIcon.h"
#include "drawing/panels/ToolSlider.h"
#include "drawing/panels/ToolToggle.h"
#include "ui/ColorManager.h"
#include "ui/ColorPicker.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace VEXO::Drawings {

using Tool = DrawProperties::DrawTool;
using UI::ColorManager;
using UI::FontManager;

namespace {

// One row describes one button. `select` is a member function pointer, so a new tool needs only a
// new row here and no further branch in SelectTool.
struct ToolButtonSpec {
    Tool tool;
    ToolIcon::Kind icon;
    const char* textKey;
    const char* tipKey;
    void (DrawProperties::*select)();
    const char* objectName;
};

// The buttons in reading order, two to a row.
const ToolButtonSpec toolButtons[] = {
    {Tool::Pen, ToolIcon::Pen, "DR_tool_pen", "DR_tip_pen", &DrawProperties::SelectRoundTool, "ToolPen"},
    {Tool::Biseau, ToolIcon::Bevel, "DR_tool_bevel", "DR_tip_bevel", &DrawProperties::SelectBizeauTool, "ToolBevel"},
    {Tool::Eraser, ToolIcon::Eraser, "DR_tool_eraser", "DR_tip_eraser", &DrawProperties::SelectEraser, "ToolEraser"},
    {Tool::Spray, ToolIcon::Spray, "DR_tool_spray", "DR_tip_spray", &DrawProperties::SelectSpray, "ToolSpray"},
    {Tool::MagicWand, ToolIcon::Wand, "DR_tool_wand", "DR_tip_wand", &DrawProperties::SelectMagicWand, "ToolWand"},
    {Tool::PaintBucket, ToolIcon::Bucket, "DR_tool_bucket", "DR_tip_bucket", &DrawProperties::SelectPaintBucket, "ToolBucket"},
    {Tool::EyeDropper, ToolIcon::Dropper, "DR_tool_dropper", "DR_tip_dropper", &DrawProperties::SelectEyeDrop, "ToolDropper"},
};

// The selection a tool's button makes (a second press puts the tool down).
void SelectTool(DrawProperties& properties, Tool tool)
{
    // A tool without a row selects nothing.
    for (const ToolButtonSpec& spec : toolButtons)
        if (spec.tool == tool)
            (properties.*spec.select)();
}

QLabel* Caption(QWidget* parent, const QString& key)
{
    auto* label = new QLabel(parent);
    label->setFont(FontManager::Themed(FontManager::REGULAR, 14));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    new Utilities::LocalizedText(label, key);
    return label;
}

} // namespace

DrawToolPanel::DrawToolPanel(DrawProperties& properties, QWidget* parent) : QWidget(parent), properties_(properties)
{
    setObjectName(QStringLiteral("DrawToolPanel"));
    setFixedWidth(PanelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto* tools = new QGridLayout;
    tools->setSpacing(6);
    int index = 0;
    for (const ToolButtonSpec& spec : toolButtons) {
        auto* toggle = new ToolToggle(properties_, {spec.tool}, spec.icon, QString::fromLatin1(spec.textKey),
                                      QString::fromLatin1(spec.tipKey), this);
        toggle->setObjectName(QString::fromLatin1(spec.objectName));
        // The tool is captured by value, as the loop's `spec` is out of scope by the time a click
        // arrives.
        connect(toggle, &ToolToggle::clicked, this, [this, tool = spec.tool] { SelectTool(properties_, tool); });
        // Index 3 goes to row 1, column 1; the seventh button, index 6, stands alone in row 3.
        tools->addWidget(toggle, index / 2, index % 2);
        toggles_[spec.tool] = toggle;
        ++index;
    }
    column->addLayout(tools);
    column->addSpacing(4);

    // The two sliders share one place, kept while neither shows, so the column never jumps.
    auto* sliderArea = new QWidget(this);
    auto* sliders = new QGridLayout(sliderArea);
    sliders->setContentsMargins(0, 0, 0, 0);
    sizeSlider_ = new ToolSlider(properties_, {Tool::Pen, Tool::Biseau, Tool::Eraser, Tool::Spray},
                                 QStringLiteral("DR_size"), SizeMinimum, SizeMaximum, sliderArea);
    sizeSlider_->setObjectName(QStringLiteral("SizeSlider"));
    sliders->addWidget(sizeSlider_, 0, 0);
    // The slider works in whole percent, 0 to 100, while the tool state holds 0 to 1; the handlers
    // below convert between them.
    toleranceSlider_ = new ToolSlider(properties_, {Tool::MagicWand, Tool::PaintBucket}, QStringLiteral("DR_tolerance"), 0,
                                      100, sliderArea);
    toleranceSlider_->setObjectName(QStringLiteral("ToleranceSlider"));
    sliders->addWidget(toleranceSlider_, 0, 0);
    sliderArea->setFixedHeight(std::max(sizeSlider_->sizeHint().height(), toleranceSlider_->sizeHint().height()));
    column->addWidget(sliderArea);

    // Both option panels share one place; at most one shows its group at a time.
    auto* options = new QGridLayout;
    options->setContentsMargins(0, 0, 0, 0);
    noToolHint_ = new QLabel(this);
    noToolHint_->setObjectName(QStringLiteral("NoToolHint"));
    noToolHint_->setAlignment(Qt::AlignCenter);
    noToolHint_->setWordWrap(true);
    noToolHint_->setFont(FontManager::Themed(FontManager::LIGHT, 15));
    noToolHint_->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    new Utilities::LocalizedText(noToolHint_, QStringLiteral("DR_no_tool"));
    options->addWidget(noToolHint_, 0, 0);
    optionPanel_ = new DrawOptionPanel(properties_, this);
    options->addWidget(optionPanel_, 0, 0, Qt::AlignTop);
    wandPanel_ = new ConfirmWandPanel(properties_, this);
    options->addWidget(wandPanel_, 0, 0, Qt::AlignTop);
    column->addLayout(options);

    // The sliders report to the tool state and to the option panels' texts.
    QSlider* size = sizeSlider_->Slider();
    // Set before valueChanged is connected, so the clamped value is not written back: a stored
    // size outside the slider's range shows as the nearest limit but stays as it is in the tool
    // state.
    size->setValue(std::clamp(properties_.DrawSize(), SizeMinimum, SizeMaximum));
    // Nothing is connected yet, so the text has to be set by hand.
    optionPanel_->UpdateSensibilityDisplay(size->value());
    connect(size, &QSlider::valueChanged, this, [this](int v) {
        properties_.SelectSize(float(v));
        optionPanel_->UpdateSensibilityDisplay(v);
    });
    // A size or tolerance chosen elsewhere moves the slider too, without announcing it again.
    sizeChanged_ = DrawProperties::OnDrawSizeChanged.Subscribe([this, size](int s) {
        // While the user drags, the slider already holds the new size when it is announced, so the
        // handler stops here and the round trip ends.
        if (size->value() == s)
            return;
        const QSignalBlocker quiet(size);
        size->setValue(s);
        // The blocked signal would have updated this text, so it is done directly.
        optionPanel_->UpdateSensibilityDisplay(s);
    });
    QSlider* tolerance = toleranceSlider_->Slider();
    // Rounding picks the nearest step: 0.333 puts the slider at 33.
    tolerance->setValue(int(std::lround(properties_.WandSensibility() * 100.f)));
    connect(tolerance, &QSlider::valueChanged, this, [this](int v) {
        // Step 53 becomes 0.53.
        const float sensibility = float(v) / 100.f;
        properties_.SelectSensibilty(sensibility);
        wandPanel_->UpdateSensibilityDisplay(sensibility);
    });
    sensibilityChanged_ = DrawProperties::OnSensibilityChanged.Subscribe([this, tolerance](float t) {
        // Compared as whole steps, since exact floats would rarely match: an announced 0.333 with
        // the slider at 33 changes nothing.
        const int step = int(std::lround(t * 100.f));
        if (tolerance->value() == step)
            return;
        const QSignalBlocker quiet(tolerance);
        tolerance->setValue(step);
        wandPanel_->UpdateSensibilityDisplay(t);
    });

    column->addSpacing(4);
    colorRow_ = new QWidget(this);
    auto* colorLayout = new QVBoxLayout(colorRow_);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->setSpacing(6);
    auto* colorHeader = new QHBoxLayout;
    colorHeader->addWidget(Caption(colorRow_, QStringLiteral("DR_color")));
    colorHeader->addStretch();
    colorLayout->addLayout(colorHeader);

    selector_ = new ColorSelector(properties_, ColorSelector::DefaultPalette(), colorRow_);
    selector_->setObjectName(QStringLiteral("ColorSelector"));

    // The group is a child of the panel but is in no layout, so it floats over the column. Its
    // size and position must therefore be set by hand, the position in PlacePicker.
    pickerGroup_ = new QWidget(this);
    pickerGroup_->setObjectName(QStringLiteral("ColorPickerGroup"));
    pickerGroup_->setAttribute(Qt::WA_StyledBackground);
    pickerGroup_->setStyleSheet(QStringLiteral("#ColorPickerGroup { background: white; border: 1.5px solid #dcdce4;"
                                               " border-radius: 12px; }"));
    auto* pickerLayout = new QVBoxLayout(pickerGroup_);
    pickerLayout->setContentsMargins(4, 4, 4, 4);
    picker_ = new UI::ColorPicker(pickerGroup_);
    picker_->setObjectName(QStringLiteral("DrawColorPicker"));
    pickerLayout->addWidget(picker_);
    // The extra 8 pixels are the layout's 4 pixel margins on both sides.
    pickerGroup_->setFixedSize(picker_->sizeHint() + QSize(8, 8));

    pickerButton_ = new ColorPickerDraw(pickerGroup_, selector_, colorRow_);
    pickerButton_->setFixedSize(64, 30);
    colorHeader->addWidget(pickerButton_);
    selector_->AddMainPreview(pickerButton_);
    colorLayout->addWidget(selector_);
    column->addWidget(colorRow_);
    column->addStretch();

    const QColor current = ColorSelector::ToQColor(properties_.DrawColor());
    // Picker and previews take the current colour before colorChanged is connected, so this setup
    // cannot count as a choice by the user.
    picker_->SetColor(current);
    selector_->PaintPreviews(current);
    connect(picker_, &UI::ColorPicker::colorChanged, selector_, &ColorSelector::SelectPreviewColor);
    // Placed again at each click, because the colour row may have moved since the last time.
    connect(pickerButton_, &ColorPickerDraw::clicked, this, &DrawToolPanel::PlacePicker);
    // The selector connected to these swatches first, and Qt calls slots in connection order, so
    // the colour is already selected when the picker follows.
    for (ColorSwatch* swatch : selector_->Swatches())
        connect(swatch, &ColorSwatch::clicked, picker_, [this, swatch] { picker_->SetColor(swatch->Color()); });
    // The dropper's pick reaches the picker through the tool state's hook.
    properties_.SetPicker([picker = QPointer<UI::ColorPicker>(picker_)](const Color& c) {
        if (picker)
            picker->SetColor(ColorSelector::ToQColor(c));
    });
    colorChanged_ = DrawProperties::OnColorChanged.Subscribe([this](const Color& c) { FollowColor(ColorSelector::ToQColor(c)); });

    // The spray stamp keeps the screen's shape and takes the colour in use.
    sprayShape_ = properties_.DrawTexture().isNull() ? SprayTexture(Qt::black) : properties_.DrawTexture();
    // The shape's own colour is irrelevant, since tinting keeps only its alpha; that is why the
    // stand-by shape can be plain black.
    properties_.SetDrawTexture(Tinted(sprayShape_, current));

    // The hint is visible only while no tool is in hand. The handler reads the tool state instead
    // of its argument, and is run once by hand for the starting tool.
    const auto followTool = [this](Tool) { noToolHint_->setVisible(properties_.Tool() == Tool::None); };
    toolChanged_ = DrawProperties::OnToolChanged.Subscribe(followTool);
    followTool(properties_.Tool());
}

// The picker hook holds the picker weakly, so a tool state outliving the panel reaches nothing,
// and a screen that destroys its tool state first is never touched here.
DrawToolPanel::~DrawToolPanel() = default;

// Gives null for a tool that has no button, such as None, so callers must check.
ToolToggle* DrawToolPanel::Toggle(Tool tool) const
{
    const auto it = toggles_.find(tool);
    return it == toggles_.end() ? nullptr : it->second;
}

// Reached for every announced colour. It paints and tints but does not select, so it cannot start
// another round. Tinting starts from sprayShape_ and not from the last stamp because alpha is
// multiplied: two passes at half alpha would leave a quarter.
void DrawToolPanel::FollowColor(const QColor& color)
{
    selector_->PaintPreviews(color);
    properties_.SetDrawTexture(Tinted(sprayShape_, color));
}

// Scatters dots of varying strength over a disc on a clear square image.
QImage DrawToolPanel::SprayTexture(const QColor& color, int diameter)
{
    QImage texture(diameter, diameter, QImage::Format_ARGB32);
    // Transparent pixels keep the colour, so a blend at their rim never darkens.
    texture.fill(qRgba(color.red(), color.green(), color.blue(), 0));
    // The fixed seed gives the same dot pattern on each call with the same diameter.
    QRandomGenerator random(0x5eed);
    const double radius = diameter / 2.0;
    // One dot is tried per six pixels, so a diameter of 60 makes 600 tries; dots can fall on the
    // same pixel, which leaves fewer than that visible.
    for (int i = 0; i < diameter * diameter / 6; ++i) {
        // Angles are spread evenly, distances are not: an even cover of the disc would need the
        // power 0.5, and 0.8 pulls dots inwards. A draw of 0.5 lands at about 0.55 of the radius.
        const double angle = random.generateDouble() * 2 * M_PI;
        // Denser towards the middle.
        const double r = radius * std::pow(random.generateDouble(), 0.8) * 0.95;
        const int x = int(radius + r * std::cos(angle));
        const int y = int(radius + r * std::sin(angle));
        // The factor 0.95 already keeps dots inside the image; this check protects setPixel, which
        // accepts only valid coordinates, if the factors above change.
        if (x < 0 || y < 0 || x >= diameter || y >= diameter)
            continue;
        // Alpha runs from 114 for a draw of 0 up to 254, as generateDouble stays below 1.
        const int alpha = int(255 * (0.45 + 0.55 * random.generateDouble()));
        // A later dot replaces an earlier one on the same pixel; their alphas do not add up.
        texture.setPixel(x, y, qRgba(color.red(), color.green(), color.blue(), alpha));
    }
    return texture;
}

// Returns a new image in the given colour, using the stamp only for its alpha.
QImage DrawToolPanel::Tinted(const QImage& stamp, const QColor& color)
{
    // ARGB32 stores each pixel as one QRgb, which the cast below depends on. scanLine detaches
    // shared data, so the caller's stamp stays unchanged.
    QImage tinted = stamp.convertToFormat(QImage::Format_ARGB32);
    // The colour's own transparency scales the stamp: a pixel of alpha 200 with a colour of alpha
    // 128 becomes 100.
    const double alpha = color.alphaF();
    for (int y = 0; y < tinted.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x)
            row[x] = qRgba(color.red(), color.green(), color.blue(), int(std::lround(qAlpha(row[x]) * alpha)));
    }
    return tinted;
}

void DrawToolPanel::PlacePicker()
{
    // Over the panel, just above the colour row, so the swatch that opened it stays in view.
    const QSize size = pickerGroup_->size();
    const int x = (width() - size.width()) / 2;
    // With the row's top at 400 and a picker 200 high, y is 194. With the top at 150 the result
    // would be -56, so the picker stops at 4 and may cover the row.
    const int y = std::max(4, colorRow_->geometry().top() - size.height() - 6);
    pickerGroup_->move(x, y);
}

// No layout moves the floating picker, so each resize has to centre it again, even while it is
// hidden.
void DrawToolPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlacePicker();
}


} // namespace VEXO::Drawings
