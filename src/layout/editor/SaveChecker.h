#pragma once

#include <QPushButton>

#include <functional>

namespace VEXO::Utilities {

// A button that saves the open page and the project before doing what it is wired to, so
// leaving the page through it never loses work.
class SaveChecker : public QPushButton {
    Q_OBJECT
public:
    explicit SaveChecker(QWidget* parent = nullptr);

    std::function<void()> action;

    void OnClick();
};

} // namespace VEXO::Utilities
