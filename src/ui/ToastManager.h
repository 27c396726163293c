#pragma once

#include "core/Task.h"
#include "core/TaskScope.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <vector>

namespace VEXO::Utilities {

class Toast;

// Short messages that slide in, stay three seconds and leave one at a time, oldest first.
// The manager's widget is the toast layer: it covers its parent and never takes the pointer.
// Displayed toasts stack upwards from the bottom centre, the newest lowest.
class ToastManager : public QWidget {
    Q_OBJECT
public:
    enum class ToastStyle { Classic = 0, Alert = 1 };

    explicit ToastManager(QWidget* parent = nullptr);
    ~ToastManager() override;

    static ToastManager* Instance();

    // Shows `content` (already localized): Classic on the theme's GREEN, Alert on MAIN.
    static void Toast(const QString& content, ToastStyle style = ToastStyle::Classic);
    void NewToast(const QString& content, ToastStyle style);
    Utilities::Toast* GetToast();
    void DiscardToast(Utilities::Toast* toast);
    void RemoveToast();

    static constexpr double animationOffset = 500.0;
    static constexpr double addDuration = 0.5;

    QWidget* anchor() const { return anchor_; }
    // The anchor's position, offset from `initialPosition` during a removal (y down).
    QPointF AnchorPosition() const { return anchorPosition_; }
    QPointF initialPosition() const { return {0.0, 0.0}; }
    bool removedLock() const { return removedLock_; }
    const std::deque<QPointer<Utilities::Toast>>& DisplayedToastQueue() const { return displayed_; }
    std::size_t AvailableCount() const { return available_.size(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Task SlideIn(Utilities::Toast* toast);
    Task Timer(Utilities::Toast* toast);
    Task Removal();
    void SetAnchorPosition(QPointF position);
    void LayoutToasts();

    QWidget* anchor_ = nullptr;
    QPointF anchorPosition_;
    std::vector<QPointer<Utilities::Toast>> available_;
    std::deque<QPointer<Utilities::Toast>> displayed_;
    bool removedLock_ = false;
    TaskScope tasks_;
};

} // namespace VEXO::Utilities
