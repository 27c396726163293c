/*
 * Scales a picture's proportions to a given longest side and derives the frame, shadow and outline
 * sizes from that tile.
 */
#include "layout/editor/PageTileGeometry.h"

namespace VEXO::Editor::Interfaces {

PageTileGeometry PageTileGeometry::For(QSizeF picture, double maxSide, double frameMargin)
{
    const double w = picture.width();
    const double h = picture.height();
    QSizeF tile(maxSide, maxSide);
    if (w > 0 && h > 0) {
        const double aspect = w / h;
        // With maxSide 200, a 400 by 300 picture gives 200 by 150, and a 300 by 400 one gives 150
        // by 200.
        tile = h < w ? QSizeF(maxSide, maxSide / aspect) : QSizeF(aspect * maxSide, maxSide);
    }
    PageTileGeometry g;
    g.tile = tile;
    g.frame = tile + QSizeF(frameMargin, frameMargin);
    g.shadow = tile + QSizeF(1, 1);
    g.outline = tile;
    return g;
}

} // namespace VEXO::Editor::Interfaces
