/*
 * Builds the top bar and keeps it in step with the user, project, language and profile-screen
 * events. The constructor makes the buttons and tabs, subscribes to those events, then runs
 * Retranslate and Refresh once for the state that already holds. After that the handlers do the
 * work: Refresh decides whether the bar shows and whether the open-project tab can be used, and
 * Retranslate renews the hover texts. Clicks are left to the helper objects set on each round
 * button and to the tabs themselves.
 */
#include "navigation/chrome/DesktopNavBar.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "navigation/chrome/ChromeIcon.h"
#include "navigation/chrome/ChromeLayout.h"
#include "navigation/chrome/HomeButton.h"
#include "navigation/chrome/NavBarButton.h"
#include "navigation/chrome/OptionButton.h"
#include "navigation/chrome/QuitButton.h"
#include "navigation/profiles/UserSelector.h"
#include "ui/ColorManager.h"
#include "ui/ToolTip.h"

#include <QPainter>
#include <QPushButton>

namespace VEXO::Navigation {

using UI::ColorManager;
using Tab = StateManager::NavBarTabState;

namespace {

// Gives home, options and quit one shared look. Only x varies: y centres the button in the bar,
// (72 - 44) / 2 = 14, and a radius of 44 / 2 = 22 turns the hover ground into a circle.
QPushButton* RoundButton(QWidget* parent, const QString& name, ChromeIcon::Kind icon, int x)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(ChromeIcon::Paint(icon, ColorManager::Themed(ColorManager::ALTERNATIVE), 24));
    button->setIconSize(QSize(24, 24));
    const int size = ChromeLayout::RoundButtonSize;
    button->setGeometry(x, (ChromeLayout::TopBarHeight - size) / 2, size, size);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: %1px; }"
                                         "QPushButton:hover { background: #f0f0f3; }"
                                         "QPushButton:pressed { background: #e4e4e9; }")
                              .arg(size / 2));
    return button;
}

} // namespace

DesktopNavBar::DesktopNavBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesktopNavBar"));
    setGeometry(ChromeLayout::TopBar());

    home_ = RoundButton(this, QStringLiteral("HomeButton"), ChromeIcon::Home, ChromeLayout::HomeButtonX);
    new HomeButton(home_);

    struct TabSpec {
        Tab tab;
        ChromeIcon::Kind icon;
        const char* key;
        const char* name;
    };
    // The row order fixes the indexes of tabs_: 0 is the project list, 1 creation, 2 the open
    // project. Refresh and the tips below address the tabs by these numbers, so a reordering here
    // must be carried over there.
    const TabSpec specs[] = {
        {Tab::OPEN_PROJECT, ChromeIcon::Projects, "GE_tab_projects", "NavTabProjects"},
        {Tab::CREATE_PROJECT, ChromeIcon::Create, "GE_tab_create", "NavTabCreate"},
        {Tab::ACTIVE_PROJECT, ChromeIcon::OpenProject, "GE_tab_active", "NavTabActive"},
    };
    // Tabs sit edge to edge over the bar's full height, at x = 520, 710 and 900, and end at 1090,
    // ten pixels before the profile slot.
    for (int i = 0; i < 3; ++i) {
        auto* button = new NavBarButton(specs[i].tab, specs[i].icon, QString::fromLatin1(specs[i].key), this);
        button->setObjectName(QString::fromLatin1(specs[i].name));
        button->setGeometry(ChromeLayout::TabsX + i * ChromeLayout::TabWidth, 0, ChromeLayout::TabWidth,
                            ChromeLayout::TopBarHeight);
        tabs_[i] = button;
    }

    // Both are placed from the right edge: quit at 1366 - 16 - 44 = 1306, options at 1366 - 24 -
    // 88 = 1254. Options thus ends at 1298, which leaves 8 pixels between them.
    const int size = ChromeLayout::RoundButtonSize;
    quit_ = RoundButton(this, QStringLiteral("QuitButton"), ChromeIcon::Quit, ChromeLayout::CanvasWidth - 16 - size);
    new QuitButton(quit_);
    options_ = RoundButton(this, QStringLiteral("OptionButton"), ChromeIcon::Options,
                           ChromeLayout::CanvasWidth - 24 - 2 * size);
    new OptionButton(options_);

    userChanged_ = UserManager::OnUserChanged.Subscribe([this](const auto&) { Refresh(); });
    firstUser_ = UserManager::OnFirstUserChosen.Subscribe([this](const auto&) { Refresh(); });
    userClosed_ = UserManager::OnUserClosed.Subscribe([this](const auto&) {
        // Raised before the profile is gone: look again once it is.
        QMetaObject::invokeMethod(this, [this] { Refresh(); }, Qt::QueuedConnection);
    });
    projectOpened_ = ProjectManager::OnProjectOpened.Subscribe([this](const auto&) { Refresh(); });
    projectClosed_ = ProjectManager::OnCloseActiveProject.Subscribe([this] { Refresh(); });
    language_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { Retranslate(); });
    // Raised before the selector stores its new step: go by the step it announces.
    profileStep_ = UserSelector::OnUserStepChanged.Subscribe(
        [this](UserSelector::UserSelectionStep step) { Refresh(step == UserSelector::UserSelectionStep::Out); });
    // The subscriptions report later changes only, so the texts and the visibility of the present
    // state are set by hand here.
    Retranslate();
    Refresh();

    // The first visit to the creation tab tours the bar: that tab, the list, the open project, home.
    tips_.Steps = {Tab::CREATE_PROJECT};
    // The entries stand in reverse of the tour: the creation tab, which comes first, is at the
    // back and home is at the front. Each tip points at a widget made above, so this has to follow
    // the button code.
    tips_.stack = {new Utilities::ToolTip(QStringLiteral("GE_tip_home"), home_, this),
                   new Utilities::ToolTip(QStringLiteral("GE_tip_tab_active"), tabs_[2], this),
                   new Utilities::ToolTip(QStringLiteral("GE_tip_tab_projects"), tabs_[0], this),
                   new Utilities::ToolTip(QStringLiteral("GE_tip_tab_create"), tabs_[1], this)};
}

// For events that say nothing about the profile screens: the step is read from the selector, and a
// selector that does not exist counts as screens put away.
void DesktopNavBar::Refresh()
{
    const UserSelector* selector = UserSelector::Instance();
    Refresh(!selector || selector->GetCurrentStep() == UserSelector::UserSelectionStep::Out);
}

// Takes the screens' state as an argument because the step event arrives while the selector still
// holds its old step. On a move to Out, asking the selector would still give the former step and
// leave the bar hidden.
void DesktopNavBar::Refresh(bool profileScreensOut)
{
    const UserManager* users = UserManager::Instance();
    // All three conditions must hold, and a missing user manager counts as no user, so the bar
    // stays hidden until a profile is chosen.
    setVisible(profileScreensOut && users && users->IsUserSelected());
    const ProjectManager* pm = ProjectManager::Instance();
    // Independent of the bar's visibility: the tab is already right when the bar appears. Without
    // a project manager it is disabled.
    tabs_[2]->setEnabled(pm && pm->IsProjectSelected());
}

// Covers the three round buttons only, whose texts are set here as plain strings. The tabs and the
// tour tips were given their text keys instead.
void DesktopNavBar::Retranslate()
{
    home_->setToolTip(GameManager::GetTextForKey(QStringLiteral("GE_home")));
    options_->setToolTip(GameManager::GetTextForKey(QStringLiteral("GE_privacy")));
    quit_->setToolTip(GameManager::GetTextForKey(QStringLiteral("GE_quit")));
}

void DesktopNavBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The ground is filled first, since the rule is drawn over its last pixel row, y = 71 for a
    // bar 72 high.
    p.fillRect(rect(), Qt::white);
    // A soft rule under the bar instead of a drop shadow, which the scaled canvas would blur.
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xe0, 0xe0, 0xe5));
}

} // namespace VEXO::Navigation
