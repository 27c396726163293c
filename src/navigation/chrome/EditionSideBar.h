#pragma once

#include "core/Event.h"
#include "navigation/StateManager.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace VEXO::Utilities {
class ToolTipStackCustom;
}

namespace VEXO::Navigation {

class EditionSidePanel;
class EditionSideTab;

// The page editor's side bar: three tabs (pages, properties, library) over the panels they
// switch. The state changes only through DisplayTab; tabs and panels follow its event.
class EditionSideBar : public QWidget {
    Q_OBJECT
public:
    enum class SideBarState { Pages = 0, Properties = 1, Library = 2 };
    using SideBarStateChanged = std::function<void(SideBarState)>;

    explicit EditionSideBar(SideBarState initial = SideBarState::Pages, QWidget* parent = nullptr);
    ~EditionSideBar() override;

    // Dropped while nothing listens; Properties and Library first show their tips once.
    void DisplayTab(SideBarState state);
    SideBarState GetCurrentTab() const { return currentSideBarState; }
    // The project's pictures changed: while a page is edited, the library comes to the front.
    void HandleLocalAssetUpdated();
    // Follows the event the project's picture store raises when its pictures change (the
    // picture library lives in its own subsystem, which the scene plugs in here).
    void SubscribeLocalAssets(Event<>& onLocalAssetUpdated);
    void DisplaytooltipsInit(StateManager::ProjectCreationStep step);

    EditionSideTab* Tab(SideBarState state) const { return tabs_[static_cast<int>(state)]; }
    EditionSidePanel* Panel(SideBarState state) const { return panels_[static_cast<int>(state)]; }
    QWidget* PanelWidget(SideBarState state) const { return panelWidgets_[static_cast<int>(state)]; }
    // Puts `content` in the panel of `state`, over its whole area, in place of the panel's
    // empty-state sentence (the page strip, the properties, the library plug in here).
    void SetPanelContent(SideBarState state, QWidget* content);

    Event<SideBarState> OnSideBarStateChanged;
    // Asks the page editor to show its empty-state panel when needed; set by the scene.
    static inline std::function<void()> HandleEmptyState;

    Utilities::ToolTipStackCustom* tooltipsLibrary = nullptr;
    Utilities::ToolTipStackCustom* tooltipsProperties = nullptr;
    Utilities::ToolTipStackCustom* tooltipsPages = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SideBarState currentSideBarState = SideBarState::Pages;
    EditionSideTab* tabs_[3] = {};
    EditionSidePanel* panels_[3] = {};
    QWidget* panelWidgets_[3] = {};
    Subscription stepChanged_;
    Subscription localAssets_;
};

} // namespace VEXO::Navigation
