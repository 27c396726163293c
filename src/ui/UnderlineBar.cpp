/*
 * Turns y-up offsets anchored to the tab's bottom edge into a y-down rectangle, which decides both
 * where the bar sits and whether it shows.
 */
#include "ui/UnderlineBar.h"

#include <QRectF>
#include <QWidget>

#include <algorithm>

namespace VEXO::UI {

QRect UnderlineBar::Geometry(const UnderlineOffsets& o, QSize tab)
{
    // In a 100 x 40 tab, lowerLeft (10, 0) and upperRight (-10, 4) give left 10, right 90, top 36,
    // bottom 40: an 80 x 4 bar.
    const double left = o.lowerLeft.x();
    const double right = tab.width() + o.upperRight.x();
    const double top = tab.height() - o.upperRight.y();
    const double bottom = tab.height() - o.lowerLeft.y();
    return QRectF(left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)).toRect();
}

bool UnderlineBar::Visible(const UnderlineOffsets& offsets, const UnderlineOffsets& inactive, QSize tab)
{
    if (offsets == inactive)
        return false;
    const QRect r = Geometry(offsets, tab);
    return r.width() > 0 && r.height() > 0;
}

void UnderlineBar::Place(QWidget* bar, QSize tab, const UnderlineOffsets& offsets, const UnderlineOffsets& inactive,
                         bool shown)
{
    bar->setGeometry(Geometry(offsets, tab));
    bar->setVisible(shown && Visible(offsets, inactive, tab));
}

} // namespace VEXO::UI
