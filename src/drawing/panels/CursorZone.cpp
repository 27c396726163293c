/*
 * Watches a widget for the pointer entering and leaving, and sets the cursor that the tool preview
 * returns for each case. Both paths check that the preview still exists before touching the
 * reference to it.
 */
#include "drawing/panels/CursorZone.h"

#include "drawing/panels/ToolCursor.h"

#include <QEvent>
#include <QWidget>

namespace VEXO::Drawings {

CursorZone::CursorZone(ToolPreview& preview, QWidget* zone) : QObject(zone), preview_(preview), zone_(zone)
{
    if (zone)
        zone->installEventFilter(this);
    // The handler is empty on purpose: only the subscription's Active state is used.
    alive_ = preview.OnChanged.Subscribe([] {});
}

void CursorZone::PointerEnter()
{
    if (alive_.Active())
        ToolCursor::Apply(zone_, preview_.PointerEntered());
}

void CursorZone::PointerExit()
{
    // With the preview gone there is no cursor to ask for, so the zone drops its own and takes its
    // parent's.
    if (alive_.Active())
        ToolCursor::Apply(zone_, preview_.PointerExited());
    else if (zone_)
        zone_->unsetCursor();
}

bool CursorZone::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == zone_) {
        if (event->type() == QEvent::Enter)
            PointerEnter();
        else if (event->type() == QEvent::Leave)
            PointerExit();
    }
    // Returning false lets the zone handle the event as usual.
    return false;
}

} // namespace VEXO::Drawings
