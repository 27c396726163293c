/*
 * Builds the page editor's screen and places its parts by hand, without a layout for the screen
 * itself. Construction hands the view and the empty-page hint to the editor and wires the buttons;
 * after that RefreshButton and RefreshNavigation read the editor's state and the localized texts
 * again and put their widgets back in place. A handle click, a style change, a language change and
 * a resize each lead to one or both of them, so the screen keeps no copy of the mode or style.
 */
#include "layout/editor/PageEditorScreen.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/EmptyEditorState.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageNavigationButton.h"
#include "layout/editor/Toolbar.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StepElement.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipStackEditor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace VEXO::Editor::Disposition {

using Step = Navigation::StateManager::ProjectCreationStep;
using Global::PageNavigationButton;
using Action = PageNavigationButton::PageNavigationAction;

namespace {
// Sets both the button height and the row's distance from the bottom; the 18px corner radius in
// the button style is half of it.
constexpr int kNavigationHeight = 36;
}

// The editor must not be null: it is used unchecked here and in the refresh methods. The toolbar
// starts as null and is made in the body, once the editor has its view; resizeEvent relies on it
// being there.
PageEditorScreen::PageEditorScreen(PageEditor* editor, QWidget* parent)
    : QWidget(parent), editor_(editor), view_(new EditorView(this)), toolbar_(nullptr), handleButton_(new QPushButton(this)),
      hint_(new Utilities::EmptyState::EmptyEditorState(this)), navigation_(new QWidget(this))
{
    setObjectName(QStringLiteral("PageEditorScreen"));
    editor_->SetView(view_);
    toolbar_ = new Editor::Toolbar(editor_, this, this);
    handleButton_->setObjectName(QStringLiteral("HandleModeButton"));
    handleButton_->setCheckable(true);
    handleButton_->setCursor(Qt::PointingHandCursor);
    handleButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #1c1c1e; border: 1px solid #c7c7cc; border-radius: 18px;"
        " padding: 0 18px; font-size: 15px; }"
        "QPushButton:checked { background: #007aff; color: white; border-color: #007aff; }"));
    // A checkable button has already flipped its own state when clicked arrives. RefreshButton
    // sets it again from the editor, so the editor decides what shows, and setChecked does not
    // emit clicked, so this cannot loop.
    connect(handleButton_, &QPushButton::clicked, this, [this] {
        editor_->ToggleHandles();
        RefreshButton();
    });
    // Over the page only: the screen's buttons stay above it.
    hint_->stackUnder(handleButton_);
    editor_->SetEmptyState(hint_);

    navigation_->setObjectName(QStringLiteral("PageNavigationRow"));
    auto* row = new QHBoxLayout(navigation_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const std::pair<Action, const char*> buttons[] = {
        {Action::HOME_PAGE, "PE_nav_home"},          {Action::PREVIOUS_PAGE, "PE_nav_previous_page"},
        {Action::PREVIOUS_CASE, "PE_nav_previous_case"}, {Action::PAGE_VIEW, "PE_nav_page_view"},
        {Action::NEXT_CASE, "PE_nav_next_case"},     {Action::NEXT_PAGE, "PE_nav_next_page"},
    };
    // Matched to the buttons above by index: a new or moved button needs the same change here, or
    // names go to the wrong buttons or are read past the end.
    const char* names[] = {"NavHomeButton", "NavPreviousPageButton", "NavPreviousCaseButton",
                           "NavPageViewButton", "NavNextCaseButton", "NavNextPageButton"};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        auto* b = new PageNavigationButton(buttons[i].first, navigation_);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setFixedHeight(kNavigationHeight);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background: white; color: #1c1c1e; border: 1px solid #c7c7cc; border-radius: 18px;"
            " padding: 0 14px; font-size: 14px; }"));
        row->addWidget(b);
        // Only the pointer to the key is kept, which works because the keys are string literals;
        // the text is looked up at every refresh.
        navigationButtons_.emplace_back(b, buttons[i].second);
    }
    // The style passed along is ignored: RefreshNavigation asks the editor, which must therefore
    // already report the new style when it raises the event.
    styleSubscription_ = PageEditor::OnEditorStyleChanged.Subscribe([this](PageEditor::EditorStyle) { RefreshNavigation(); });

    RefreshButton();
    RefreshNavigation();
    languageSubscription_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] {
        RefreshButton();
        RefreshNavigation();
    });
    Navigation::StateElementAdapter::Attach(this, std::make_unique<Navigation::StepElement>(std::vector<Step>{Step::EDITION_PAGE}));

    // The first page opened in any style: the page itself first, then the handle mode.
    tips_ = std::make_unique<Utilities::ToolTipStackEditor<PageEditor>>();
    tips_->Steps = {PageEditor::EditorStyle::SINGLE_PAGE, PageEditor::EditorStyle::MULTI_PAGE,
                    PageEditor::EditorStyle::INFINITE_PAGE};
    // The stack is shown from its back: the page tip, listed last, comes first. The page tip has
    // no target widget.
    tips_->stack = {new Utilities::ToolTip(QStringLiteral("PE_tip_handles"), handleButton_, this),
                    new Utilities::ToolTip(QStringLiteral("PE_tip_page"), nullptr, this)};
}

// Defaulted here because the unique_ptr to the tip stack needs the complete type, which the header
// only declares.
PageEditorScreen::~PageEditorScreen() = default;

// The order matters: the text decides the width, and the width decides the position. On a 1000 by
// 800 screen a button 160 wide lands at x = 1000 - 160 - 24 = 816 and y = 800 - 36 - 16 = 748,
// level with the navigation row.
void PageEditorScreen::RefreshButton()
{
    handleButton_->setText(GameManager::GetSafeTextForKey(QStringLiteral("PE_handle_mode")));
    handleButton_->setChecked(editor_->isToggle());
    handleButton_->adjustSize();
    handleButton_->resize(handleButton_->width(), 36);
    // Bottom right, beside the navigation row: the toolbar's row is the toolbar's own.
    handleButton_->move(width() - handleButton_->width() - 24, height() - handleButton_->height() - 16);
}

void PageEditorScreen::RefreshNavigation()
{
    // Other pages and the project view exist for page lists only.
    const bool pages = editor_->CurrentStyle() == PageEditor::EditorStyle::MULTI_PAGE;
    for (auto& [button, key] : navigationButtons_) {
        button->setText(GameManager::GetSafeTextForKey(QString::fromLatin1(key)));
        const bool pageButton = button->action == Action::HOME_PAGE || button->action == Action::NEXT_PAGE
                                || button->action == Action::PREVIOUS_PAGE;
        // The case and whole-page buttons show in every style; the home, next and previous page
        // buttons show for MULTI_PAGE alone.
        button->setVisible(pages || !pageButton);
    }
    // Sized after the visibility changes, since hidden buttons take no room in the layout: the row
    // shrinks to what shows and is then centred by its new width.
    navigation_->adjustSize();
    navigation_->move((width() - navigation_->width()) / 2, height() - kNavigationHeight - 16);
    navigation_->raise();
}

void PageEditorScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The desktop side bar tells of its pages tab as the page opens, and this screen's tips,
    // a moment later, take the tip layer over: they carry that tip along as their last one.
    if (pagesTabTip_ || tips_->wasDisplayed || !window())
        return;
    // Searches the whole window, as the tab lies outside this screen. Without such a tab the flag
    // stays false and the next show tries again; once found, the tip goes to the front of the
    // stack, which is its end in showing order.
    if (QWidget* pages = window()->findChild<QWidget*>(QStringLiteral("SideTabPages"))) {
        tips_->stack.insert(tips_->stack.begin(), new Utilities::ToolTip(QStringLiteral("SB_tip_pages"), pages, this));
        pagesTabTip_ = true;
    }
}

void PageEditorScreen::resizeEvent(QResizeEvent* event)
{
    toolbar_->setGeometry(0, 0, width(), Editor::Toolbar::Height);
    const QRect below = rect().adjusted(0, Editor::Toolbar::Height, 0, 0);
    view_->setGeometry(below);
    hint_->setGeometry(below);
    // Both bottom rows are placed from the screen's width and height, so each resize has to place
    // them again.
    RefreshButton();
    RefreshNavigation();
    QWidget::resizeEvent(event);
}

} // namespace VEXO::Editor::Disposition
