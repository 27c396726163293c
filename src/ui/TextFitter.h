#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace VEXO::UI {

// Fits a box's width to its text: rendered width + `offset`, at most the parent's width.
class TextFitter {
public:
    TextFitter(QLabel* text, QWidget* box, int offset);

    void FitText();
    static int GetTextRenderedWidth(const QLabel* text);

private:
    QPointer<QLabel> text_;
    QPointer<QWidget> rect_;
    int offset_ = 0;
};

} // namespace VEXO::UI
