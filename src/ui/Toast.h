#pragma once

#include "core/TaskScope.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

namespace VEXO::Utilities {

// One toast: a rounded panel with a line of text. Its content slides within the toast
// (offset in reference units, y down) and the whole toast fades with `Alpha`.
class Toast : public QWidget {
    Q_OBJECT
public:
    explicit Toast(QWidget* parent = nullptr);

    static constexpr double duration = 3.0;

    void SetContent(const QString& content);
    void SetBackground(const QColor& color);
    void SetTextColor(const QColor& color);
    QString Content() const { return text_; }
    QColor Background() const { return background_; }

    double Alpha() const { return alpha_; }
    void SetAlpha(double alpha);
    QPointF ContentPosition() const { return contentPosition_; }
    void SetContentPosition(QPointF position);

    // Seconds since activation and whether its removal was asked.
    double t = 0.0;
    bool removed = false;

    // The size the toast takes in the stack.
    QSize SlotSize() const;

    TaskScope& Tasks() { return tasks_; }

signals:
    void ContentMoved();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor background_;
    QColor textColor_ = Qt::white;
    double alpha_ = 0.0;
    QPointF contentPosition_;
    TaskScope tasks_;
};

} // namespace VEXO::Utilities
