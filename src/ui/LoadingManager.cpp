/*
 * Fades a sheet in or out over the parent widget and can run a piece of work after the fade. Each
 * request becomes a task in Loading that steps the alpha frame by frame, calls Block to take or
 * give back the input, then waits a random pause before the work. A show blocks before its fade
 * and a hide unblocks after it, so input stays held while the sheet fades. The setters store what
 * paintEvent draws; a new run hides the progress, and a hide also restores the standard message.
 */
#include "ui/LoadingManager.h"

#include "core/FrameClock.h"
#include "ui/ColorManager.h"
#include "ui/Easing.h"
#include "ui/FillParent.h"
#include "ui/FontManager.h"
#include "ui/UiText.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cmath>

namespace VEXO::Utilities {

using UI::ColorManager;
using UI::FontManager;

namespace {
LoadingManager* instancePtr = nullptr;
} // namespace

LoadingManager::LoadingManager(QWidget* parent) : QWidget(parent), curve(UI::EaseOut)
{
    setObjectName(QStringLiteral("LoadingLayer"));
    if (!instancePtr)
        instancePtr = this;
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    UI::FillParent::Install(this);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("LoadingCancelButton"));
    cancelButton_->setCursor(Qt::PointingHandCursor);
    cancelButton_->setFont(FontManager::Themed(FontManager::REGULAR, 18));
    cancelButton_->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 2px solid %1; border-radius: 18px;"
                                                " color: %1; padding: 4px 22px; }")
                                     .arg(ColorManager::Themed(ColorManager::MAIN).name()));
    cancelButton_->hide();
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        // The action is taken out and the button hidden before the call, so it runs once and may
        // itself set a new cancel action without losing it.
        Action cancel = std::move(cancel_);
        cancel_ = nullptr;
        cancelButton_->hide();
        if (cancel)
            cancel();
    });
    hide();
}

LoadingManager::~LoadingManager()
{
    // The filter sits on the application object, which may already be gone at this point.
    if (keyboardHeld_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    if (instancePtr == this)
        instancePtr = nullptr;
}

LoadingManager* LoadingManager::Instance() { return instancePtr; }

void LoadingManager::SetRandomSource(std::function<double()> unit) { random_ = std::move(unit); }

void LoadingManager::SetLoadingStatus(bool b, Action work) { Loading(b, std::move(work)); }

Task LoadingManager::Loading(bool loading, Action work)
{
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    return tasks_.Start([](LoadingManager* self, bool loading, Action work) -> Task {
        // Progress left from an earlier run stays hidden until SetLoadingProgress is called again.
        self->statusAlpha_ = 0.0;
        self->isLoading_ = loading;
        const bool remembered = loading;
        if (!loading)
            self->ResetKey();
        if (loading) // input is blocked from the first frame, not only once the fade has ended
            self->Block(true);
        // Starting from the current alpha lets a reversal in mid-fade continue without a jump.
        const double a0 = self->alpha_;
        const double target = loading ? 1.0 : 0.0;
        double t = 0.0;
        while (t < fadeDuration) {
            // An opposite request during the fade ends this run here, and its work is dropped.
            if (self->isLoading_ != remembered) {
                self->ResetKey();
                co_return;
            }
            // At 0.1 of the 0.4 seconds the curve is given 0.25; its result is clamped, so a curve
            // that overshoots cannot push the alpha past the target.
            self->SetAlpha(UI::Lerp(a0, target, UI::Clamp01(self->curve(t / fadeDuration))));
            t += FrameClock::Main().DeltaTime();
            co_await NextFrame();
        }
        // The loop leaves before drawing the end of the curve, so the exact target is set here.
        self->SetAlpha(target);
        self->Block(loading);
        if (work) {
            // A random value of 0.5 gives 0.3 + 0.5 * 0.5 = 0.55 seconds; without a source the
            // pause is the minimum.
            const double pause = minPause + (maxPause - minPause) * UI::Clamp01(self->random_ ? self->random_() : 0.0);
            co_await WaitSeconds(pause);
            work();
        }
        co_await NextFrame();
    }(this, loading, std::move(work)));
}

void LoadingManager::SetCancelAction(Action cancel)
{
    // An empty action hides the button. The text is set before placing because the size hint
    // depends on it.
    cancel_ = std::move(cancel);
    cancelButton_->setText(UI::UiText::Get(QStringLiteral("GE_cancel")));
    cancelButton_->adjustSize();
    PlaceCancelButton();
    cancelButton_->setVisible(static_cast<bool>(cancel_));
}

void LoadingManager::PlaceCancelButton()
{
    const QSize size = cancelButton_->sizeHint().expandedTo(QSize(160, 40));
    cancelButton_->resize(size);
    // In a 1000 by 700 overlay a 160 wide button lands at x 420, y 460, below the progress bar,
    // which ends 84 pixels under the centre.
    cancelButton_->move(width() / 2 - size.width() / 2, height() / 2 + 110);
}

void LoadingManager::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceCancelButton();
}

void LoadingManager::SetLoadingProgress(double progress)
{
    statusAlpha_ = 1.0;
    bar_ = UI::Clamp01(progress);
    // The small epsilon keeps 0.29 at 29 despite binary fractions; 0.999 still shows 99.
    status_ = QString::number(static_cast<int>(std::floor(bar_ * 100.0 + 1e-9))) + QStringLiteral("%");
    update();
}

void LoadingManager::SetLoadingLocalizedMessage(const QString& key)
{
    key_ = key;
    // A raw message would win over the key in MessageText, so it has to be cleared for the key to
    // show.
    rawMessage_.clear();
    update();
}

void LoadingManager::SetLoadingMessage(const QString& message)
{
    rawMessage_ = message;
    update();
}

QString LoadingManager::MessageText() const
{
    return rawMessage_.isEmpty() ? UI::UiText::Get(key_) : rawMessage_;
}

void LoadingManager::ResetKey() { SetLoadingLocalizedMessage(initialKey); }

void LoadingManager::Block(bool on)
{
    setVisible(on);
    if (!on) {
        // Destroying the handlers releases their subscriptions, which gives the keyboard actions
        // back.
        keys_.clear();
        cancel_ = nullptr;
        cancelButton_->hide();
    } else if (keys_.empty()) {
        // The empty check keeps a repeated show from pushing a second set. The cast relies on the
        // actions being numbered from 0 to ActionCount - 1.
        for (int a = 0; a < InputManager::ActionCount; ++a)
            keys_.emplace_back(static_cast<UI::KeyAction>(a), [] {});
    }
    // The handlers above only shadow those pushed before the overlay came up; the filter also
    // holds back keys from handlers pushed since and from the widget holding the focus.
    if (on != keyboardHeld_ && QCoreApplication::instance()) {
        keyboardHeld_ = on;
        if (on)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool LoadingManager::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        // Returning true stops the event before its receiver sees it. Being installed on the
        // application, the filter sees events for other windows too; key releases take the default
        // path.
        return keyboardHeld_;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void LoadingManager::SetAlpha(double alpha)
{
    alpha_ = UI::Clamp01(alpha);
    update();
}

void LoadingManager::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Subscribed only while shown, so a hidden overlay requests no repaint per frame.
    spinner_ = FrameClock::Main().OnFrame.Subscribe([this](double) { update(); });
}

void LoadingManager::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    spinner_.Reset();
}

// Accepting keeps the event from passing on to the parent widget.
void LoadingManager::mousePressEvent(QMouseEvent* event) { event->accept(); }
void LoadingManager::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void LoadingManager::wheelEvent(QWheelEvent* event) { event->accept(); }

void LoadingManager::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An opaque sheet once faded in: nothing of the screen below competes with the message,
    // which itself comes in later than the sheet so the two never read as one.
    painter.setOpacity(alpha_);
    painter.fillRect(rect(), QColor(0xfb, 0xf9, 0xf6));
    // At an alpha of 0.5 the sheet is half opaque and the message only a quarter.
    painter.setOpacity(alpha_ * alpha_);

    const QPointF centre = QRectF(rect()).center();
    const QColor main = ColorManager::Themed(ColorManager::MAIN);
    const QColor grey = ColorManager::Themed(ColorManager::GREY);

    // A ring of dots, turning with the clock, says the application is alive.
    const double turn = FrameClock::Main().Time() * 1.5;
    for (int i = 0; i < 8; ++i) {
        const double angle = (i / 8.0 + turn) * 2.0 * M_PI;
        QColor dot = main;
        // Opacity climbs from 0.25 for the first dot to 1 for the last, which gives the ring a
        // fading tail.
        dot.setAlphaF(static_cast<float>(0.25 + 0.75 * i / 7.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * 34.0 - QPointF(0, 60), 7.0, 7.0);
    }

    painter.setPen(QColor(0x33, 0x33, 0x40));
    painter.setFont(FontManager::Themed(FontManager::REGULAR, 26));
    painter.drawText(QRectF(0, centre.y() + 10, width(), 40), Qt::AlignCenter, MessageText());

    if (statusAlpha_ > 0.0) {
        painter.setOpacity(alpha_ * alpha_ * statusAlpha_);
        const QRectF track(centre.x() - 200, centre.y() + 70, 400, 14);
        QPainterPath back;
        back.addRoundedRect(track, 7, 7);
        painter.fillPath(back, grey.lighter(150));
        QPainterPath fill;
        // The fill is a share of the 400 pixel track: a progress of 0.29 draws 116 pixels.
        fill.addRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * bar_, track.height())), 7, 7);
        painter.fillPath(fill, main);
        painter.setPen(grey.darker(130));
        painter.setFont(FontManager::Themed(FontManager::LIGHT, 18));
        painter.drawText(QRectF(track.right() + 12, track.top() - 8, 80, 30), Qt::AlignLeft | Qt::AlignVCenter, status_);
    }
}

} // namespace VEXO::Utilities
