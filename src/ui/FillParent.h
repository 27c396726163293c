#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace VEXO::UI {

// Keeps a widget covering its parent's whole rectangle (the toolkit's layers and hosts).
class FillParent : public QObject {
public:
    static void Install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FillParent(QWidget* widget);
    QPointer<QWidget> widget_;
};

} // namespace VEXO::UI
