#pragma once

#include "core/Generation.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "ui/KeyHandler.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace VEXO::Utilities {

// A modal host: a backdrop and a frame (the wrapper) holding one content widget. The frame
// slides in when the host opens and out when it closes. Positions are in reference-canvas
// units (1366 x 768), Qt's y down: the rest position is (0, 0), the closed one the offset.
class Modal : public QWidget {
    Q_OBJECT
public:
    enum class Placement { Centre, Side, FullScreen };
    enum class State { Closed, Opening, Open, Closing };

    // `closedOffset` goes from the rest position to the closed one (e.g. (0, 600) for a
    // frame that leaves downwards). The host starts closed and inactive.
    Modal(QWidget* parent, Placement placement, QPointF closedOffset);
    ~Modal() override;

    // Easing of the centre host's slide and its opening duration (closing takes half).
    std::function<double(double)> curve;
    double animationDuration = 0.35;

    // Places `data` in the wrapper and opens. With `keepAlive` false the host owns the content
    // and destroys it when closed or replaced; with true the caller owns it and it stays in
    // the wrapper (hidden) after closing.
    void ChangeContent(QWidget* data, bool keepAlive);
    virtual void OnModalOpen();
    // Starts closing; does nothing while the host is already closing or closed.
    virtual void OnModalClose();

    // Run once at the end of the next closing slide.
    void SetEndCallBack(std::function<void()> callback) { callback_ = std::move(callback); }
    bool HasEndCallBack() const { return static_cast<bool>(callback_); }

    QWidget* Wrapper() const { return wrapper_; }
    QWidget* Content() const { return content_; }
    bool KeepAlive() const { return keepAlive_; }
    // The host's object is active (it was shown and not deactivated by a closing end).
    bool IsActive() const { return active_; }
    State GetState() const { return state_; }
    bool IsOpenOrOpening() const { return state_ == State::Opening || state_ == State::Open; }
    QPointF WrapperPosition() const { return {0.0, 0.0}; }
    QPointF WrapperOffset() const { return closedOffset_; }
    QPointF WrapperLocalPosition() const { return wrapperLocal_; }
    bool HoldsArrowHandlers() const { return moveRight_.Held(); }

signals:
    void ActiveChanged(bool active);

protected:
    // One slide towards `target`; a newer slide makes the older one stop without its end step.
    Task CentreSlide(QPointF target);
    Task SideSlide(QPointF target);
    void StartSlide(Task task) { scope_.Start(std::move(task)); }
    void SetState(State s) { state_ = s; }

    // The end step of a closing: the callback first (it may open a new modal on this host,
    // which takes over), then content and host are put away unless kept.
    bool RunCloseEnd(uint64_t ticket, bool deactivateWhenKept);

    void SetWrapperPosition(QPointF position);
    QRect BaseRect() const;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    Generation slideSwitcher_;

private:
    void SetActive(bool active);
    void DiscardContent(QWidget* old);

    Placement placement_;
    QPointF closedOffset_;
    QPointF wrapperLocal_;
    QWidget* wrapper_ = nullptr;
    QPointer<QWidget> content_;
    bool keepAlive_ = false;
    bool active_ = false;
    State state_ = State::Closed;
    std::function<void()> callback_;
    UI::KeyHandler moveRight_;
    UI::KeyHandler moveLeft_;
    // Undo, redo, save and delete: the page's keys, held off while a centre modal is open.
    std::array<UI::KeyHandler, 4> pageKeys_;
    TaskScope scope_;
};

// Paints the card of a centre dialog over the whole of `card`: white, rounded, with a border of
// the theme's main colour.
void PaintModalCard(QWidget& card);

} // namespace VEXO::Utilities
