#include "app/SceneOne.h"

#include "core/ActionStack.h"
#include "core/CharacterManager.h"
#include "core/GameManager.h"
#include "core/InputKeyFilter.h"
#include "core/InputManager.h"
#include "core/PedagoManager.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "layout/editor/PageEditor.h"
#include "layout/editor/PageEditorScreen.h"
#include "navigation/ProjectStepMachine.h"
#include "navigation/StateManager.h"
#include "ui/FillParent.h"
#include "ui/ModalManager.h"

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
    steps_ = std::make_unique<Navigation::StateManager>();
    projectSteps_ = std::make_unique<Navigation::ProjectStepMachine>(*steps_, *projects_);
    pedago_ = std::make_unique<PedagoManager>();
    pageEditor_ = std::make_unique<Editor::Disposition::PageEditor>();

    // The start-up manager's phone notice uses the toolkit's inform modal.
    GameManager::Inform = [](std::function<void()> accept, std::function<void()> cancel) {
        Utilities::ModalManager::Inform(std::move(accept), std::move(cancel));
    };
}

void SceneOne::AddScreens()
{
    AddPage(new Editor::Disposition::PageEditorScreen(pageEditor_.get()));
}

void SceneOne::StartManagers()
{
    // The character store listens to the profile store before the phone layout's automatic
    // profile is chosen.
    characters_->Start();
    users_->Start();
    projects_->Start();
    pageEditor_->Start();
}

} // namespace VEXO::App
