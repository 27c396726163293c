#pragma once

#include "core/records/ProjectData.h"
#include "navigation/StateManager.h"
#include "ui/ToolTipStackProject.h"

#include <QWidget>

#include <vector>

namespace VEXO::Format {
class FormatItem;
}

namespace VEXO::Navigation {

class CreationData;

// The page of one format step (short, long or any format): a card per format of the step's
// list; a card opens its format dialog. Shown while the project flow is at that step.
class FormatStepScreen : public QWidget {
    Q_OBJECT
public:
    using Step = StateManager::ProjectCreationStep;

    FormatStepScreen(Step step, const CreationData& data, QWidget* parent = nullptr);

    const std::vector<Format::FormatItem*>& Items() const { return items_; }
    Utilities::ToolTipStackProject<StateManager>& Tips() { return tips_; }

    // The title key of each format step's page.
    static QString TitleKey(Step step);

private:
    std::vector<Format::FormatItem*> items_;
    Utilities::ToolTipStackProject<StateManager> tips_;
};

} // namespace VEXO::Navigation
