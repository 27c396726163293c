#pragma once

#include "layout/editor/ToolbarManager.h"
#include "navigation/StateElement.h"

#include <functional>

namespace VEXO::Editor {

// An element of the toolbar shown exactly while the toolbar's mode is in its mask (and,
// for elements that need a facility, while it is there). A hidden element takes no room.
class ToolbarItem : public Navigation::StateElement<ToolbarManager::ToolBarMode> {
public:
    using Mode = ToolbarManager::ToolBarMode;
    explicit ToolbarItem(std::vector<Mode> modes, std::function<bool()> available = {});

    void Start(QWidget* canvas) override;
    void Subscribe() override;
    void UnSubscribe() override;
    void HandleStepChanged(Mode newMode) override;

    // Shows the element for the manager's current mode again (a facility came or went).
    void Refresh();

private:
    std::function<bool()> available_;
    Subscription modeSubscription_;
};

} // namespace VEXO::Editor
