/*
 * Fills and runs one tile of the project view's page grid, and holds the shared steps for deleting
 * a page. Clicks go from mouseReleaseEvent to OnClick, which first selects and then opens through
 * the list's callback. A deletion goes from Delete to AskToDelete, which asks, and on a yes to
 * DeletePage, which removes, saves and refreshes. The last two are static and take the page
 * itself, so they don't depend on a tile that may be refilled meanwhile.
 */
#include "layout/editor/PageProjectViewItem.h"

#include "core/ActionStack.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/PageEditor.h"
#include "navigation/StateManager.h"
#include "ui/ColorManager.h"
#include "ui/FontManager.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QLabel>
#include <QMouseEvent>

namespace VEXO::Editor::Interfaces {

using Disposition::PageEditor;
using Navigation::ProjectManager;
using Step = Navigation::StateManager::ProjectCreationStep;
using UI::ColorManager;
using UI::FontManager;

namespace {
QString Text(const QString& key) { return GameManager::GetSafeTextForKey(key); }
} // namespace

PageProjectViewItem::PageProjectViewItem(QWidget* parent)
    : PageTile(PageTileGeometry::ProjectViewSide, PageTileGeometry::ProjectViewFrame, LabelHeight, parent),
      label(new QLabel(this))
{
    label->setObjectName(QStringLiteral("PageTileLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(FontManager::Themed(FontManager::REGULAR, 17));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(ColorManager::Themed(ColorManager::ALTERNATIVE).name()));
    // Lets presses on the label through to the tile, so the caption is clickable like the
    // thumbnail.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(0, height() - LabelHeight, width(), LabelHeight);
}

// Also writes the number into the page record: number 0 makes both the tile and the record page 1.
// A null page gives a null id and leaves only the tile numbered. Selecting here does not run
// onSelected, so the list can refill tiles without being called back.
void PageProjectViewItem::Init(Callback fun, std::shared_ptr<Serialization::PageData> page, int number, bool selected)
{
    callback = std::move(fun);
    data = std::move(page);
    pageNumber = number + 1;
    pageId = data ? data->id : QUuid();
    if (data)
        data->pageNumber = number + 1;
    Select(selected);
    LoadThumbnail();
    RefreshLabel();
}

void PageProjectViewItem::RefreshLabel()
{
    label->setText(Text(QStringLiteral("GE_page")) + QLatin1Char(' ') + QString::number(pageNumber));
}

void PageProjectViewItem::Select(bool b)
{
    ShowFrame(b);
    isSelected = b;
}

// The first click selects and reports it; the second clears the flag before opening, so a further
// click on the same tile selects again instead of opening twice.
void PageProjectViewItem::OnClick()
{
    if (!isSelected) {
        Select(true);
        if (onSelected)
            onSelected(this);
        return;
    }
    // The frame stays while the page opens; the next refresh of the list clears it.
    isSelected = false;
    if (callback)
        callback(this);
}

void PageProjectViewItem::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the tile and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OnClick();
    event->accept();
}

// Works at the project overview step only; at any other step the call is ignored.
void PageProjectViewItem::Delete()
{
    auto* steps = Navigation::StateManager::Instance();
    if (!steps || steps->GetCurrentStep() != Step::EDITION_PROJECT)
        return;
    AskToDelete(data);
}

void PageProjectViewItem::AskToDelete(const std::shared_ptr<Serialization::PageData>& data)
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project || !project->pages || !data)
        return;
    PageEditor* editor = PageEditor::Instance();
    // A project keeps at least one page, so its last one gets an explanation in place of the
    // question.
    if (project->pages->size() <= 1) {
        const QString title = Text(QStringLiteral("PE_page_deletion_prevent"));
        const QString text = Text(QStringLiteral("PE_page_deletion_impossible"));
        const QString button = Text(QStringLiteral("Action_Understood")).toUpper();
        if (editor)
            editor->ShowAlert(title, text, button);
        else
            Utilities::ModalManager::Alert({}, title, text, button);
        return;
    }
    // The tile may be refilled with another page before the answer comes; the page asked
    // about is the one deleted.
    std::weak_ptr<Serialization::PageData> asked = data;
    // Holds the page weakly, so a pending question does not keep it alive, and a yes for a page
    // that is gone does nothing. If the page is open, the editor leaves it before it is removed.
    auto confirm = [asked] {
        auto page = asked.lock();
        if (!page)
            return;
        if (PageEditor* pageEditor = PageEditor::Instance(); pageEditor && pageEditor->CurrentPage() == page)
            pageEditor->SelectPage(nullptr);
        PageProjectViewItem::DeletePage(page);
    };
    const QString title = Text(QStringLiteral("PE_page_deletion_question"));
    const QString text = Text(QStringLiteral("PE_page_deletion_desc"));
    const QString yes = Text(QStringLiteral("PE_page_deletion")).toUpper();
    const QString no = Text(QStringLiteral("Action_cancel")).toUpper();
    // When set, Ask replaces the modal alert and must run confirm itself on a yes. The alert takes
    // the confirm action first; the empty second one means cancelling does nothing more.
    if (Ask)
        Ask(title, text, yes, no, confirm);
    else
        Utilities::ModalManager::Alert(confirm, {}, title, text, yes, no);
}

// Checks everything again, since the project may have changed while the question was open. The
// page is found by pointer, not by id, so a second yes for a page already removed ends here.
void PageProjectViewItem::DeletePage(const std::shared_ptr<Serialization::PageData>& page)
{
    ProjectManager* pm = ProjectManager::Instance();
    auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project || !project->pages
        || std::find(project->pages->begin(), project->pages->end(), page) == project->pages->end())
        return;
    // Never the last page, even when two questions were answered one after the other.
    if (project->pages->size() <= 1)
        return;
    pm->RemovePage(page);
    // A failed save is logged and shown as a toast, with a general text when the result has no
    // key. The steps below run either way, because the page has already been removed from the open
    // project.
    if (Result saved = pm->SavePages(); !saved) {
        Log::Error(QStringLiteral("Page deletion not saved: %1").arg(saved.detail));
        Utilities::ToastManager::Toast(Text(saved.key.isEmpty() ? QStringLiteral("TO_save_failed") : saved.key),
                                       Utilities::ToastManager::ToastStyle::Alert);
    }
    if (Global::EditorManager* focus = Global::EditorManager::Instance())
        focus->LooseFocus();
    if (PageEditor* editor = PageEditor::Instance())
        editor->RefreshList();
    // Undo steps recorded before the removal could still refer to the page, so the whole history
    // goes.
    Utilities::ActionStack::Clear();
}

} // namespace VEXO::Editor::Interfaces
