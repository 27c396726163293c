/*
 * Shows messages as a stack of reusable toast widgets on a layer. NewToast either displays a
 * message or queues it; Display takes a widget from GetToast, fills it, lays out the stack and
 * starts SlideIn. Timer counts a toast's time and then starts Removal, which fades the oldest,
 * returns it through DiscardToast and lets ShowWaiting fill the room. displayed_ holds the order
 * by age, available_ the hidden widgets for reuse, and removedLock_ lets one removal run at a
 * time.
 */
#include "ui/ToastManager.h"

#include "core/FrameClock.h"
#include "ui/ColorManager.h"
#include "ui/Easing.h"
#include "ui/FillParent.h"
#include "ui/Toast.h"

#include <algorithm>

namespace VEXO::Utilities {

using UI::ColorManager;

namespace {
ToastManager* instancePtr = nullptr;
constexpr int kGap = 12;
constexpr int kBottomMargin = 48;
constexpr int kTopMargin = 24;
} // namespace

ToastManager::ToastManager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ToastLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!instancePtr)
        instancePtr = this;
    anchor_ = new QWidget(this);
    anchor_->setObjectName(QStringLiteral("anchor"));
    anchor_->setAttribute(Qt::WA_TransparentForMouseEvents);
    UI::FillParent::Install(this);
    anchor_->resize(size()); // a hidden layer gets no resize event until it shows
}

void ToastManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    anchor_->resize(size());
    // A new size is no movement to watch: every toast takes its new place at once.
    for (auto* toast : anchor_->findChildren<Utilities::Toast*>(QString(), Qt::FindDirectChildrenOnly))
        toast->ResetSlot();
    LayoutToasts();
    ShowWaiting();
}

ToastManager::~ToastManager()
{
    if (instancePtr == this)
        instancePtr = nullptr;
}

ToastManager* ToastManager::Instance() { return instancePtr; }

void ToastManager::Toast(const QString& content, ToastStyle style)
{
    if (instancePtr)
        instancePtr->NewToast(content, style);
}

void ToastManager::NewToast(const QString& content, ToastStyle style)
{
    // A short message that would fit still queues behind the waiting ones, or it would overtake
    // them.
    if (!waiting_.empty() || !Fits(content)) {
        waiting_.push_back({content, style});
        return;
    }
    Display(content, style);
}

bool ToastManager::Fits(const QString& content) const
{
    int used = 0;
    // A toast fading out is not hidden yet, so its room counts until DiscardToast hides it.
    for (const auto* toast : anchor_->findChildren<Utilities::Toast*>(QString(), Qt::FindDirectChildrenOnly))
        if (!toast->isHidden())
            used += toast->SlotSize().height() + kGap;
    // The first toast always shows, and so does any while the layer has no size yet.
    if (used == 0 || height() <= 0)
        return true;
    // A layer 300 high has 228 to fill: beside two toasts of 56, 136 + 56 = 192 fits; beside
    // three, 204 + 56 = 260 does not.
    return used + Utilities::Toast::SlotSizeFor(content).height() <= height() - kBottomMargin - kTopMargin;
}

void ToastManager::ShowWaiting()
{
    while (!waiting_.empty() && Fits(waiting_.front().content)) {
        // Copied because pop_front destroys the element.
        const Waiting next = waiting_.front();
        waiting_.pop_front();
        Display(next.content, next.style);
    }
}

void ToastManager::Display(const QString& content, ToastStyle style)
{
    Utilities::Toast* toast = GetToast();
    // The text must be set before LayoutToasts, which places the toast by its SlotSize.
    toast->SetContent(content);
    toast->SetBackground(ColorManager::Themed(style == ToastStyle::Alert ? ColorManager::MAIN : ColorManager::GREEN));
    toast->SetTextColor(Qt::white);
    LayoutToasts();
    toast->Tasks().Start(SlideIn(toast));
}

Utilities::Toast* ToastManager::GetToast()
{
    Utilities::Toast* toast = nullptr;
    // Pooled pointers turn null when their widget is deleted; those are skipped.
    while (!toast && !available_.empty()) {
        toast = available_.back();
        available_.pop_back();
    }
    if (!toast)
        toast = new Utilities::Toast(anchor_);
    // Activation starts the toast afresh.
    toast->Tasks().CancelAll();
    toast->ResetSlot();
    toast->SetAlpha(0.0);
    toast->removed = false;
    toast->t = 0.0;
    toast->raise();
    toast->show();
    displayed_.push_back(toast);
    // Started after CancelAll, which would stop it too.
    toast->Tasks().Start(Timer(toast));
    return toast;
}

void ToastManager::DiscardToast(Utilities::Toast* toast)
{
    toast->Tasks().CancelAll();
    toast->hide();
    toast->SetAlpha(0.0);
    toast->t = 0.0;
    toast->ResetSlot();
    available_.push_back(toast);
}

void ToastManager::RemoveToast()
{
    // Removal runs in the manager's scope, since DiscardToast cancels the toast's own tasks and
    // would cut it off there.
    if (!displayed_.empty())
        tasks_.Start(Removal());
}

Task ToastManager::Timer(Utilities::Toast* toast)
{
    for (;;) {
        if (toast->t > Utilities::Toast::duration && !toast->removed) {
            toast->removed = true;
            RemoveToast();
            co_return;
        }
        if (toast->t <= Utilities::Toast::duration && !toast->removed)
            toast->t += FrameClock::Main().DeltaTime();
        co_await NextFrame();
    }
}

Task ToastManager::SlideIn(Utilities::Toast* toast)
{
    double t = 0.0;
    const QPointF start(0.0, animationOffset); // below its place
    const QPointF end(0.0, 0.0);
    toast->SetContentPosition(start);
    while (t < addDuration) {
        t += FrameClock::Main().DeltaTime();
        const double w = UI::Clamp01(t / addDuration);
        // Halfway, at 0.25 s, the toast is 250 below its place and half opaque.
        toast->SetContentPosition(UI::Lerp(start, end, w));
        toast->SetAlpha(w);
        co_await NextFrame();
    }
    toast->SetContentPosition(end);
    toast->SetAlpha(1.0);
    co_await NextFrame();
}

Task ToastManager::Removal()
{
    double t = 0.0;
    // Two toasts expiring together fade one after the other; the second removal waits here and
    // takes the front only once the first is done.
    while (removedLock_)
        co_await NextFrame();
    if (displayed_.empty())
        co_return;
    // Held weakly, because the widget may be deleted while the fade waits for frames.
    QPointer<Utilities::Toast> toast = displayed_.front();
    displayed_.pop_front();
    removedLock_ = true;
    // The oldest is the top of the stack: it fades where it is and the others keep their
    // places, so nothing is carried across the screen and nothing snaps back.
    while (t < addDuration) {
        t += FrameClock::Main().DeltaTime();
        if (toast)
            toast->SetAlpha(1.0 - UI::Clamp01(t / addDuration));
        co_await NextFrame();
    }
    if (toast) {
        toast->SetAlpha(0.0);
        DiscardToast(toast);
    }
    removedLock_ = false;
    // DiscardToast has hidden the toast by now, so neither the layout nor Fits in ShowWaiting
    // counts it.
    LayoutToasts();
    ShowWaiting();
    co_await NextFrame();
}

void ToastManager::LayoutToasts()
{
    // Newest at the bottom; the toast being removed keeps its place above the others.
    std::vector<Utilities::Toast*> order;
    for (const auto& child : anchor_->findChildren<Utilities::Toast*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            order.push_back(child);
    auto rank = [this](Utilities::Toast* toast) {
        const auto it = std::find(displayed_.begin(), displayed_.end(), QPointer<Utilities::Toast>(toast));
        // The -1 sorts a toast already popped by Removal before the rest, so it stays on top.
        return it == displayed_.end() ? -1 : static_cast<int>(it - displayed_.begin());
    };
    std::sort(order.begin(), order.end(), [&](auto* a, auto* b) { return rank(a) < rank(b); });
    int bottom = anchor_->height() - kBottomMargin;
    // Walks from newest to oldest: with an anchor 720 high, toasts of 56 get their tops at 616,
    // then 548.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Utilities::Toast* toast = *it;
        const QSize size = toast->SlotSize();
        toast->MoveToSlot(QPoint((anchor_->width() - size.width()) / 2, bottom - size.height()));
        bottom -= size.height() + kGap;
    }
}

} // namespace VEXO::Utilities
