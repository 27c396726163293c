#pragma once

#include "core/Event.h"
#include "navigation/StateElement.h"
#include "navigation/chrome/EditionSideBar.h"

#include <QPointer>

namespace VEXO::Navigation {

// A panel of the side bar, shown while the side bar's state is one of its states.
class EditionSidePanel : public StateElement<EditionSideBar::SideBarState> {
public:
    EditionSidePanel(EditionSideBar* sideBar, std::vector<EditionSideBar::SideBarState> states)
        : StateElement(std::move(states)), SideBar(sideBar)
    {
    }

    void Subscribe() override;
    void UnSubscribe() override;

    QPointer<EditionSideBar> SideBar;

private:
    Subscription subscription_;
};

} // namespace VEXO::Navigation
