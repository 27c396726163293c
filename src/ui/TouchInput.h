#pragma once

#include "core/Event.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <vector>

class QWidget;

namespace VEXO {

// The one touch-input service: the touches of the current frame with their phase, position and
// start time, fed by the touch events of the widgets it watches and, on a desktop, by the left
// mouse button as touch 0, so every touch gesture also works with a mouse.
//
// Positions are reference-canvas pixels (the watched widget's top-level widget, which the
// canvas scales to the window), so a distance in pixels means the same at any window size.
// A touch the widget does not take reaches it as mouse events made up by Qt; the service then
// counts it as the mouse's finger, so it never stays down.
// Times are FrameClock seconds. Each frame sees one snapshot: a touch that began and ended
// between two frames is reported as began in one frame and ended in the next, so no tap is
// lost to a fast click.
class TouchInput : public QObject {
    Q_OBJECT
public:
    enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

    struct Touch {
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        QPointF position;      // reference-canvas pixels
        QPointF startPosition; // where it began
        double startTime = 0;  // FrameClock time when it began
    };

    // The mouse is this finger; touch points get their own ids above it.
    static constexpr int MouseFinger = 0;

    explicit TouchInput(QObject* parent = nullptr);
    ~TouchInput() override;

    // The single instance; a second service does not install itself.
    static TouchInput* Instance();

    // Feeds the service from this widget's mouse and touch events. The events still reach
    // the widget: the service only watches.
    void Watch(QWidget* widget);
    void Unwatch(QWidget* widget);

    // This frame's touches, the first one first (the order in which they began).
    const std::vector<Touch>& Touches();
    int TouchCount() { return static_cast<int>(Touches().size()); }
    // The i-th touch of this frame, or null.
    const Touch* GetTouch(int i);

    // What the event filter feeds in; tests feed touches the same way.
    void Press(int fingerId, QPointF position);
    void Move(int fingerId, QPointF position);
    void Release(int fingerId, QPointF position);
    void Cancel(int fingerId);

    // The canvas position of a point of `widget`.
    static QPointF CanvasPosition(const QWidget* widget, QPointF local);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Raw {
        int fingerId;
        QPointF position;
        QPointF startPosition;
        double startTime;
        bool reported = false; // its Began was seen by a frame
        bool moved = false;
        bool released = false;
        bool canceled = false;
        // Begun by a touch event that the widget may not take; the mouse press Qt then makes
        // from it replaces it.
        bool provisional = false;
    };
    void Refresh();
    Raw* Find(int fingerId);

    std::vector<Raw> raw_;
    std::vector<Touch> touches_;
    uint64_t frame_ = ~uint64_t(0);
    std::vector<QPointer<QWidget>> watched_;
    Subscription frameSubscription_;
};

} // namespace VEXO
