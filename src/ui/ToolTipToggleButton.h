#pragma once

#include "core/Event.h"
#include "ui/ToggleButton.h"

#include <QPointer>

class QLabel;

namespace VEXO::UI {

// The help switch: follows the tool-tip state and names it ("EP_help_on" / "EP_help_off") in
// the language in force.
class ToolTipToggleButton : public ToggleButton {
    Q_OBJECT
public:
    explicit ToolTipToggleButton(QLabel* label, QWidget* parent = nullptr);
    void SetValue(bool on) override;

private:
    void ShowLabel();

    QPointer<QLabel> label_;
    Subscription stateChanged_;
    Subscription languageChanged_;
};

} // namespace VEXO::UI
