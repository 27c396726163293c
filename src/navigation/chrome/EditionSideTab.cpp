/*
 * Draws one side bar tab and moves its underline when the side bar's state changes. A click does
 * not alter the tab directly: it asks the side bar for the state, and the event that comes back
 * updates every tab, the one losing focus included. The shared animator feeds intermediate offsets
 * to SetBar, which stores them and places the underline.
 */
#include "navigation/chrome/EditionSideTab.h"

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/UnderlineBar.h"

#include <QPainter>

namespace VEXO::Navigation {

using UI::ColorManager;
using UI::FontManager;

EditionSideTab::EditionSideTab(EditionSideBar* sideBar, SideBarState tabState, const QString& labelKey, QWidget* parent)
    : QAbstractButton(parent), SideBar(sideBar), tab(tabState)
{
    setCursor(Qt::PointingHandCursor);
    // Sets the button's text by key; paintEvent reads it back through text().
    new Utilities::LocalizedText(this, labelKey);
    bar = new QWidget(this);
    bar->setAttribute(Qt::WA_StyledBackground);
    // The underline lies over the tab, so without this it would take the clicks that land on it.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(ColorManager::Themed(ColorManager::MAIN).name()));
    connect(this, &QAbstractButton::clicked, this, [this] { OnClick(); });
    // The side bar shows its first state after its tabs exist; they start from that event.
    if (sideBar)
        tabChanged_ = sideBar->OnSideBarStateChanged.Subscribe([this](SideBarState s) { HandleTabChanged(s); });
}

EditionSideTab::~EditionSideTab()
{
    // The animator is shared and outlives the tab, while its callback holds this pointer; a
    // running animation must end before the tab goes.
    UI::UnderlineAnimator::Shared().Cancel(this);
}

void EditionSideTab::OnClick()
{
    if (SideBar)
        SideBar->DisplayTab(tab);
}

void EditionSideTab::HandleTabChanged(SideBarState newState)
{
    focused_ = newState == tab;
    update();
    // Starts from the offsets last placed, so a change in mid-animation continues from there
    // without a jump.
    UI::UnderlineAnimator::Shared().Animate(this, offsets_, focused_ ? ActiveBar : InactiveBar,
                                            [this](const UI::UnderlineOffsets& o) { SetBar(o); });
}

void EditionSideTab::SetBar(const UI::UnderlineOffsets& o)
{
    offsets_ = o;
    UI::UnderlineBar::Place(bar, size(), o, InactiveBar);
}

void EditionSideTab::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    // The offsets are relative to the tab's size, so the same values must be placed again after a
    // resize.
    SetBar(offsets_);
}

void EditionSideTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont font = FontManager::Themed(focused_ ? FontManager::REGULAR : FontManager::LIGHT, 17);
    p.setFont(font);
    p.setPen(ColorManager::Themed(focused_ ? ColorManager::MAIN : ColorManager::GREY));
    // The inset keeps the text off the edges and the 4-pixel underline. A tab 106 wide leaves 98
    // pixels, and a longer label ends in an ellipsis.
    const QRect area = rect().adjusted(4, 0, -4, -4);
    p.drawText(area, Qt::AlignCenter, QFontMetrics(font).elidedText(text(), Qt::ElideRight, area.width()));
}

} // namespace VEXO::Navigation
