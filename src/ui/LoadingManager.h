#pragma once

#include "core/Event.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "ui/KeyHandler.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QPushButton;

namespace VEXO::Utilities {

// The full-screen loading overlay. Showing it can carry a piece of work, run once the overlay
// has faded in and a short random pause has passed, so the screen is drawn with the overlay
// before the main thread gets busy. It blocks the pointer from the first frame of a show.
class LoadingManager : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit LoadingManager(QWidget* parent = nullptr);
    ~LoadingManager() override;

    static LoadingManager* Instance();

    static constexpr double fadeDuration = 0.4;
    static constexpr double minPause = 0.3;
    static constexpr double maxPause = 0.8;
    static inline const QString initialKey = QStringLiteral("GE_loading");

    std::function<double(double)> curve;

    void SetLoadingStatus(bool b, Action work = {});
    // One run of the overlay; returns the task so callers may join it.
    Task Loading(bool loading, Action work = {});
    void SetLoadingProgress(double progress);
    void SetLoadingLocalizedMessage(const QString& key);
    void SetLoadingMessage(const QString& message);
    bool IsLoading() const { return isLoading_; }
    // Long work that can stop (an export) shows a cancel button under the progress while
    // `cancel` is set; a click runs it once. Hiding the overlay takes the button away.
    void SetCancelAction(Action cancel);
    bool Cancellable() const { return static_cast<bool>(cancel_); }

    // The source of the pause: a number in 0..1 that maps onto 0.3..0.8 seconds.
    void SetRandomSource(std::function<double()> unit);

    double Alpha() const { return alpha_; }
    bool BlocksInput() const { return !isHidden(); }
    double StatusAlpha() const { return statusAlpha_; }
    double BarValue() const { return bar_; }
    QString StatusText() const { return status_; }
    QString MessageKey() const { return key_; }
    // The message as shown: the raw message when one was set, else the key's text.
    QString MessageText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The overlay takes every pointer event while it is up.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // While blocking, key presses never reach a widget or the keyboard actions: a dialog behind
    // the overlay (even one opened while it is up) cannot take them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetAlpha(double alpha);
    void ResetKey();
    void PlaceCancelButton();
    // While the overlay is up it also holds the keyboard: no action reaches the screen below.
    void Block(bool on);

    bool isLoading_ = false;
    double alpha_ = 0.0;
    double statusAlpha_ = 0.0;
    double bar_ = 0.0;
    QString status_;
    QString key_ = initialKey;
    QString rawMessage_;
    std::function<double()> random_;
    TaskScope tasks_;
    Subscription spinner_;
    std::vector<UI::KeyHandler> keys_;
    bool keyboardHeld_ = false;
    Action cancel_;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace VEXO::Utilities
