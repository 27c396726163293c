#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace VEXO::Utilities {

// Relays the pointer entering and leaving a widget.
class HoverBehaviour : public QObject {
    Q_OBJECT
public:
    explicit HoverBehaviour(QWidget* target);

signals:
    void OnHoverIn(const QString& text, QWidget* object);
    void OnHoverOut(const QString& text, QWidget* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> target_;
};

} // namespace VEXO::Utilities
