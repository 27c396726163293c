#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;

namespace VEXO::Navigation {

// Makes a button dismiss the current modal. Lives as a child of its button; going, it takes its
// click listener with it.
class ModalExitButton : public QObject {
    Q_OBJECT
public:
    explicit ModalExitButton(QAbstractButton* button);

    QPointer<QAbstractButton> exitButton;
};

} // namespace VEXO::Navigation
