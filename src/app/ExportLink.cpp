/*
 * Joins the export code to the running application. The constructor builds the rig and the
 * dispatch that runs on it, and gives both callbacks for toasts, overlay, sharing and storage;
 * Start then starts the rig and lends it to the page editor for thumbnails. OpenExport collects
 * the pages, shows the dialog, and passes the dialog's request to the dispatch after adding
 * project, profile and case details. Many callbacks hold raw pointers to the rig or the dispatch,
 * so the destructor follows a fixed order.
 */
#include "app/ExportLink.h"

#include "assets/AssetAddress.h"
#include "assets/AssetManager.h"
#include "core/GameManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "export/ExportDispatch.h"
#include "export/ExportManager.h"
#include "export/ExportModal.h"
#include "export/PostProcessEffect.h"
#include "export/RigFrameSource.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "layout/graph/PageGraph.h"
#include "platform/FilePicker.h"
#include "platform/ShareSheet.h"
#include "script/PageGenerator.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace VEXO::App {

using Editor::Disposition::PageEditor;
using Scripting::PageGenerator;
using Utilities::Effect::PostProcessEffect;
using Utilities::Export::ExportDispatch;
using Utilities::Export::ExportManager;
using Utilities::Export::ExportModal;
using Utilities::Export::ExportRequest;

namespace {

// The share sheet's stand-in: the folder revealed, the path told.
void ShareFile(const QString& path)
{
    // When Share reports failure, no toast claims that the file was shared.
    if (!Platform::ShareSheet::Share(path))
        return;
    Utilities::ToastManager::Toast(GameManager::GetTextForKey(QStringLiteral("TO_file_shared"))
                                       .replace(QStringLiteral("%1"),
                                                QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
}

// A picture name is taken when an entry of the project's store is called so or stores its
// pixels under it, or when a file of that name already lies in the store's folder (written by
// an earlier export whose entry went): a new picture never overwrites another.
bool LibraryNameTaken(const QString& name)
{
    auto* store = Navigation::AssetManager::Instance();
    if (!store)
        return false;
    for (const auto& [id, record] : store->LocalAssetsDictionary()) {
        if (!record)
            continue;
        // Both the title and the stored address count, in any letter case: with "Cover.png" in the
        // store, "cover.PNG" is taken.
        if (record->title.compare(name, Qt::CaseInsensitive) == 0 ||
            record->sourceAdress.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    const QString folder = store->LocalPath();
    if (folder.isEmpty())
        return false;
    QString path;
    // A name the store cannot hold is not "taken" (every numbered form would fail the same
    // way and the search would never end); storing it fails cleanly instead.
    if (!AssetAddress::Resolve(folder, name, path))
        return false;
    if (QFileInfo::exists(path))
        return true;
    // Case-insensitive file systems: compare with what is there.
    const QStringList present = QDir(folder).entryList(QDir::Files);
    // On a case-sensitive file system the exists test misses "Cover.png" when asked for
    // "cover.png"; this search of the folder finds it.
    return std::any_of(present.begin(), present.end(),
                       [&](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

ExportLink::ExportLink(PageEditor& editor) : editor_(editor), rig_(std::make_unique<ExportManager>())
{
    ExportManager::Hooks hooks;
    hooks.toast = [](const QString& key) { Utilities::ToastManager::Toast(GameManager::GetTextForKey(key)); };
    hooks.dismissModal = [] { Utilities::ModalManager::DissMissModal(); };
    // The desktop's share sheet: the file's place, told in a toast.
    hooks.share = [](const QString& path) { ShareFile(path); };
    hooks.cleanMemory = [] { GameManager::CleanMemory(); };
    hooks.loadingOverlay = [](bool show) {
        if (auto* overlay = Utilities::LoadingManager::Instance())
            overlay->SetLoadingStatus(show);
    };
    rig_->SetHooks(std::move(hooks));
    effect_ = std::make_shared<PostProcessEffect>();
    // The dispatch works on the rig, so the rig must exist first. FillDispatchHooks comes last
    // because its lambdas take raw pointers to both.
    dispatch_ = std::make_unique<ExportDispatch>(*rig_);
    FillDispatchHooks();
}

void ExportLink::FillDispatchHooks()
{
    ExportDispatch::Hooks hooks;
    ExportDispatch* dispatch = dispatch_.get();
    hooks.overlay = [dispatch](bool shown, const QString& key) {
        auto* overlay = Utilities::LoadingManager::Instance();
        // The overlay is looked up at each call, since it may not exist; an export then goes on
        // without one.
        if (!overlay)
            return;
        if (!shown) {
            // The cancel action holds a raw pointer to the dispatch, so it is dropped as soon as
            // the overlay hides.
            overlay->SetCancelAction({});
            overlay->SetLoadingStatus(false);
            return;
        }
        overlay->SetLoadingLocalizedMessage(key.isEmpty() ? QStringLiteral("GE_loading_export_asset") : key);
        overlay->SetLoadingStatus(true);
        // Starts from zero, so the progress of an earlier export does not show.
        overlay->SetLoadingProgress(0);
        overlay->SetCancelAction([dispatch] { dispatch->Cancel(); });
    };
    hooks.progress = [](double progress) {
        if (auto* overlay = Utilities::LoadingManager::Instance())
            overlay->SetLoadingProgress(progress);
    };
    hooks.toast = [](const QString& key, bool alert) {
        Utilities::ToastManager::Toast(GameManager::GetTextForKey(key), alert ? Utilities::ToastManager::ToastStyle::Alert
                                                                               : Utilities::ToastManager::ToastStyle::Classic);
    };
    hooks.share = [](const QString& path) { ShareFile(path); };
    hooks.askVideoPath = [](const QString& suggested, std::function<void(const QString&)> chosen) {
        Platform::FilePicker* picker = Platform::FilePicker::Current();
        // The caller must get an answer even without a picker. An empty path means that no file
        // was chosen, here as on cancel.
        if (!picker) {
            chosen(QString());
            return;
        }
        // Both the chosen and the cancelled callback need the answer, so they share one copy of
        // it.
        auto answer = std::make_shared<std::function<void(const QString&)>>(std::move(chosen));
        picker->PickSaveFile(GameManager::GetTextForKey(QStringLiteral("PE_video_files")), QStringLiteral(".mp4"),
                             suggested, GameManager::GetTextForKey(QStringLiteral("GE_save")),
                             GameManager::GetTextForKey(QStringLiteral("GE_save")),
                             [answer](const QString& path) { (*answer)(path); },
                             [answer] { (*answer)(QString()); });
    };
    hooks.libraryNameTaken = [](const QString& name) { return LibraryNameTaken(name); };
    hooks.addToLibrary = [](const Serialization::AssetSourceData& record, const QImage& picture) {
        auto* store = Navigation::AssetManager::Instance();
        if (!store)
            return Result::Fail(QStringLiteral("TO_export_failed"), QStringLiteral("no picture store"));
        // Whatever the store changes in the record stays in this copy; the caller's record is
        // const.
        Serialization::AssetSourceData copy = record;
        return store->AddNewLocalAsset(copy, picture);
    };
    ExportManager* rig = rig_.get();
    // videoSpeed is read when the source is made, so a changed speed applies from the next video
    // on.
    hooks.videoSource = [rig](const ExportManager::Pages& pages) -> std::unique_ptr<Utilities::Export::VideoFrameSource> {
        return std::make_unique<Utilities::Export::RigFrameSource>(*rig, pages, videoSpeed);
    };
    dispatch_->SetHooks(std::move(hooks));
}

ExportModal* ExportLink::OpenDialog() const { return modal_; }

// Returns null without opening anything while a dialog is open, while an export runs, or when
// there is no page to export.
ExportModal* ExportLink::OpenExport(bool share)
{
    if (modal_ || dispatch_->Running())
        return nullptr;
    ExportManager::Pages pages;
    QUuid caseId;
    auto* renderer = editor_.Renderer();
    Editor::Disposition::WCase* focused = editor_.FocusedCase();
    // One case is exported only outside sharing and while the editor is in its case state with a
    // case focused. Otherwise all pages go in and caseId stays null, which selects the matching
    // SetPages call below.
    if (!share && focused && renderer && editor_.CurrentState() == PageEditor::EditorState::CASE) {
        // The case lies on the open page, whatever the page list holds.
        pages = {renderer->GetPageData()};
        caseId = focused->id;
    } else {
        pages = editor_.GetAllPages();
    }
    // The open page or entries of the page list may be null. They go before the empty test, so a
    // list of nulls counts as no pages.
    pages.erase(std::remove(pages.begin(), pages.end(), nullptr), pages.end());
    if (pages.empty())
        return nullptr;
    auto* modal = new ExportModal(*rig_, effect_);
    modal_ = modal;
    ExportModal::Hooks hooks;
    ExportDispatch* dispatch = dispatch_.get();
    hooks.run = [dispatch](const ExportRequest& asked, bool shareAfter, ExportModal::Done done) {
        // The request arrives const, so the details are added to a copy. They are read when the
        // export is run, not when the dialog opens.
        ExportRequest request = asked;
        request.share = shareAfter;
        auto* projects = Navigation::ProjectManager::Instance();
        if (auto project = projects ? projects->ActiveProject() : nullptr) {
            request.projectName = project->name;
            request.projectFormat = project->format;
        }
        if (auto* users = Navigation::UserManager::Instance(); users && users->ActiveUser())
            request.profileName = users->ActiveUser()->name;
        if (!request.caseId.isNull() && !request.pages.empty() && request.pages.front()->graph) {
            const auto order = request.pages.front()->graph->GetOrderedCase();
            const auto at = std::find(order.begin(), order.end(), request.caseId);
            // Positions count from 1 in the graph's order: in A, B, C the case B is at index 1 and
            // gets position 2. A case that is not found gets 1.
            request.casePosition = at == order.end() ? 1 : int(at - order.begin()) + 1;
        }
        return dispatch->Run(request, std::move(done));
    };
    hooks.dismiss = [this] {
        // A closing dialog slides out before it goes; the next one may open meanwhile.
        modal_.clear();
        Utilities::ModalManager::DissMissModal();
    };
    // The hooks are set before the dialog is shown, so its buttons find them in place.
    modal->SetHooks(std::move(hooks));
    Utilities::ModalManager::ShowModal(modal);
    // pages is moved in either branch, so it must not be used after this point.
    if (caseId.isNull())
        modal->SetPages(std::move(pages), share);
    else
        modal->SetPages(std::move(pages), caseId, share);
    return modal;
}

ExportLink::~ExportLink()
{
    // The dialog goes first: its hooks hold this link and the dispatch, and it was built on the
    // rig.
    if (modal_)
        delete modal_.data();
    // The dispatch refers to the rig, so it goes while the rig is still alive.
    dispatch_.reset();
    // The editor belongs to the caller and must outlive this link. Its thumbnail hooks hold the
    // raw rig pointer, so they are cleared before the rig is destroyed with the members.
    PageEditor::Hooks& hooks = editor_.GetHooks();
    hooks.generatePage = nullptr;
    hooks.defaultCaseSize = nullptr;
    hooks.renderThumbnail = nullptr;
    editor_.Renderer()->thumbnailHook = nullptr;
}

void ExportLink::Start()
{
    rig_->Start();
    // The generator gets the editor's settings before the hooks below let the editor ask it for
    // pages or sizes.
    PageGenerator::SetDefaults(editor_.DefaultSettings());
    PageEditor::Hooks& hooks = editor_.GetHooks();
    hooks.generatePage = [](PageEditor::Format format) { return PageGenerator::GeneratePage(format, nullptr, 0); };
    hooks.defaultCaseSize = [](PageEditor::Format format) { return PageGenerator::GetDefaultSizeFromFormat(format); };
    ExportManager* rig = rig_.get();
    // The page travels as a list of one, and done is handed on as the export's completion
    // callback.
    hooks.renderThumbnail = [rig](std::shared_ptr<PageEditor::PageData> page, PageEditor::Action done) {
        rig->ExportPages({std::move(page)}, ExportManager::Quality::THUMBNAIL, std::move(done));
    };
    // A saved page gets its thumbnail, and the page lists show it once it is written.
    editor_.Renderer()->thumbnailHook = [rig, editor = &editor_](std::shared_ptr<PageEditor::PageData> page) {
        rig->ExportPages({std::move(page)}, ExportManager::Quality::THUMBNAIL, [editor] { editor->RefreshList(); });
    };
}

} // namespace VEXO::App
