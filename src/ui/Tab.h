#pragma once

#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/UnderlineAnimator.h"
#include "ui/UnderlineBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace VEXO::UI {

// A tab header for a screen whose panels switch on a state value: the active tab is drawn
// with the REGULAR font in MAIN, the others LIGHT in GREY, and its underline widens to the
// tab's full width while the others shrink to nothing (175 units in from each side, then
// hidden, so a tab wider than 350 shows no stub). Subclasses call Subscribe() once
// constructed and UnSubscribe() when destroyed.
template <class T>
class Tab : public QWidget {
public:
    static inline const UnderlineOffsets ActiveBar{{0, 0}, {0, 4}};
    static inline const UnderlineOffsets InactiveBar{{175, 0}, {-175, 4}};

    Tab(T tabState, const QString& text, QWidget* parent = nullptr) : QWidget(parent), state(tabState)
    {
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(Qt::AlignCenter);
        bar = new QWidget(this);
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setStyleSheet(QStringLiteral("background: %1;").arg(ColorManager::Themed(ColorManager::MAIN).name()));
        setCursor(Qt::PointingHandCursor);
        SetBar(InactiveBar);
        Restyle(false);
    }
    ~Tab() override { UnderlineAnimator::Shared().Cancel(this); }

    QSize sizeHint() const override { return {350, 60}; }

    virtual void Subscribe() = 0;
    virtual void UnSubscribe() = 0;
    virtual void OnClick() = 0;

    // Restyles and moves the underline; a hidden or disabled tab keeps its look.
    void HandleTabChanged(T newState)
    {
        if (!isVisible() || !isEnabled())
            return;
        const bool isActive = state == newState;
        Restyle(isActive);
        UpdateBar(isActive);
    }

    void UpdateBar(bool isActive)
    {
        UnderlineAnimator::Shared().Animate(this, offsets_, isActive ? ActiveBar : InactiveBar,
                                            [this](const UnderlineOffsets& o) { SetBar(o); });
    }

    UnderlineOffsets BarOffsets() const { return offsets_; }

    T state;
    QLabel* label = nullptr;
    QWidget* bar = nullptr;

protected:
    void Restyle(bool isActive)
    {
        label->setFont(FontManager::Themed(isActive ? FontManager::REGULAR : FontManager::LIGHT, 22));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(
            ColorManager::Themed(isActive ? ColorManager::MAIN : ColorManager::GREY).name()));
    }

    void SetBar(const UnderlineOffsets& o)
    {
        offsets_ = o;
        UnderlineBar::Place(bar, size(), o, InactiveBar);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        label->setGeometry(rect().adjusted(0, 0, 0, -6));
        SetBar(offsets_);
    }

    // The press is taken so the release comes back here, also through the scaled canvas.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            event->accept();
        else
            QWidget::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            OnClick();
    }

private:
    UnderlineOffsets offsets_;
};

} // namespace VEXO::UI
