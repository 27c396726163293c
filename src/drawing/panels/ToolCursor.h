#pragma once

#include "drawing/ToolPreview.h"

#include <QCursor>
#include <QPixmap>

#include <optional>

class QWidget;

namespace VEXO::Drawings {

// The pointer cursors of the drawing tools, painted at run time with their tip at the hot spot
// (0, 0): the magic wand, the paint bucket and the eye dropper.
class ToolCursor {
public:
    // The picture of a tool cursor; null for the default and hidden choices.
    static QPixmap Picture(ToolPreview::Cursor cursor);
    // The cursor to set, or none for the default one (the widget's cursor is unset).
    static std::optional<QCursor> For(ToolPreview::Cursor cursor);
    // Sets (or unsets) `widget`'s cursor for the choice.
    static void Apply(QWidget* widget, ToolPreview::Cursor cursor);
};

} // namespace VEXO::Drawings
