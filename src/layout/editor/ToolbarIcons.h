#pragma once

#include <QColor>
#include <QIcon>

class QToolButton;

namespace VEXO::Editor {

// The toolbar's pictures, drawn in code (no picture files): simple strokes on a square of
// `Size` pixels, in the toolbar's ink colour.
class ToolbarIcons {
public:
    enum class Glyph {
        Save, Delete, Undo, Redo, ZoomIn, ZoomOut, AddPage, AddCase, Export, Share, TextMode, NewText, Import,
        RotateLeft, RotateRight, MoveLast, MoveBackward, MoveUpward, MoveFront, MirrorX, MirrorY, SplitH, SplitV,
        AlignLeft, AlignCenter, AlignRight, AlignJustify, Bold, Italic, Underline,
    };
    static constexpr int Size = 24;
    static constexpr int ButtonSize = 34;

    static QIcon Icon(Glyph glyph, QColor ink = QColor(0x1c, 0x1c, 0x1e));
    // Gives a toolbar button its picture, size and look (a checkable one shows its on state).
    static void Style(QToolButton& button, Glyph glyph);
};

} // namespace VEXO::Editor
