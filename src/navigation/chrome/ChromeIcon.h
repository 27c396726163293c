#pragma once

#include <QColor>
#include <QPixmap>

namespace VEXO::Navigation {

// The chrome's flat icons, painted at run time so they stay sharp at any canvas scale.
class ChromeIcon {
public:
    enum Kind { Home, Quit, Options, Projects, Create, OpenProject, Previous, Next, Pages, Properties, Library, Close };

    // A square icon of `size` canvas pixels drawn in `color` on a transparent ground.
    static QPixmap Paint(Kind kind, QColor color, int size = 32);
};

} // namespace VEXO::Navigation
