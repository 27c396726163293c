#include "ui/EmbeddedFocus.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>

namespace VEXO::UI {

QObject* EmbeddedFocus(QObject* focusObject)
{
    // Views nest a few levels at most (canvas, page editor); the bound only guards a cycle.
    for (int level = 0; level < 8; ++level) {
        auto* view = qobject_cast<QGraphicsView*>(focusObject);
        if (!view || !view->scene())
            break;
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(view->scene()->focusItem());
        if (!proxy || !proxy->widget())
            break;
        QWidget* inner = proxy->widget()->focusWidget();
        focusObject = inner ? inner : proxy->widget();
    }
    return focusObject;
}

} // namespace VEXO::UI
