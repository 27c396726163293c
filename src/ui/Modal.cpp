#include "ui/Modal.h"

#include "core/FrameClock.h"
#include "core/ObjectTag.h"
#include "ui/ColorManager.h"
#include "ui/Easing.h"
#include "ui/FillParent.h"
#include "ui/ModalManager.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace VEXO::Utilities {

namespace {
// The frame swallows the clicks its content does not take: a stray click inside a dialog
// never closes it (and never loses what the user typed); only the backdrop closes.
class ModalWrapper : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

QSize ContentSize(const QWidget* content)
{
    if (content->testAttribute(Qt::WA_Resized))
        return content->size();
    return content->sizeHint().expandedTo(content->minimumSize()).expandedTo(QSize(1, 1));
}
} // namespace

Modal::Modal(QWidget* parent, Placement placement, QPointF closedOffset)
    : QWidget(parent), curve(UI::EaseOut), placement_(placement), closedOffset_(closedOffset)
{
    wrapper_ = new ModalWrapper(this);
    wrapper_->setObjectName(QStringLiteral("wrapper"));
    // The modal itself is the backdrop: what lies under it is behind a modal.
    ObjectTag::Set(this, QString::fromLatin1(ObjectTag::Overlay));
    UI::FillParent::Install(this);
    wrapperLocal_ = WrapperPosition() + closedOffset_;
    SetWrapperPosition(wrapperLocal_);
    hide();
}

Modal::~Modal() = default;

void Modal::SetActive(bool active)
{
    active_ = active;
    setVisible(active);
    if (active)
        raise();
    emit ActiveChanged(active);
}

void Modal::DiscardContent(QWidget* old)
{
    if (!old)
        return;
    old->hide();
    // Deferred: the content may be the one whose button started this (an alert's callback).
    old->deleteLater();
}

void Modal::ChangeContent(QWidget* data, bool keepAlive)
{
    SetActive(true);
    QWidget* old = content_;
    if (old && old != data) {
        if (!keepAlive_)
            DiscardContent(old);
        else
            old->hide(); // a kept content stays with its owner, but never under the new one
    }
    keepAlive_ = keepAlive;
    wrapper_->show();
    content_ = data;
    if (old && old != data)
        old->removeEventFilter(this);
    if (data) {
        data->installEventFilter(this);
        data->setParent(wrapper_);
        data->move(0, 0);
        data->show();
    }
    SetWrapperPosition(wrapperLocal_);
    OnModalOpen();
}

void Modal::OnModalOpen()
{
    state_ = State::Opening;
    StartSlide(CentreSlide(WrapperPosition()));
}

void Modal::OnModalClose()
{
    if (!IsOpenOrOpening())
        return;
    state_ = State::Closing;
    StartSlide(CentreSlide(WrapperPosition() + closedOffset_));
    if (ModalManager::dissmissModal.SubscriberCount() > 0)
        ModalManager::dissmissModal.Raise();
}

bool Modal::RunCloseEnd(uint64_t ticket, bool deactivateWhenKept)
{
    state_ = State::Closed;
    QPointer<Modal> self(this);
    if (auto callback = std::exchange(callback_, nullptr))
        callback();
    if (!self)
        return false; // the callback tore the screen down (a scene change)
    if (!slideSwitcher_.IsCurrent(ticket))
        return false; // the callback opened something new here; it owns the host now
    if (!keepAlive_) {
        DiscardContent(content_);
        content_ = nullptr;
        SetActive(false);
    } else if (deactivateWhenKept) {
        SetActive(false);
    } else {
        // A kept full-screen content stays in place, slid out; the host no longer covers
        // the screen so the page below takes the pointer again.
        setVisible(false);
        emit ActiveChanged(active_);
    }
    return true;
}

Task Modal::CentreSlide(QPointF target)
{
    const uint64_t ticket = slideSwitcher_.Next();
    const bool opening = target == WrapperPosition();
    const double duration = animationDuration * (opening ? 1.0 : 0.5);
    if (opening) {
        // The arrows do nothing elsewhere while a centre modal is open; one pair per host.
        // Nor do the page's keys: an undo or a delete behind a question would change what
        // the question is about.
        if (!moveRight_.Held()) {
            moveRight_ = UI::KeyHandler(UI::KeyAction::MoveRight, [] {});
            moveLeft_ = UI::KeyHandler(UI::KeyAction::MoveLeft, [] {});
            const UI::KeyAction pageKeys[] = {UI::KeyAction::Undo, UI::KeyAction::Redo, UI::KeyAction::Save,
                                              UI::KeyAction::Delete};
            for (std::size_t i = 0; i < pageKeys_.size(); ++i)
                pageKeys_[i] = UI::KeyHandler(pageKeys[i], [] {});
        }
    } else {
        moveRight_.Release();
        moveLeft_.Release();
        for (UI::KeyHandler& k : pageKeys_)
            k.Release();
    }
    const QPointF start = wrapperLocal_;
    double t = 0.0;
    while (t < duration) {
        if (!slideSwitcher_.IsCurrent(ticket))
            co_return;
        SetWrapperPosition(UI::Lerp(start, target, UI::Clamp01(curve(t / duration))));
        t += FrameClock::Main().DeltaTime();
        co_await NextFrame();
    }
    if (!slideSwitcher_.IsCurrent(ticket))
        co_return;
    if (!opening && !RunCloseEnd(ticket, true))
        co_return;
    if (opening)
        state_ = State::Open;
    SetWrapperPosition(target);
}

Task Modal::SideSlide(QPointF target)
{
    const uint64_t ticket = slideSwitcher_.Next();
    const bool opening = target == WrapperPosition();
    constexpr double duration = 0.5;
    const QPointF start = wrapperLocal_;
    double t = 0.0;
    while (t < duration) {
        if (!slideSwitcher_.IsCurrent(ticket))
            co_return;
        SetWrapperPosition(UI::Lerp(start, target, UI::SmoothStep(0.0, 1.0, t / duration)));
        t += FrameClock::Main().DeltaTime();
        co_await NextFrame();
    }
    if (!slideSwitcher_.IsCurrent(ticket))
        co_return;
    if (!opening && !RunCloseEnd(ticket, false))
        co_return;
    if (opening)
        state_ = State::Open;
    SetWrapperPosition(target);
}

QRect Modal::BaseRect() const
{
    const QRect area = rect();
    if (placement_ == Placement::FullScreen || !content_)
        return area;
    const QSize size = ContentSize(content_);
    if (placement_ == Placement::Side)
        return QRect(area.right() + 1 - size.width(), 0, size.width(), area.height());
    return QRect(area.center().x() + 1 - size.width() / 2, area.center().y() + 1 - size.height() / 2,
                 size.width(), size.height());
}

void Modal::SetWrapperPosition(QPointF position)
{
    wrapperLocal_ = position;
    const QRect base = BaseRect();
    wrapper_->setGeometry(base.translated(qRound(position.x()), qRound(position.y())));
    if (content_ && placement_ != Placement::Centre)
        content_->setGeometry(QRect(QPoint(0, 0), base.size()));
}

bool Modal::eventFilter(QObject* watched, QEvent* event)
{
    // A centre content that changes size stays centred.
    if (watched == content_ && event->type() == QEvent::Resize && placement_ == Placement::Centre)
        SetWrapperPosition(wrapperLocal_);
    return false;
}

void Modal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SetWrapperPosition(wrapperLocal_);
}

void Modal::mousePressEvent(QMouseEvent* event)
{
    // Only backdrop clicks get here: the wrapper keeps the content's.
    event->accept();
    OnModalClose();
}

void Modal::paintEvent(QPaintEvent*)
{
    if (placement_ == Placement::FullScreen)
        return;
    QPainter painter(this);
    const double alpha = placement_ == Placement::Centre ? 0.55 : 0.35;
    painter.fillRect(rect(), QColor::fromRgbF(0.05f, 0.05f, 0.08f, static_cast<float>(alpha)));
}

void PaintModalCard(QWidget& card)
{
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(card.rect()).adjusted(1, 1, -1, -1), 28, 28);
    painter.fillPath(path, Qt::white);
    painter.setPen(QPen(UI::ColorManager::Themed(UI::ColorManager::MAIN), 3));
    painter.drawPath(path);
}

} // namespace VEXO::Utilities
