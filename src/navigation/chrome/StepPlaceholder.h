#pragma once

#include "navigation/StateManager.h"

#include <QWidget>

#include <vector>

namespace VEXO::Navigation {

// A whole-canvas page for project steps whose screens come in a later version: the step's
// title and a sentence saying so, between the top bar and the footer (whose Previous and Next
// walk on). Shown at its steps while the project tab is up.
class StepPlaceholder : public QWidget {
    Q_OBJECT
public:
    using Step = StateManager::ProjectCreationStep;

    // `titleKey` and `textKey` are language-table keys.
    StepPlaceholder(std::vector<Step> steps, const QString& titleKey, const QString& textKey, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VEXO::Navigation
