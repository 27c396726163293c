#pragma once

#include "core/Event.h"
#include "drawing/ToolPreview.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace VEXO::Drawings {

// The area over the canvas that switches the pointer cursor: entering it takes the cursor the
// brush preview chose for the current tool, leaving it resets the default one. A tool change
// therefore shows on the cursor the next time the pointer enters. Lives as a child of its zone.
class CursorZone : public QObject {
    Q_OBJECT
public:
    CursorZone(ToolPreview& preview, QWidget* zone);

    void PointerEnter();
    void PointerExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ToolPreview& preview_;
    QPointer<QWidget> zone_;
    // Active while the preview lives (the screen may destroy it before the zone).
    Subscription alive_;
};

} // namespace VEXO::Drawings
