#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace VEXO::Navigation {

// Shows a side panel as the current modal when its button is clicked. The panel is made from
// `modalToDisplay` the first time, and again after its modal closed and put it away.
// Lives as a child of its button.
class SidePanelModalOnClick : public QObject {
    Q_OBJECT
public:
    using Template = std::function<QWidget*()>;

    SidePanelModalOnClick(QAbstractButton* button, Template modalToDisplay);

    void OnClick();

    Template modalToDisplay;
    QPointer<QWidget> content;
};

} // namespace VEXO::Navigation
