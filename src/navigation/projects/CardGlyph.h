#pragma once

#include <QColor>
#include <QIcon>

namespace VEXO::Navigation {

// The small flat glyphs of the project cards and screens, drawn here in the theme colours.
class CardGlyph {
public:
    enum class Kind { Pencil, Bin, Page, Search, Plus };

    // `side` in pixels; drawn at twice that for sharp scaling.
    static QIcon Icon(Kind kind, const QColor& ink, int side = 24);
    static QPixmap Pixmap(Kind kind, const QColor& ink, int side = 24);
};

} // namespace VEXO::Navigation
