#pragma once

#include "ui/FormatModal.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace VEXO::UI {

// A panel of the format help modal, shown while the modal's tab is one of its states. It keeps
// its initial visibility until the first tab change.
class FormatPanel : public QWidget {
    Q_OBJECT
public:
    FormatPanel(FormatModal* modal, std::vector<FormatModal::Tabs> states, QWidget* parent = nullptr);

    void Subscribe();
    void UnSubscribe() { subscription_.Reset(); }
    void HandleStepChanged(FormatModal::Tabs tab);

private:
    QPointer<FormatModal> modal_;
    std::vector<FormatModal::Tabs> states_;
    Subscription subscription_;
};

} // namespace VEXO::UI
