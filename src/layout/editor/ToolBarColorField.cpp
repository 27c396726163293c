/*
 * Shows a text colour as a swatch and edits it through a pop-up picker. A picked colour is painted
 * and sent to the toolbar manager at once, and CommitColor follows when the picker closes. Placing
 * and committing hang on the picker's own show and hide events, so they happen however it is
 * opened or closed. RefreshSelection brings the manager's colour back into picker and swatch.
 */
#include "layout/editor/ToolBarColorField.h"

#include "layout/editor/ToolbarIcons.h"
#include "ui/ColorPicker.h"
#include "ui/ColorSelector.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace VEXO::Editor {

using TextAction = ToolbarManager::TextAction;

ToolBarColorField::ToolBarColorField(TextAction action, QString tipKey, QWidget* pickerHolder, QWidget* parent)
    : QWidget(parent), ToolBarField(action), tipKey(std::move(tipKey))
{
    setFixedSize(ToolbarIcons::ButtonSize, ToolbarIcons::ButtonSize);
    // Parented to the holder, the picker can extend past this small field, but it then no longer
    // hides or dies with it; hideEvent and the destructor see to that.
    picker = new UI::ColorPicker(pickerHolder ? pickerHolder : this);
    picker->resize(picker->sizeHint());
    picker->setAutoFillBackground(true);
    picker->installEventFilter(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(3, 3, 3, 3);
    imageDisplay = new Utilities::ColorSelector(picker, this);
    box->addWidget(imageDisplay);
    // The letter over the swatch takes no press: the swatch gets it.
    display = new QLabel(imageDisplay);
    auto* over = new QVBoxLayout(imageDisplay);
    over->setContentsMargins(0, 0, 0, 0);
    over->addWidget(display);
    display->setAttribute(Qt::WA_TransparentForMouseEvents);
    display->setAlignment(Qt::AlignCenter);
    display->setText(action == TextAction::FONTBACKGROUND ? QStringLiteral("Ab") : QStringLiteral("A"));
    connect(picker, &UI::ColorPicker::colorChanged, this, [this](const QColor& c) { SetColor(c); });
    Paint(Qt::black);
}

// The picker lives in the holder; it goes with the field.
ToolBarColorField::~ToolBarColorField()
{
    if (picker && picker->parent() != this)
        delete picker;
}

void ToolBarColorField::UpdateData(QColor data)
{
    if (ToolbarManager* manager = ToolbarManager::Instance())
        manager->UpdateColor(data, action);
}

void ToolBarColorField::RefreshSelection()
{
    ToolbarManager* manager = ToolbarManager::Instance();
    const QColor c = manager ? manager->GetColor(action) : QColor(Qt::black);
    picker->SetColor(c); // raises no change
    Paint(c);
}

void ToolBarColorField::SetColor(const QColor& color)
{
    Paint(color);
    UpdateData(color);
}

void ToolBarColorField::Switch()
{
    if (PickerDisplayed())
        HidePicker();
    else
        picker->show();
}

bool ToolBarColorField::PickerDisplayed() const
{
    return picker && picker->isVisible();
}

void ToolBarColorField::Paint(const QColor& color)
{
    imageDisplay->ChangeColor(color);
    // The letter stays readable on any swatch; a clear one shows the toolbar behind it.
    const bool dark = color.alpha() > 100 && color.lightnessF() < 0.55;
    display->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: bold; background: transparent;")
                               .arg(dark ? QStringLiteral("white") : QStringLiteral("#1c1c1e")));
}

bool ToolBarColorField::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the picker's own destructor sends events here.
    if (event->type() == QEvent::Show && watched == picker) {
        PlacePicker();
        // The manager receives full transparency while the swatch is painted white, so the two
        // differ until a colour is picked.
        if (action == TextAction::FONTBACKGROUND) {
            // Opening the background's picker starts from a clear background.
            UpdateData(QColor(0, 0, 0, 0));
            imageDisplay->ChangeColor(Qt::white);
        }
    } else if (event->type() == QEvent::Hide && watched == picker) {
        if (ToolbarManager* manager = ToolbarManager::Instance())
            manager->CommitColor();
    }
    return QWidget::eventFilter(watched, event);
}

void ToolBarColorField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The picker closes on disabling and enabling alike, as one in the holder would otherwise
        // stay usable beside a disabled field.
        HidePicker();
        if (isEnabled())
            Refresh();
    }
}

void ToolBarColorField::hideEvent(QHideEvent* event)
{
    HidePicker();
    QWidget::hideEvent(event);
}

void ToolBarColorField::HidePicker()
{
    if (picker && picker->isVisible())
        picker->hide();
}

// Under the swatch, inside the holder.
void ToolBarColorField::PlacePicker()
{
    QWidget* holder = picker->parentWidget();
    if (!holder || holder == this)
        return;
    const QPoint swatchTop = mapTo(holder, QPoint(0, 0));
    const QSize size = picker->size();
    // Normally 4 pixels below the field, but pushed up to fit the holder. With a holder 600 high,
    // a picker of 200 and a field 30 high at 500, 534 becomes 400. The inner max keeps the upper
    // bound from going negative when the picker is taller than the holder, as clamp needs ordered
    // bounds; y is then 0.
    const int y = std::clamp(swatchTop.y() + height() + 4, 0, std::max(0, holder->height() - size.height()));
    const int x = std::clamp(swatchTop.x(), 0, std::max(0, holder->width() - size.width()));
    picker->move(x, y);
}

} // namespace VEXO::Editor
