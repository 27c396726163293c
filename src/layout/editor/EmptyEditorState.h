#pragma once

#include "ui/KeyHandler.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace VEXO::Utilities::EmptyState {

// The hint laid over the page while the project holds no picture yet. While it shows it takes
// the pointer (tap selection on the page is off) and the arrow keys do nothing; its button
// lets the user put it away. The page editor places it and decides when it shows.
class EmptyEditorState : public QWidget {
    Q_OBJECT
public:
    explicit EmptyEditorState(QWidget* parent = nullptr);
    ~EmptyEditorState() override;

    void SetActive(bool b);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    bool Shown() const { return shown_; }
    // Its arrow-key handlers are pushed.
    bool Subscribed() const { return keys_[0].Held(); }
    QPushButton* CloseButton() const { return close_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* card_;
    QPushButton* close_;
    bool shown_ = false;
    std::array<UI::KeyHandler, 4> keys_;
};

} // namespace VEXO::Utilities::EmptyState
