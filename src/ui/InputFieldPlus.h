#pragma once

#include <QLineEdit>

namespace VEXO::UI {

// A text field whose placeholder hides while the field is being edited and comes back with
// its own (faded) colour once editing ends. The text is the user's: nothing is added to it.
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
    void SetPlaceholderColor(const QColor& color);
    bool focused_ = false;
    QColor restingPlaceholder_;
};

} // namespace VEXO::UI
