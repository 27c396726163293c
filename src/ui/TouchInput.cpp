/*
 * Turns the mouse and touch events of watched widgets into one list of touches per frame. The
 * event filter feeds Press, Move, Release and Cancel, which only edit raw_. Refresh then turns
 * raw_ into touches_ with a single phase for each touch, at the first read in a frame or from the
 * frame subscription, whichever comes first. Readers within one frame therefore share a snapshot,
 * and input arriving after it waits for the next.
 */
#include "ui/TouchInput.h"

#include "core/FrameClock.h"

#include <QInputDevice>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>

namespace VEXO {

namespace {
TouchInput* instancePtr = nullptr;
// Touch points are numbered above the mouse's finger.
constexpr int kTouchFingerBase = 1;
} // namespace

TouchInput::TouchInput(QObject* parent) : QObject(parent)
{
    // The first instance is the one Instance() returns; a later one still works for its own
    // widgets but does not replace it.
    if (!instancePtr)
        instancePtr = this;
    // Snapshots are taken lazily too, so a reader running before this in a frame sees the same.
    frameSubscription_ = FrameClock::Main().OnFrame.Subscribe([this](double) { Touches(); });
}

TouchInput::~TouchInput()
{
    // A widget destroyed while watched has become null here and is skipped.
    for (const QPointer<QWidget>& w : watched_)
        if (w)
            w->removeEventFilter(this);
    if (instancePtr == this)
        instancePtr = nullptr;
}

TouchInput* TouchInput::Instance()
{
    return instancePtr;
}

void TouchInput::Watch(QWidget* widget)
{
    if (!widget)
        return;
    // Qt delivers touch events only to widgets with this attribute.
    widget->setAttribute(Qt::WA_AcceptTouchEvents);
    widget->installEventFilter(this);
    watched_.emplace_back(widget);
}

void TouchInput::Unwatch(QWidget* widget)
{
    if (!widget)
        return;
    widget->removeEventFilter(this);
    watched_.erase(std::remove(watched_.begin(), watched_.end(), QPointer<QWidget>(widget)), watched_.end());
}

QPointF TouchInput::CanvasPosition(const QWidget* widget, QPointF local)
{
    // Window coordinates make touches from different widgets comparable.
    return widget ? widget->mapTo(widget->window(), local) : local;
}

TouchInput::Raw* TouchInput::Find(int fingerId)
{
    // Touches that have ended stay in raw_ until Refresh reports them; skipping them lets the same
    // finger press again within a frame as a separate entry.
    for (Raw& r : raw_)
        if (r.fingerId == fingerId && !r.released && !r.canceled)
            return &r;
    return nullptr;
}

void TouchInput::Press(int fingerId, QPointF position)
{
    // A press on a finger still down means its release went elsewhere: that touch is dropped,
    // so it never stands before the new one as the first touch.
    raw_.erase(std::remove_if(raw_.begin(), raw_.end(),
                              [&](const Raw& r) { return r.fingerId == fingerId && !r.released && !r.canceled; }),
               raw_.end());
    // Appended last, which eventFilter relies on when it marks raw_.back().
    raw_.push_back(Raw{fingerId, position, position, FrameClock::Main().Time()});
}

void TouchInput::Move(int fingerId, QPointF position)
{
    // An event that repeats the old position does not count as movement, so the touch stays
    // Stationary.
    if (Raw* r = Find(fingerId); r && r->position != position) {
        r->position = position;
        r->moved = true;
    }
}

void TouchInput::Release(int fingerId, QPointF position)
{
    if (Raw* r = Find(fingerId)) {
        r->position = position;
        r->released = true;
    }
}

void TouchInput::Cancel(int fingerId)
{
    if (Raw* r = Find(fingerId))
        r->canceled = true;
}

// The reference, and the pointers GetTouch returns, point into touches_, which the next frame's
// Refresh rebuilds; copy a touch to keep it longer.
const std::vector<TouchInput::Touch>& TouchInput::Touches()
{
    if (frame_ != FrameClock::Main().Frame())
        Refresh();
    return touches_;
}

const TouchInput::Touch* TouchInput::GetTouch(int i)
{
    const auto& all = Touches();
    return i >= 0 && i < static_cast<int>(all.size()) ? &all[std::size_t(i)] : nullptr;
}

void TouchInput::Refresh()
{
    // Recording the frame number makes further reads in this frame return the list as it is.
    frame_ = FrameClock::Main().Frame();
    touches_.clear();
    std::vector<Raw> kept;
    for (Raw& r : raw_) {
        Touch t{r.fingerId, TouchPhase::Stationary, r.position, r.startPosition, r.startTime};
        bool over = false;
        if (!r.reported) {
            // Began first, even when it also ended before this frame: the end is the next frame's.
            t.phase = TouchPhase::Began;
            // A tap pressed and released before frame 10 is reported as Began in frame 10 and as
            // Ended in frame 11, then dropped.
            r.reported = true;
            // Began already carries the latest position, so earlier movement must not show up
            // again as Moved in the next frame.
            r.moved = false;
        } else if (r.canceled) {
            t.phase = TouchPhase::Canceled;
            over = true;
        } else if (r.released) {
            t.phase = TouchPhase::Ended;
            over = true;
        } else if (r.moved) {
            t.phase = TouchPhase::Moved;
            r.moved = false;
        }
        touches_.push_back(t);
        // An ended or canceled touch is reported in this one snapshot and not carried over.
        if (!over)
            kept.push_back(r);
    }
    raw_ = std::move(kept);
}

bool TouchInput::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A press Qt makes up from a touch means the widget did not take the touch, whose
        // moves and end then come as these mouse events: it stands in for that touch.
        if (mouse->device() && mouse->device()->type() == QInputDevice::DeviceType::TouchScreen &&
            event->type() == QEvent::MouseButtonPress)
            raw_.erase(std::remove_if(raw_.begin(), raw_.end(), [](const Raw& r) { return r.provisional && !r.reported; }),
                       raw_.end());
        const QPointF at = CanvasPosition(widget, mouse->position());
        // Only the left button makes a touch; hovering and other buttons leave raw_ alone.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
            Press(MouseFinger, at);
        else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            Release(MouseFinger, at);
        else if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
            Move(MouseFinger, at);
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        for (const QEventPoint& p : touch->points()) {
            const int finger = kTouchFingerBase + p.id();
            const QPointF at = CanvasPosition(widget, p.position());
            // A cancel applies to every point of the event, whatever state the point itself
            // reports.
            if (event->type() == QEvent::TouchCancel) {
                Cancel(finger);
                continue;
            }
            switch (p.state()) {
            case QEventPoint::Pressed:
                Press(finger, at);
                // Until the widget is known to take the touch, the entry is only a candidate. If
                // Qt sends a mouse press in its place before the next snapshot, the entry is
                // removed, so one contact is not counted both as a touch point and as the mouse's
                // finger.
                raw_.back().provisional = event->type() == QEvent::TouchBegin;
                break;
            case QEventPoint::Updated:
            case QEventPoint::Stationary:
                // The touch came on: the widget took it.
                if (Raw* r = Find(finger))
                    r->provisional = false;
                if (p.state() == QEventPoint::Updated)
                    Move(finger, at);
                break;
            case QEventPoint::Released:
                Release(finger, at);
                break;
            default:
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    // The filter only observes: returning false lets the widget handle the event as usual.
    return false;
}

} // namespace VEXO
