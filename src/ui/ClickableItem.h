#pragma once

#include "core/Task.h"
#include "core/TaskScope.h"

#include <QColor>
#include <QWidget>

namespace VEXO::UI {

class RoundedImage;

// A click target with a short click lock: a second click within 0.1 s is ignored.
class ClickableItem : public QWidget {
    Q_OBJECT
public:
    static constexpr double ClickLock = 0.1;

    // `shadow` (may be none) carries the item's colour.
    explicit ClickableItem(RoundedImage* shadow = nullptr, QWidget* parent = nullptr);

    bool IsEnable() const { return isEnable_; }
    void SetEnable(bool enable) { isEnable_ = enable; }
    bool IsClicking() const { return isClicking_; }

    QColor GetColor() const;
    void SetColor(const QColor& color);

    // A click as the pointer delivers it.
    void Click();

signals:
    void clickEvent();

protected:
    // The press is taken so the release comes back here, also through the scaled canvas.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    RoundedImage* shadow_ = nullptr;
    bool isEnable_ = true;
    bool isClicking_ = false;
    TaskScope tasks_;
};

} // namespace VEXO::UI
