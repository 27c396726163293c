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
// Displayed toasts stack upwards from the bottom centre, the newest lowest. A toast that
// would not fit on the layer waits, in order, until the ones before it have left; its three
// seconds start when it shows.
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
    // The anchor's position (y down). It stays at `initialPosition`: a removal fades the oldest
    // toast where it is instead of carrying the whole stack away.
    QPointF AnchorPosition() const { return anchor_->pos(); }
    QPointF initialPosition() const { return {0.0, 0.0}; }
    bool removedLock() const { return removedLock_; }
    const std::deque<QPointer<Utilities::Toast>>& DisplayedToastQueue() const { return displayed_; }
    std::size_t AvailableCount() const { return available_.size(); }
    // Toasts asked for that wait for room, oldest first.
    std::size_t WaitingCount() const { return waiting_.size(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Task SlideIn(Utilities::Toast* toast);
    Task Timer(Utilities::Toast* toast);
    Task Removal();
    void Display(const QString& content, ToastStyle style);
    // Whether a toast of `content` has room on the layer beside those shown (the first always has).
    bool Fits(const QString& content) const;
    void ShowWaiting();
    void LayoutToasts();

    struct Waiting {
        QString content;
        ToastStyle style;
    };

    QWidget* anchor_ = nullptr;
    std::deque<Waiting> waiting_;
    std::vector<QPointer<Utilities::Toast>> available_;
    std::deque<QPointer<Utilities::Toast>> displayed_;
    bool removedLock_ = false;
    TaskScope tasks_;
};

} // namespace VEXO::Utilities
