#pragma once

#include "core/Event.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace VEXO::Editor {

class ClusterDisplay;

// The browser's name filter: a text box whose every change filters the corpora, a clear
// button shown while it holds text, and two shortcuts that fill it with the words of the
// speech-bubble and onomatopoeia corpora.
class ClusterFilter : public QWidget {
    Q_OBJECT
public:
    ClusterFilter(ClusterDisplay* display, QWidget* parent = nullptr);

    void Filter();
    void UnFilter();
    void FilterBubble();
    void FilterOnomatopee();

    QLineEdit* filterInput = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* bubbleButton = nullptr;
    QPushButton* onomatopoeiaButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<ClusterDisplay> display;
    Subscription language_;
};

} // namespace VEXO::Editor
