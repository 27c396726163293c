#pragma once

#include <QSize>
#include <QSizeF>

namespace VEXO::Editor::Interfaces {

// The sizes of a page tile drawn from its picture's aspect. The picture's longer side becomes
// `maxSide`; the selection frame is `frameMargin` larger each way, the shadow 1 larger, and
// the outline is the tile itself. Screen pixels of the reference canvas.
struct PageTileGeometry {
    // The project view's tiles and the page preview, and the editor's side strip.
    static constexpr double ProjectViewSide = 200;
    static constexpr double ProjectViewFrame = 10;
    static constexpr double SideBarSide = 85.2;
    static constexpr double SideBarFrame = 5;

    QSizeF tile;
    QSizeF frame;
    QSizeF shadow;
    QSizeF outline;

    // A picture with no area (none decoded) counts as square, so a tile never collapses.
    static PageTileGeometry For(QSizeF picture, double maxSide, double frameMargin);
};

} // namespace VEXO::Editor::Interfaces
