#pragma once

#include <QObject>

class QAbstractButton;

namespace VEXO::Navigation {

// Back to the project list. An open project is saved first (its open page and script too) and
// closed; when that save fails the user stays in the project. Lives as a child of its button.
class HomeButton : public QObject {
    Q_OBJECT
public:
    explicit HomeButton(QAbstractButton* button);

    void OnClick();
};

} // namespace VEXO::Navigation
