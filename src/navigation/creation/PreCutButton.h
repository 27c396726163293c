#pragma once

#include <QAbstractButton>
#include <QRectF>

#include <vector>

namespace VEXO::Utilities {

class PreCutPicker;

// One pre-cut of the first page: a drawing of the page cut into `nbCase` panels, highlighted
// while it is the picker's choice.
class PreCutButton : public QAbstractButton {
    Q_OBJECT
public:
    PreCutButton(PreCutPicker* picker, int nbCase, bool focusOnStart, QWidget* parent = nullptr);

    bool focusOnStart = false;
    int nbCase = 1;
    PreCutPicker* picker;

    void Highlight(bool on);
    bool IsHighlighted() const { return highlighted_; }
    void OnClick();
    // Cuts the page being edited and closes the dialog.
    void Select();
    // Runs once the button is in its picker.
    void Start();

    // The panels of a cut in a unit page (y down): ceil(sqrt(n)) rows, the first rows taking
    // one more panel when n does not divide evenly, as the editor's pre-cut splits the page.
    static std::vector<QRectF> Panels(int nbCase);

    QSize sizeHint() const override { return {120, 150}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlighted_ = false;
};

} // namespace VEXO::Utilities
