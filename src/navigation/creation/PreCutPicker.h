#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QPushButton;

namespace VEXO::Utilities {

class PreCutButton;

// The pre-cut dialog of a one-page project: one button per cut, one of them chosen at a time;
// confirming cuts the page being edited.
class PreCutPicker : public QWidget {
    Q_OBJECT
public:
    explicit PreCutPicker(const std::vector<int>& choices, QWidget* parent = nullptr);

    QPointer<PreCutButton> currentOption;

    void Focus(PreCutButton* option);
    void OnClick();

    const std::vector<PreCutButton*>& Buttons() const { return buttons_; }
    QPushButton* ConfirmButton() const { return confirm_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<PreCutButton*> buttons_;
    QPushButton* confirm_;
};

} // namespace VEXO::Utilities
