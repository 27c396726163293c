#pragma once

#include "core/Event.h"
#include "core/TaskScope.h"
#include "navigation/StateManager.h"
#include "ui/ToolTipStackProject.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace VEXO::Navigation {

class ConfirmEditionButton;
class CreationData;
class FormatPreview;

// The last creation step: a summary of the project and the button that opens the editor.
// A one-page explore project is then offered the pre-cut dialog.
class ValidationScreen : public QWidget {
    Q_OBJECT
public:
    explicit ValidationScreen(const CreationData& data, QWidget* parent = nullptr);

    static constexpr double PreCutDelay = 0.5;
    // Room for the project name beside the format drawing.
    static constexpr int NameWidth = 410;

    QPushButton* OpenButton() const { return open_; }
    ConfirmEditionButton* Confirm() const { return confirm_; }
    Utilities::ToolTipStackProject<StateManager>& Tips() { return tips_; }
    void Refresh();

private:
    void Converted();

    std::vector<int> preCut_;
    FormatPreview* preview_;
    QLabel* name_;
    QLabel* format_;
    QPushButton* open_;
    ConfirmEditionButton* confirm_;
    Subscription stepChanged_;
    Subscription formatSelected_;
    Subscription languageChanged_;
    TaskScope tasks_;
    Utilities::ToolTipStackProject<StateManager> tips_;
};

} // namespace VEXO::Navigation
