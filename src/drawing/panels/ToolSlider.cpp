/*
 * Pairs a caption with a horizontal slider and shows or hides the two together as the current tool
 * changes. Subscribe listens to the tool event and applies the present tool at once; both routes
 * end in HandleStepChanged, which checks the tool against the list given at construction. The
 * slider's value is not linked to the properties here.
 */
#include "drawing/panels/ToolSlider.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace VEXO::Drawings {

ToolSlider::ToolSlider(DrawProperties& properties, std::vector<DrawProperties::DrawTool> tools, const QString& captionKey,
                       int minimum, int maximum, QWidget* parent)
    : QWidget(parent), StateElement(std::move(tools)), properties_(properties)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(2);
    caption_ = new QLabel(this);
    caption_->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 14));
    caption_->setStyleSheet(QStringLiteral("color: %1;").arg(UI::ColorManager::Themed(UI::ColorManager::GREY).name()));
    new Utilities::LocalizedText(caption_, captionKey);
    column->addWidget(caption_);

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(minimum, maximum);
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setMinimumHeight(28);
    // The single argument fills both %1 marks. The handle comes out round: 14 plus two 3-pixel
    // borders is 20 wide, the 6-pixel groove plus 7 above and below is 20 high, and the radius is
    // 10.
    slider_->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 6px; background: #dcdce4; border-radius: 3px; }"
                       "QSlider::sub-page:horizontal { background: %1; border-radius: 3px; }"
                       "QSlider::handle:horizontal { background: white; border: 3px solid %1; width: 14px;"
                       " margin: -7px 0; border-radius: 10px; }")
            .arg(UI::ColorManager::Themed(UI::ColorManager::MAIN).name()));
    column->addWidget(slider_);
    Start(this);
}

void ToolSlider::Subscribe()
{
    toolChanged_ = DrawProperties::OnToolChanged.Subscribe([this](DrawProperties::DrawTool t) { HandleStepChanged(t); });
    // The event reports later changes, so the tool already in hand is read here.
    HandleStepChanged(properties_.Tool());
}

void ToolSlider::UnSubscribe() { toolChanged_.Reset(); }

void ToolSlider::HandleStepChanged(DrawProperties::DrawTool newStep)
{
    setVisible(ShouldDisplay(newStep));
}

} // namespace VEXO::Drawings
