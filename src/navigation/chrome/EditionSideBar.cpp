/*
 * Builds three tabs over three stacked panels and switches between them through a single event. A
 * tab click calls DisplayTab, which stores the state and raises OnSideBarStateChanged; tabs and
 * panels listen to it and restyle, show or hide themselves. The constructor must create the tabs,
 * panels and tip stacks before its first DisplayTab, because that call needs both listeners and
 * tips. Two outside signals also act on the bar: a change of the project's pictures brings the
 * library forward, and arrival at the page editing step shows the pages tips.
 */
#include "navigation/chrome/EditionSideBar.h"

#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ChromeIcon.h"
#include "navigation/chrome/ChromeLayout.h"
#include "navigation/chrome/EditionSidePanel.h"
#include "navigation/chrome/EditionSideTab.h"
#include "ui/ColorManager.h"
#include "ui/FillParent.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipStackCustom.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace VEXO::Navigation {

using UI::ColorManager;
using Step = StateManager::ProjectCreationStep;

namespace {

// One row per tab and its panel. The Key fields are text keys for the localized strings, the Name
// fields become Qt object names.
struct PanelSpec {
    EditionSideBar::SideBarState state;
    const char* tabKey;
    const char* tabName;
    const char* panelName;
    ChromeIcon::Kind icon;
    const char* emptyKey;
    const char* tipKey;
};

// Rows must follow the numeric values of SideBarState. The constructor fills its arrays by row,
// while Tab, Panel and PanelWidget index them by the enum value, so a swapped row would return the
// wrong widget.
const PanelSpec Specs[3] = {
    {EditionSideBar::SideBarState::Pages, "SB_pages", "SideTabPages", "SidePanelPages", ChromeIcon::Pages,
     "SB_pages_empty", "SB_tip_pages"},
    {EditionSideBar::SideBarState::Properties, "SB_properties", "SideTabProperties", "SidePanelProperties",
     ChromeIcon::Properties, "SB_properties_empty", "SB_tip_properties"},
    {EditionSideBar::SideBarState::Library, "SB_library", "SideTabLibrary", "SidePanelLibrary", ChromeIcon::Library,
     "SB_library_empty", "SB_tip_library"},
};

// What a panel says until its content lands: an icon and a short sentence, centred.
QWidget* EmptyPanel(QWidget* parent, const PanelSpec& spec)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(spec.panelName));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(28, 24, 28, 24);
    // One part of the spare height goes above and two parts below, so the icon and text sit a
    // little higher than the middle.
    column->addStretch(1);
    auto* icon = new QLabel(panel);
    icon->setPixmap(ChromeIcon::Paint(spec.icon, ColorManager::Themed(ColorManager::GREY), 48));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* text = new QLabel(panel);
    // The name is derived from the panel's, for example SidePanelPagesEmpty.
    text->setObjectName(QString::fromLatin1(spec.panelName) + QStringLiteral("Empty"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(UI::FontManager::Themed(UI::FontManager::REGULAR, 17));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    new Utilities::LocalizedText(text, QString::fromLatin1(spec.emptyKey));
    column->addWidget(text);
    column->addStretch(2);
    return panel;
}

} // namespace

EditionSideBar::EditionSideBar(SideBarState initial, QWidget* parent) : QWidget(parent), currentSideBarState(initial)
{
    setObjectName(QStringLiteral("EditionSideBar"));
    setGeometry(ChromeLayout::SideBar());
    // Integer division gives 320 / 3 = 106. The third tab takes what is left, 320 - 212 = 108, so
    // no gap stays at the right edge.
    const int tabWidth = ChromeLayout::SideBarWidth / 3;
    // Addresses of the three public stack pointers in row order, so that the loop can fill them
    // like the arrays.
    Utilities::ToolTipStackCustom** stacks[3] = {&tooltipsPages, &tooltipsProperties, &tooltipsLibrary};
    for (int i = 0; i < 3; ++i) {
        const PanelSpec& spec = Specs[i];
        auto* tab = new EditionSideTab(this, spec.state, QString::fromLatin1(spec.tabKey), this);
        tab->setObjectName(QString::fromLatin1(spec.tabName));
        tab->setGeometry(i * tabWidth, 0, i == 2 ? ChromeLayout::SideBarWidth - 2 * tabWidth : tabWidth,
                         ChromeLayout::SideTabHeight);
        tabs_[i] = tab;

        QWidget* panel = EmptyPanel(this, spec);
        panel->setGeometry(0, ChromeLayout::SideTabHeight, ChromeLayout::SideBarWidth,
                           height() - ChromeLayout::SideTabHeight);
        panelWidgets_[i] = panel;
        // The panel logic is handed over with its unique_ptr; panels_ keeps only a plain pointer
        // to it. Each panel answers to one state here, though the type accepts several.
        panels_[i] = StateElementAdapter::Attach(
            panel, std::make_unique<EditionSidePanel>(this, std::vector<SideBarState>{spec.state}));

        // Each stack holds a single tip, hidden at once so that it stays off the screen until its
        // stack is displayed.
        auto* stack = new Utilities::ToolTipStackCustom(this);
        stack->stack.push_back(new Utilities::ToolTip(QString::fromLatin1(spec.tipKey), tab, this));
        stack->stack.back()->hide();
        *stacks[i] = stack;
    }
    // Has to come after the loop. The tabs subscribed while they were built, so the call is not
    // dropped, and the stacks it may display exist. Starting on Pages shows no tip here; that one
    // waits for the editing step.
    DisplayTab(currentSideBarState);
    stepChanged_ = StateManager::OnStepChanged.Subscribe([this](Step step) { DisplaytooltipsInit(step); });
}

EditionSideBar::~EditionSideBar() = default;

// With no listener it returns before anything changes, so the stored state never differs from what
// tabs and panels were told. There is no check for the same state: choosing the current tab again
// raises the event again.
void EditionSideBar::DisplayTab(SideBarState state)
{
    if (OnSideBarStateChanged.SubscriberCount() == 0)
        return;
    if (state == SideBarState::Properties)
        tooltipsProperties->DisplayStack();
    else if (state == SideBarState::Library)
        tooltipsLibrary->DisplayStack();
    // Stored before the event goes out, so a listener that calls GetCurrentTab already reads the
    // new state.
    currentSideBarState = state;
    OnSideBarStateChanged.Raise(state);
}

void EditionSideBar::SetPanelContent(SideBarState state, QWidget* content)
{
    QWidget* panel = PanelWidget(state);
    if (!panel || !content)
        return;
    // Earlier children, the empty-state labels or former content, are hidden and not deleted: they
    // stay owned by the panel. Direct children are enough, as whatever lies inside them disappears
    // with them.
    for (QWidget* child : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->hide();
    content->setParent(panel);
    UI::FillParent::Install(content);
    // Needed because Qt hides a widget when its parent changes, and because content that was
    // already in this panel has just been hidden by the loop.
    content->show();
}

void EditionSideBar::HandleLocalAssetUpdated()
{
    auto* machine = StateManager::Instance();
    // On other steps the change is ignored, so the tab the user left open is still the current one
    // later.
    if (!machine || machine->GetCurrentStep() != Step::EDITION_PAGE)
        return;
    DisplayTab(SideBarState::Library);
    // The callback is static and may be unset; calling an empty std::function would throw.
    if (HandleEmptyState)
        HandleEmptyState();
}

void EditionSideBar::SubscribeLocalAssets(Event<>& onLocalAssetUpdated)
{
    // One member holds the subscription, so a second call overwrites the handle of the first.
    localAssets_ = onLocalAssetUpdated.Subscribe([this] { HandleLocalAssetUpdated(); });
}

// Runs on every announced step but acts only on page editing, whichever tab is current.
void EditionSideBar::DisplaytooltipsInit(Step step)
{
    if (step == Step::EDITION_PAGE)
        tooltipsPages->DisplayStack();
}

void EditionSideBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The right border is the last pixel column, x = 319. The line under the tabs is row 55, and
    // it shows through them because they paint no ground of their own.
    p.fillRect(QRect(width() - 1, 0, 1, height()), QColor(0xe0, 0xe0, 0xe5));
    p.fillRect(QRect(0, ChromeLayout::SideTabHeight - 1, width(), 1), QColor(0xe0, 0xe0, 0xe5));
}

} // namespace VEXO::Navigation
