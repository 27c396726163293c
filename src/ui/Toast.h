#pragma once

#include "core/Generation.h"
#include "core/Task.h"
#include "core/TaskScope.h"

#include <QColor>
#include <QPointF>
#include <QStringList>
#include <QWidget>

namespace VEXO::Utilities {

// One toast: a rounded panel with up to three lines of text. It sits at a slot of the toast
// stack; its content slides relative to that slot (offset in reference units, y down) and
// the whole toast fades with `Alpha`.
class Toast : public QWidget {
    Q_OBJECT
public:
    explicit Toast(QWidget* parent = nullptr);

    static constexpr double duration = 3.0;
    static constexpr int MaxLines = 3;
    // Time a toast takes to move to a new slot when the stack changes around it.
    static constexpr double SlotGlide = 0.25;

    void SetContent(const QString& content);
    void SetBackground(const QColor& color);
    void SetTextColor(const QColor& color);
    QString Content() const { return text_; }
    QColor Background() const { return background_; }
    // The text as drawn: wrapped to the widest toast, the third line elided when more follows.
    QStringList Lines() const { return lines_; }

    double Alpha() const { return alpha_; }
    void SetAlpha(double alpha);
    QPointF ContentPosition() const { return contentPosition_; }
    void SetContentPosition(QPointF position);

    // Seconds since activation and whether its removal was asked.
    double t = 0.0;
    bool removed = false;

    // The size the toast takes in the stack.
    QSize SlotSize() const;
    static QSize SlotSizeFor(const QString& content);
    static QStringList LinesFor(const QString& content);

    // Its place in the stack (top-left, in its parent). The first placement after activation
    // is immediate; later ones glide straight there.
    void MoveToSlot(QPoint slot);
    QPoint Slot() const { return slot_.toPoint(); }
    QPoint TargetSlot() const { return target_; }
    // Forgets the slot: the next placement is immediate again.
    void ResetSlot();

    TaskScope& Tasks() { return tasks_; }

signals:
    void ContentMoved();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Task Glide(QPointF from, QPoint to, uint64_t ticket);
    void UpdateGeometry();

    QString text_;
    QStringList lines_;
    QColor background_;
    QColor textColor_ = Qt::white;
    double alpha_ = 0.0;
    QPointF contentPosition_;
    QPointF slot_;
    QPoint target_;
    bool placed_ = false;
    Generation glides_;
    TaskScope tasks_;
    TaskScope glideTasks_;
};

} // namespace VEXO::Utilities
