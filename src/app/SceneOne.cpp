#include "app/SceneOne.h"

#include "app/CharacterLoadNotice.h"
#include "app/CorpusBrowserLink.h"
#include "app/CreationScreens.h"
#include "app/DrawingEditorLink.h"
#include "app/EditorLink.h"
#include "app/ExportLink.h"
#include "app/PropertiesLink.h"

#include "assets/AssetManager.h"
#include "assets/FileImportManager.h"
#include "core/ActionStack.h"
#include "core/CharacterManager.h"
#include "core/GameManager.h"
#include "core/InputKeyFilter.h"
#include "core/InputManager.h"
#include "core/PedagoManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "content/ItemOutlineManager.h"
#include "ui/TouchInput.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PropertiesPanel.h"
#include "layout/editor/SideBarBooleanField.h"
#include "layout/editor/PageEditorScreen.h"
#include "layout/editor/PageProjectScreen.h"
#include "layout/editor/PageSideBarList.h"
#include "layout/editor/PageObject.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/PageProjectViewItem.h"
#include "layout/editor/ToolbarManager.h"
#include "navigation/LeaveProject.h"
#include "navigation/ProjectStepMachine.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StateManager.h"
#include "navigation/chrome/ActiveStepElement.h"
#include "navigation/chrome/ChromeLayout.h"
#include "navigation/chrome/DesktopNavBar.h"
#include "navigation/chrome/EditionSideBar.h"
#include "navigation/chrome/FooterFlowHandler.h"
#include "navigation/chrome/StepPlaceholder.h"
#include "navigation/profiles/ProfileScreen.h"
#include "navigation/profiles/UserDropdown.h"
#include "navigation/projects/ProjectCreationScreen.h"
#include "navigation/projects/ProjectsScreen.h"
#include "ui/FileDialogPicker.h"
#include "ui/FillParent.h"
#include "ui/ModalManager.h"

#include <QCloseEvent>

namespace VEXO::App {

SceneOne::SceneOne(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("VEXO"));
    canvas_ = new ReferenceCanvas(this);
    setCentralWidget(canvas_);
    resize(ReferenceCanvas::Width, ReferenceCanvas::Height);

    QWidget* root = canvas_->Root();
    pageLayer_ = new QWidget(root);
    pageLayer_->setObjectName(QStringLiteral("PageLayer"));
    UI::FillParent::Install(pageLayer_);
    pageLayer_->show(); // the canvas is shown already, so new children start hidden
    // Chrome goes between the pages and these layers (AddChrome).
    layers_ = Utilities::InstallUiLayers(root);

    CreateManagers();
    AddScreens();
    StartManagers();
}

SceneOne::~SceneOne()
{
    // Screens go first, while the managers they talk to still exist.
    GameManager::Inform = {};
    Editor::ToolbarManager::GetHooks().openExport = {};
    Navigation::LeaveProject::SetSaver({});
    Navigation::EditionSideBar::HandleEmptyState = {};
    DrawingEditorLink::Uninstall();
    delete canvas_;
    delete keyFilter_;
}

namespace {
// A child added to a shown parent starts hidden; a screen that its state already hid stays so.
void ShowUnlessHidden(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        widget->show();
}
} // namespace

void SceneOne::AddPage(QWidget* page)
{
    page->setParent(pageLayer_);
    UI::FillParent::Install(page);
    ShowUnlessHidden(page);
}

void SceneOne::AddChrome(QWidget* widget)
{
    widget->setParent(canvas_->Root());
    widget->stackUnder(layers_.modals);
    ShowUnlessHidden(widget);
}

void SceneOne::CreateManagers()
{
    input_ = std::make_unique<InputManager>();
    keyFilter_ = InputKeyFilter::Install();
    actions_ = std::make_unique<Utilities::ActionStack>();
    users_ = std::make_unique<Navigation::UserManager>();
    projects_ = std::make_unique<Navigation::ProjectManager>();
    characters_ = std::make_unique<Navigation::CharacterManager>();
    characterNotice_ = std::make_unique<CharacterLoadNotice>(*characters_);
    fileImport_ = std::make_unique<FileImportManager>();
    assets_ = std::make_unique<Navigation::AssetManager>();
    assets_->coreClusters = packagedCorpora;
    steps_ = std::make_unique<Navigation::StateManager>();
    projectSteps_ = std::make_unique<Navigation::ProjectStepMachine>(*steps_, *projects_);
    pedago_ = std::make_unique<PedagoManager>();
    pageEditor_ = std::make_unique<Editor::Disposition::PageEditor>();
    exportLink_ = std::make_unique<ExportLink>(*pageEditor_);
    filePicker_ = std::make_unique<Utilities::FileDialogPicker>();
    editorLink_ = std::make_unique<EditorLink>(*projects_, *pageEditor_);
    touches_ = std::make_unique<TouchInput>();
    focus_ = std::make_unique<Editor::Global::EditorManager>();
    outlines_ = std::make_unique<Utilities::ItemOutlineManager>();
    selector_ = std::make_unique<Utilities::CaseSelector>();
    toolbar_ = std::make_unique<Editor::ToolbarManager>();
    // The toolbar's export and share buttons open the export dialog.
    Editor::ToolbarManager::GetHooks().openExport = [link = exportLink_.get()](bool share) { link->OpenExport(share); };
    Navigation::LeaveProject::SetSaver([link = editorLink_.get()] { return link->SaveOpenWork(); });
    Navigation::EditionSideBar::HandleEmptyState = [editor = pageEditor_.get()] { editor->HandleEmptyState(); };

    // The start-up manager's phone notice uses the toolkit's inform modal.
    GameManager::Inform = [](std::function<void()> accept, std::function<void()> cancel) {
        Utilities::ModalManager::Inform(std::move(accept), std::move(cancel));
    };
}

void SceneOne::AddScreens()
{
    // The editor keeps clear of the top bar and of its side bar.
    auto* editorHost = new QWidget;
    editorHost->setObjectName(QStringLiteral("PageEditorHost"));
    AddPage(editorHost);
    auto* editor = new Editor::Disposition::PageEditorScreen(pageEditor_.get(), editorHost);
    editor->setGeometry(Navigation::ChromeLayout::EditorArea());
    // Taps on the page select what lies under them (the mouse is touch 0).
    touches_->Watch(editor->View()->viewport());
    selector_->SetView(editor->View());
    // The projects tab lists the profile's projects; the creation tab names a new one and
    // takes its type.
    AddPage(new Navigation::ProjectsScreen);
    AddPage(new Navigation::ProjectCreationScreen);
    AddChromeScreens();
    CreationScreens::Add(*this, *projects_, *pageEditor_, *editorLink_);
    // Profiles cover everything until one is chosen: on an empty data folder the first-creation
    // form is the first screen. The menu sits in the top bar's profile slot.
    auto* profiles = new Navigation::ProfileScreen;
    profiles->setGeometry(0, 0, ReferenceCanvas::Width, ReferenceCanvas::Height);
    auto* profileMenu = new Navigation::UserDropdown(Navigation::ChromeLayout::ProfileSlotWidth);
    profileMenu->move(Navigation::ChromeLayout::ProfileSlotX,
                      (Navigation::ChromeLayout::TopBarHeight - Navigation::UserDropdown::ButtonHeight) / 2);
    AddChrome(profileMenu);
    AddChrome(profiles);
}

void SceneOne::AddChromeScreens()
{
    using Navigation::StepPlaceholder;
    using Step = Navigation::StateManager::ProjectCreationStep;
    // Steps whose screens come later: their title and a sentence, with the footer to walk on.
    const QString later = QStringLiteral("CP_characters_later");
    AddPage(new StepPlaceholder({Step::GUIDANCE}, QStringLiteral("CP_guidance_title"), QStringLiteral("CP_guidance_later")));
    AddPage(new StepPlaceholder({Step::CHARACTERS_CREATION}, QStringLiteral("CP_characters_title"), later));
    AddPage(new StepPlaceholder({Step::NEW_CHARACTER}, QStringLiteral("CP_new_character_title"), later));
    AddPage(new StepPlaceholder({Step::SCRIPTING}, QStringLiteral("CP_script_title"), QStringLiteral("CP_script_later")));
    // The page-list style's project view: the grid of the project's pages.
    AddPage(new Editor::Disposition::PageProjectScreen(pageEditor_.get()));

    auto* footer = new Navigation::FooterFlowHandler;
    Navigation::StateElementAdapter::Attach(
        footer, std::make_unique<Navigation::ActiveStepElement>(std::vector<Step>{
                    Step::SHORT_FORMAT, Step::LONG_FORMAT, Step::ANY_FORMAT, Step::GUIDANCE, Step::CHARACTERS_CREATION,
                    Step::NEW_CHARACTER, Step::SCRIPTING, Step::COMPOSING, Step::FREE_MODE_SETTINGS, Step::VALIDATION,
                    Step::EDITION_PROJECT}));
    AddChrome(footer);
    auto* sideBar = new Navigation::EditionSideBar;
    sideBar->SubscribeLocalAssets(Navigation::AssetManager::OnLocalAssetUpdated);
    sideBar->SetPanelContent(Navigation::EditionSideBar::SideBarState::Pages, new Editor::Interfaces::PageSideBarList);
    Navigation::StateElementAdapter::Attach(
        sideBar, std::make_unique<Navigation::ActiveStepElement>(std::vector<Step>{Step::EDITION_PAGE}));
    AddChrome(sideBar);
    CorpusBrowserLink::Install(canvas_->Root(), sideBar->PanelWidget(Navigation::EditionSideBar::SideBarState::Library),
                               canvas_->Root()->findChild<Editor::Disposition::PageEditorScreen*>());
    DrawingEditorLink::Install(canvas_->Root(), sideBar->PanelWidget(Navigation::EditionSideBar::SideBarState::Library));
    AddChrome(new Navigation::DesktopNavBar);
    auto* properties = PropertiesLink::Install(sideBar, pageEditor_.get(), nullptr);
    AddChrome(properties->HandleSwitch()->exitModeButton);
}

void SceneOne::closeEvent(QCloseEvent* event)
{
    // A drawing left open is saved like the page under it; a failed save keeps the window.
    if (!DrawingEditorLink::SaveOpenDrawing() || !Navigation::LeaveProject::SaveOpenWork()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void SceneOne::StartManagers()
{
    // The character store listens to the profile store before the phone layout's automatic
    // profile is chosen.
    characters_->Start();
    users_->Start();
    projects_->Start();
    // The picture store hears a project open before the editor, so pages find their pictures.
    assets_->Start();
    pageEditor_->Start();
    // Delete with nothing else focused acts on the open page: asked first, never the last one.
    pageEditor_->Renderer()->Page()->onDelete = [editor = pageEditor_.get()] {
        Editor::Interfaces::PageProjectViewItem::AskToDelete(editor->CurrentPage());
    };
    if (auto* properties = Editor::PropertiesPanel::Instance())
        properties->Start();
    exportLink_->Start();
    selector_->Start();
    toolbar_->RefreshBarStatus();
}

} // namespace VEXO::App
