#pragma once

#include <QPointer>
#include <QWidget>

namespace VEXO::Utilities {

// A small information panel shown and hidden by its buttons.
class InfoMiniModal {
public:
    explicit InfoMiniModal(QWidget* miniModal) : miniModal_(miniModal) {}
    void Display() { if (miniModal_) miniModal_->show(); }
    void Hide() { if (miniModal_) miniModal_->hide(); }

private:
    QPointer<QWidget> miniModal_;
};

} // namespace VEXO::Utilities
