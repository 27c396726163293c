/*
 * Shows the open project's pages as a grid beside a column with title, hint, first-page preview
 * and two buttons. The constructor places everything once, from the fixed content area and canvas
 * width. Each show reloads the list and preview through Refresh and binds the delete key; hiding
 * releases the key. Selection lives in the list alone, which calls back when it changes so that
 * the delete button can follow.
 */
#include "layout/editor/PageProjectScreen.h"

#include "layout/editor/PageEditor.h"
#include "layout/editor/PagePreview.h"
#include "layout/editor/PageProjectViewList.h"
#include "layout/editor/PageTileList.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/chrome/ActiveStepElement.h"
#include "navigation/chrome/ChromeLayout.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/LocalizedText.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace VEXO::Editor::Disposition {

using Navigation::ChromeLayout;
using UI::ColorManager;
using UI::FontManager;
using Step = Navigation::StateManager::ProjectCreationStep;

namespace {
constexpr int ColumnX = 48;
constexpr int ColumnWidth = 240;

// The accent form is filled with the theme's main colour, the other is outlined with it and has a
// look for the disabled state. The corner radius of 20 is half the fixed height, which rounds the
// ends fully. The parent owns the button.
QPushButton* PillButton(const QString& name, const QString& key, bool accent, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(ColumnWidth, 40);
    button->setFont(FontManager::Themed(FontManager::REGULAR, 16));
    const QString main = ColorManager::Themed(ColorManager::MAIN).name();
    button->setStyleSheet(accent ? QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 20px; }"
                                                  "QPushButton:hover { background: %1; border: 2px solid white; }")
                                       .arg(main)
                                 : QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1; border-radius: 20px; }"
                                                  "QPushButton:disabled { color: #b0b0b8; border-color: #d8d8de; }")
                                       .arg(main));
    new Utilities::LocalizedText(button, key);
    return button;
}
} // namespace

PageProjectScreen::PageProjectScreen(PageEditor* editor, QWidget* parent)
    : QWidget(parent), editor_(editor), list_(new Interfaces::PageProjectViewList(this)), preview_(new PagePreview(this)),
      newPage_(PillButton(QStringLiteral("PageNewButton"), QStringLiteral("PE_new_page"), true, this)),
      delete_(PillButton(QStringLiteral("PageDeleteButton"), QStringLiteral("PE_page_delete"), false, this))
{
    setObjectName(QStringLiteral("PageProjectScreen"));
    const QRect content = ChromeLayout::ContentArea();

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("PageProjectTitle"));
    title->setFont(FontManager::Themed(FontManager::BOLD, 28));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::ALTERNATIVE).name()));
    new Utilities::LocalizedText(title, QStringLiteral("EP_pages_title"));
    title->setGeometry(ColumnX, content.top() + 24, ColumnWidth, 40);

    auto* hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("PageProjectHint"));
    hint->setWordWrap(true);
    hint->setFont(FontManager::Themed(FontManager::REGULAR, 15));
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(ColorManager::Themed(ColorManager::GREY).name()));
    new Utilities::LocalizedText(hint, QStringLiteral("EP_pages_hint"));
    hint->setGeometry(ColumnX, content.top() + 70, ColumnWidth, 64);

    // Centred in the column: 48 + (240 - 200) / 2 = 68. This holds after later pages load, because
    // the preview changes its height but not its width.
    preview_->move(ColumnX + (ColumnWidth - preview_->width()) / 2, content.top() + 146);
    // Counted up from the bottom: a margin of 24, the delete button's 40, a gap of 12 and the
    // new-page button's 40. The delete button's offset of 52 is that 40 plus 12, so a change to
    // the height or gap must be made in both lines.
    const int buttonsY = content.bottom() - 24 - 40 - 12 - 40;
    newPage_->move(ColumnX, buttonsY);
    delete_->move(ColumnX, buttonsY + 52);
    // The grid starts at 48 + 240 + 32 = 320 and ends 24 short of the canvas edge.
    const int listX = ColumnX + ColumnWidth + 32;
    list_->setGeometry(listX, content.top() + 8, ChromeLayout::CanvasWidth - listX - 24, content.height() - 16);

    connect(newPage_, &QPushButton::clicked, this, [this] {
        if (editor_)
            editor_->CreatePage();
    });
    connect(delete_, &QPushButton::clicked, this, [this] { list_->DeleteSelected(); });
    // The list has one such handler, so assigning another one elsewhere would stop the delete
    // button from following the selection.
    list_->onSelectionChanged = [this] { RefreshButtons(); };
    RefreshButtons();
    Navigation::StateElementAdapter::Attach(
        this, std::make_unique<Navigation::ActiveStepElement>(std::vector<Step>{Step::EDITION_PROJECT}));
}

PageProjectScreen::~PageProjectScreen() = default;

// The list is refreshed first, so that the button state at the end is read from the refilled list.
// In a project without pages the preview is emptied and hidden.
void PageProjectScreen::Refresh()
{
    list_->RefreshList();
    const auto pages = Interfaces::PageTileList::ProjectPages();
    preview_->Init(pages.empty() ? nullptr : pages.front());
    preview_->setVisible(!pages.empty());
    RefreshButtons();
}

void PageProjectScreen::RefreshButtons()
{
    delete_->setEnabled(list_->Selected() != nullptr);
}

void PageProjectScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // What the grid shows is the open project's list as it is now, even when no page list
    // refresh came since another project was shown.
    Refresh();
    // Bound on show and released on hide, so the delete key reaches this list only while the
    // screen is visible. It takes the same path as the delete button.
    deleteKey_ = UI::KeyHandler(UI::KeyAction::Delete, [this] { list_->DeleteSelected(); });
}

void PageProjectScreen::hideEvent(QHideEvent* event)
{
    deleteKey_.Release();
    QWidget::hideEvent(event);
}

void PageProjectScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xf6, 0xf6, 0xf8));
    // The column beside the grid.
    const QRect content = ChromeLayout::ContentArea();
    // A line one pixel wide at x = 48 + 240 + 16 = 304, halfway between the column's end at 288
    // and the grid's start at 320.
    p.fillRect(QRect(ColumnX + ColumnWidth + 16, content.top() + 24, 1, content.height() - 48), QColor(0xe0, 0xe0, 0xe5));
}

} // namespace VEXO::Editor::Disposition
