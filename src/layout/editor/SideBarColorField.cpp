#include "layout/editor/SideBarColorField.h"

#include "ui/ColorPicker.h"
#include "ui/ColorSelector.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>

namespace VEXO::Editor {

SideBarColorField::SideBarColorField(PropertiesPanel* panel, PropertiesPanel::ColorSettings action, QWidget* pickerHolder,
                                     QWidget* parent)
    : QWidget(parent), SideBarField(action), panel_(panel)
{
    colorPicker = new UI::ColorPicker(pickerHolder ? pickerHolder : this);
    colorPicker->resize(colorPicker->sizeHint());
    colorPicker->setAutoFillBackground(true);
    colorPicker->installEventFilter(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    swatch_ = new Utilities::ColorSelector(colorPicker, this);
    swatch_->setFixedSize(56, 28);
    row->addWidget(swatch_);
    connect(colorPicker, &UI::ColorPicker::colorChanged, this, [this](const QColor& c) {
        swatch_->ChangeColor(c);
        UpdateData(c);
    });
}

// The picker lives in the holder, which outlives nothing of ours: it goes with the field.
SideBarColorField::~SideBarColorField()
{
    if (colorPicker && colorPicker->parent() != this)
        delete colorPicker;
}

void SideBarColorField::UpdateData(QColor data)
{
    if (panel_)
        panel_->UpdateColor(data, action);
}

void SideBarColorField::RefreshSelection(PropertiesPanel::PropertiesMode newMode)
{
    mode = newMode;
    if (!panel_)
        return;
    const QColor c = panel_->GetColor(action);
    colorPicker->SetColor(c);
    swatch_->ChangeColor(c);
}

bool SideBarColorField::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the picker's own destructor sends events here, and the pointer is not to
    // be read while it is half destroyed.
    if (event->type() == QEvent::Show && watched == colorPicker)
        PlacePicker();
    return QWidget::eventFilter(watched, event);
}

// Under the swatch when there is room in the holder, else above it; always inside the holder.
void SideBarColorField::PlacePicker()
{
    QWidget* holder = colorPicker->parentWidget();
    if (!holder || holder == this)
        return;
    const QPoint swatchTop = swatch_->mapTo(holder, QPoint(0, 0));
    const QSize size = colorPicker->size();
    int y = swatchTop.y() + swatch_->height() + 4;
    if (y + size.height() > holder->height())
        y = swatchTop.y() - size.height() - 4;
    y = std::clamp(y, 0, std::max(0, holder->height() - size.height()));
    const int x = std::clamp(swatchTop.x() + swatch_->width() - size.width(), 0, std::max(0, holder->width() - size.width()));
    colorPicker->move(x, y);
}

} // namespace VEXO::Editor
