#include "layout/editor/PageEditorScreen.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StepElement.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipStackEditor.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace VEXO::Editor::Disposition {

using Step = Navigation::StateManager::ProjectCreationStep;

PageEditorScreen::PageEditorScreen(PageEditor* editor, QWidget* parent)
    : QWidget(parent), editor_(editor), view_(new EditorView(this)), handleButton_(new QPushButton(this))
{
    setObjectName(QStringLiteral("PageEditorScreen"));
    editor_->SetView(view_);
    handleButton_->setObjectName(QStringLiteral("HandleModeButton"));
    handleButton_->setCheckable(true);
    handleButton_->setCursor(Qt::PointingHandCursor);
    handleButton_->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #1c1c1e; border: 1px solid #c7c7cc; border-radius: 18px;"
        " padding: 0 18px; font-size: 15px; }"
        "QPushButton:checked { background: #007aff; color: white; border-color: #007aff; }"));
    connect(handleButton_, &QPushButton::clicked, this, [this] {
        editor_->ToggleHandles();
        RefreshButton();
    });
    RefreshButton();
    languageSubscription_ = Utilities::LocalizationManager::OnLanguageChanged.Subscribe([this] { RefreshButton(); });
    Navigation::StateElementAdapter::Attach(this, std::make_unique<Navigation::StepElement>(std::vector<Step>{Step::EDITION_PAGE}));

    // The first page opened in any style: the page itself first, then the handle mode.
    tips_ = std::make_unique<Utilities::ToolTipStackEditor<PageEditor>>();
    tips_->Steps = {PageEditor::EditorStyle::SINGLE_PAGE, PageEditor::EditorStyle::MULTI_PAGE,
                    PageEditor::EditorStyle::INFINITE_PAGE};
    tips_->stack = {new Utilities::ToolTip(QStringLiteral("PE_tip_handles"), handleButton_, this),
                    new Utilities::ToolTip(QStringLiteral("PE_tip_page"), nullptr, this)};
}

PageEditorScreen::~PageEditorScreen() = default;

void PageEditorScreen::RefreshButton()
{
    handleButton_->setText(GameManager::GetSafeTextForKey(QStringLiteral("PE_handle_mode")));
    handleButton_->setChecked(editor_->isToggle());
    handleButton_->adjustSize();
    handleButton_->resize(handleButton_->width(), 36);
    handleButton_->move(width() - handleButton_->width() - 24, 24);
}

void PageEditorScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The desktop side bar tells of its pages tab as the page opens, and this screen's tips,
    // a moment later, take the tip layer over: they carry that tip along as their last one.
    if (pagesTabTip_ || tips_->wasDisplayed || !window())
        return;
    if (QWidget* pages = window()->findChild<QWidget*>(QStringLiteral("SideTabPages"))) {
        tips_->stack.insert(tips_->stack.begin(), new Utilities::ToolTip(QStringLiteral("SB_tip_pages"), pages, this));
        pagesTabTip_ = true;
    }
}

void PageEditorScreen::resizeEvent(QResizeEvent* event)
{
    view_->setGeometry(rect());
    RefreshButton();
    QWidget::resizeEvent(event);
}

} // namespace VEXO::Editor::Disposition
