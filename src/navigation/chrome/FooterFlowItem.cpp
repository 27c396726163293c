/*
 * Paints one station of the footer and keeps its label, colours and size in step with its look.
 * Init turns an index and the current step into a look, and the three Display methods each hand a
 * fixed set of colours to Apply, which stores them for paintEvent and restyles the label and the
 * separator. SetCompact reads the stored look and the label's text, so it has to run after Init to
 * give the right result. SetSeparator only stores the pointer; the line takes its colour at the
 * next Apply.
 */
#include "navigation/chrome/FooterFlowItem.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

namespace {
constexpr int CircleSize = 34;
constexpr int CircleLeft = 2;
} // namespace

FooterFlowItem::FooterFlowItem(QWidget* parent) : QWidget(parent)
{
    green = ColorManager::Themed(ColorManager::GREEN);
    red = ColorManager::Themed(ColorManager::MAIN);
    grey = ColorManager::Themed(ColorManager::GREY);
    label = new QLabel(this);
    label->setFont(FontManager::Themed(FontManager::REGULAR, 17));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(CircleLeft + CircleSize + 10, 0, 4, 0);
    row->addWidget(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    DisplayFuture();
}

QSize FooterFlowItem::sizeHint() const
{
    // isVisibleTo(this) asks whether the label itself was hidden, so the width is right even
    // before the footer is on screen. With a label 60 wide the hint is 2 + 34 + 10 + 60 + 4 = 110;
    // without one it is 2 + 34 + 2 = 38.
    if (!label->isVisibleTo(this))
        return {CircleLeft + CircleSize + 2, CircleSize + 8};
    return {CircleLeft + CircleSize + 10 + label->sizeHint().width() + 4, CircleSize + 8};
}

void FooterFlowItem::SetCompact(bool compact)
{
    // Init leaves the label's visibility alone, so a station given another look or text shows or
    // hides its name only once this runs. An empty text stays hidden even on the current station.
    label->setVisible(!label->text().isEmpty() && (!compact || look_ == FooterFlowPlan::Look::Current));
    layout()->setContentsMargins(CircleLeft + CircleSize + (label->isVisibleTo(this) ? 10 : 0), 0,
                                 label->isVisibleTo(this) ? 4 : 0, 0);
    updateGeometry();
}

bool FooterFlowItem::IsLabelShown() const
{
    return label->isVisibleTo(this);
}

QString FooterFlowItem::LabelText() const
{
    return label->text();
}

void FooterFlowItem::SetSeparator(QWidget* newSeparator)
{
    separator = newSeparator;
}

void FooterFlowItem::Init(int id, const QString& labelText, int currentStep)
{
    label->setText(labelText);
    number_ = id + 1;
    switch (FooterFlowPlan::LookOf(id, currentStep)) {
    case FooterFlowPlan::Look::Past:
        DisplayChecked();
        break;
    case FooterFlowPlan::Look::Current:
        DisplayCurrent();
        break;
    case FooterFlowPlan::Look::Future:
        DisplayFuture();
        break;
    }
    updateGeometry();
}

// A past station: a ring with its number, in red.
void FooterFlowItem::DisplayChecked()
{
    Apply(FooterFlowPlan::Look::Past, red, red, 1, red, grey);
}

// The current station: a filled disc with a white number.
void FooterFlowItem::DisplayCurrent()
{
    Apply(FooterFlowPlan::Look::Current, red, red, 0, Qt::white, grey);
}

void FooterFlowItem::DisplayFuture()
{
    Apply(FooterFlowPlan::Look::Future, grey, grey, 1, grey, grey);
}

void FooterFlowItem::Apply(FooterFlowPlan::Look look, QColor labelColor, QColor circle, int border, QColor number,
                           QColor line)
{
    look_ = look;
    circleColor_ = circle;
    borderWidth_ = border;
    numberColor_ = number;
    separatorColor_ = line;
    label->setStyleSheet(QStringLiteral("color: %1;").arg(labelColor.name()));
    // The QPointer reads null both before a separator is set, as in the constructor, and after the
    // separator was destroyed.
    if (separator)
        separator->setStyleSheet(QStringLiteral("background: %1;").arg(line.name()));
    update();
}

void FooterFlowItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(CircleLeft, (height() - CircleSize) / 2.0, CircleSize, CircleSize);
    if (borderWidth_ == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(circleColor_);
        p.drawEllipse(circle);
    } else {
        // The ring is drawn two canvas pixels thick: one pixel vanishes once the canvas is scaled down.
        p.setPen(QPen(circleColor_, 2.0 * borderWidth_));
        p.setBrush(Qt::white);
        // The pen straddles the outline, so the ring is pulled in by half its width of 2: its
        // outer edge then lies on the same 34 pixel circle as the filled disc.
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
    p.setPen(numberColor_);
    p.setFont(FontManager::Themed(FontManager::BOLD, 17));
    p.drawText(circle, Qt::AlignCenter, QString::number(number_));
}

} // namespace VEXO::Navigation
