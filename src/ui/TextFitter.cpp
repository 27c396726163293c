/*
 * Sizes a box to its label's one-line text width plus a fixed offset, capped by the parent's
 * width.
 */
#include "ui/TextFitter.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace VEXO::UI {

TextFitter::TextFitter(QLabel* text, QWidget* box, int offset) : text_(text), rect_(box), offset_(offset) {}

int TextFitter::GetTextRenderedWidth(const QLabel* text)
{
    return text ? QFontMetrics(text->font()).horizontalAdvance(text->text()) : 0;
}

void TextFitter::FitText()
{
    if (!text_ || !rect_)
        return;
    int width = GetTextRenderedWidth(text_) + offset_;
    if (const QWidget* parent = rect_->parentWidget())
        width = std::min(width, parent->width());
    // A negative offset can outweigh a short text, so the width stops at 0.
    rect_->resize(std::max(width, 0), rect_->height());
}

} // namespace VEXO::UI
