#pragma once

#include <QLineEdit>

namespace VEXO::UI {

// A text field whose placeholder hides while the field is being edited.
class InputFieldPlus : public QLineEdit {
    Q_OBJECT
public:
    explicit InputFieldPlus(QWidget* parent = nullptr);

    bool focused() const { return focused_; }
    QColor PlaceholderColor() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetPlaceholderAlpha(int alpha);
    bool focused_ = false;
};

} // namespace VEXO::UI
