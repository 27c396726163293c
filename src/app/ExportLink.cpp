#include "app/ExportLink.h"

#include "core/GameManager.h"
#include "export/ExportManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageRenderer.h"
#include "script/PageGenerator.h"
#include "ui/LoadingManager.h"
#include "ui/ModalManager.h"
#include "ui/ToastManager.h"

#include <QDir>
#include <QFileInfo>

namespace VEXO::App {

using Editor::Disposition::PageEditor;
using Scripting::PageGenerator;
using Utilities::Export::ExportManager;

ExportLink::ExportLink(PageEditor& editor) : editor_(editor), rig_(std::make_unique<ExportManager>())
{
    ExportManager::Hooks hooks;
    hooks.toast = [](const QString& key) { Utilities::ToastManager::Toast(GameManager::GetTextForKey(key)); };
    hooks.dismissModal = [] { Utilities::ModalManager::DissMissModal(); };
    // The desktop's share sheet: the file's place, told in a toast.
    hooks.share = [](const QString& path) {
        Utilities::ToastManager::Toast(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    };
    hooks.cleanMemory = [] { GameManager::CleanMemory(); };
    hooks.loadingOverlay = [](bool show) {
        if (auto* overlay = Utilities::LoadingManager::Instance())
            overlay->SetLoadingStatus(show);
    };
    rig_->SetHooks(std::move(hooks));
}

ExportLink::~ExportLink()
{
    PageEditor::Hooks& hooks = editor_.GetHooks();
    hooks.generatePage = nullptr;
    hooks.defaultCaseSize = nullptr;
    hooks.renderThumbnail = nullptr;
    editor_.Renderer()->thumbnailHook = nullptr;
}

void ExportLink::Start()
{
    rig_->Start();
    PageGenerator::SetDefaults(editor_.DefaultSettings());
    PageEditor::Hooks& hooks = editor_.GetHooks();
    hooks.generatePage = [](PageEditor::Format format) { return PageGenerator::GeneratePage(format, nullptr, 0); };
    hooks.defaultCaseSize = [](PageEditor::Format format) { return PageGenerator::GetDefaultSizeFromFormat(format); };
    ExportManager* rig = rig_.get();
    hooks.renderThumbnail = [rig](std::shared_ptr<PageEditor::PageData> page, PageEditor::Action done) {
        rig->ExportPages({std::move(page)}, ExportManager::Quality::THUMBNAIL, std::move(done));
    };
    // A saved page gets its thumbnail, and the page lists show it once it is written.
    editor_.Renderer()->thumbnailHook = [rig, editor = &editor_](std::shared_ptr<PageEditor::PageData> page) {
        rig->ExportPages({std::move(page)}, ExportManager::Quality::THUMBNAIL, [editor] { editor->RefreshList(); });
    };
}

} // namespace VEXO::App
