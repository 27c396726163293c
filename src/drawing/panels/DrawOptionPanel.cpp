/*
 * Shows the anchor of the brush in hand and the brush size as text. The tool arrives through a
 * static event, with one direct call at construction for the current tool, while the size text
 * changes only when UpdateSensibilityDisplay is called.
 */
#include "drawing/panels/DrawOptionPanel.h"

namespace VEXO::Drawings {

using Tool = DrawProperties::DrawTool;

DrawOptionPanel::DrawOptionPanel(DrawProperties& properties, QWidget* parent) : ToolOptionPanel(parent)
{
    setObjectName(QStringLiteral("DrawOptionPanel"));
    penAnchor_ = AddAnchor(ToolIcon::Pen, QStringLiteral("DR_tool_pen"), QStringLiteral("DR_tip_pen"));
    eraserAnchor_ = AddAnchor(ToolIcon::Eraser, QStringLiteral("DR_tool_eraser"), QStringLiteral("DR_tip_eraser"));
    biseauAnchor_ = AddAnchor(ToolIcon::Bevel, QStringLiteral("DR_tool_bevel"), QStringLiteral("DR_tip_bevel"));
    UpdateSensibilityDisplay(properties.DrawSize());
    toolChanged_ = DrawProperties::OnToolChanged.Subscribe([this](Tool t) { UpdateDisplay(t); });
    UpdateDisplay(properties.Tool());
}

// Tools outside these three map to None, which makes UpdateDisplay show no anchor.
DrawOptionPanel::Anchor DrawOptionPanel::AnchorFor(Tool tool)
{
    switch (tool) {
    case Tool::Pen: return Anchor::Pen;
    case Tool::Eraser: return Anchor::Eraser;
    case Tool::Biseau: return Anchor::Biseau;
    default: return Anchor::None;
    }
}

// QString::number keeps up to six significant digits and drops trailing zeros: 12.0 gives "12px"
// and 12.5 gives "12.5px".
QString DrawOptionPanel::SizeText(double size)
{
    return QString::number(size) + QStringLiteral("px");
}

void DrawOptionPanel::UpdateDisplay(Tool tool)
{
    Show();
    shown_ = AnchorFor(tool);
    switch (shown_) {
    case Anchor::Pen: ShowOnly(penAnchor_); break;
    case Anchor::Eraser: ShowOnly(eraserAnchor_); break;
    case Anchor::Biseau: ShowOnly(biseauAnchor_); break;
    case Anchor::None: ShowOnly(nullptr); break;
    }
}

void DrawOptionPanel::UpdateSensibilityDisplay(double size)
{
    SetValueText(SizeText(size));
}

} // namespace VEXO::Drawings
