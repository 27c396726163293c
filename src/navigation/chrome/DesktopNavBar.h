#pragma once

#include "core/Event.h"
#include "navigation/StateManager.h"
#include "ui/ToolTipStackNavBar.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace VEXO::Navigation {

class NavBarButton;

// The top bar of the full layout: home, the three top tabs, options and quit, over the slots
// of the project title bar and the profile menu (ChromeLayout). It shows itself while a profile
// is active and the profile screens are put away; the open-project tab is enabled only while a project is open.
class DesktopNavBar : public QWidget {
    Q_OBJECT
public:
    explicit DesktopNavBar(QWidget* parent = nullptr);

    NavBarButton* TabButton(int tab) const { return tabs_[tab]; }
    QPushButton* Home() const { return home_; }
    QPushButton* Options() const { return options_; }
    QPushButton* Quit() const { return quit_; }
    Utilities::ToolTipStackNavBar<StateManager>& Tips() { return tips_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();
    void Refresh(bool profileScreensOut);
    void Retranslate();

    NavBarButton* tabs_[3] = {};
    QPushButton* home_ = nullptr;
    QPushButton* options_ = nullptr;
    QPushButton* quit_ = nullptr;
    Subscription userChanged_;
    Subscription firstUser_;
    Subscription userClosed_;
    Subscription projectOpened_;
    Subscription projectClosed_;
    Subscription language_;
    Subscription profileStep_;
    Utilities::ToolTipStackNavBar<StateManager> tips_;
};

} // namespace VEXO::Navigation
