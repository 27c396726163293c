/*
 * Checks that widgets appear and disappear with the state of the step machine, and that navigation
 * buttons drive that machine. StateElementAdapter shows or hides a panel; an element attached to a
 * panel listens to the machine and makes that choice by the current step. Two panels lie on the
 * same spot with a button each, so a click in the middle tells which one the pointer really
 * reaches. Elements belong to their widget and stop listening when it is deleted.
 */
#include "navigation/FlowLibrary.h"
#include "navigation/NavigationButton.h"
#include "navigation/StateElementAdapter.h"
#include "navigation/StateManager.h"
#include "navigation/StepElement.h"
#include "navigation/TabButton.h"
#include "navigation/TabElement.h"
#include "navigation/UserFlow.h"

#include "support/TempDataDir.h"
#include "support/Screenshot.h"


#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

using namespace VEXO;
using namespace VEXO::Navigation;
using FlowStep = StateManager::ProjectCreationStep;
using Tab = StateManager::NavBarTabState;
using ProjectType = Serialization::ProjectData::ProjectType;

namespace {

// Two panels stacked on the same place of a window, as the creation dialogs are; each holds a
// button that counts its clicks.
class StateElementWidgetTest : public Testing::DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        machine = std::make_unique<StateManager>();
        window.resize(400, 300);
        // Walks over the addresses of the two members, so that each turn fills one of them. The
        // front panel is made second and thus lies above the back one.
        for (auto** panel : {&back, &front}) {
            *panel = new QWidget(&window);
            (*panel)->setGeometry(0, 0, 400, 300);
            auto* button = new QPushButton(QStringLiteral("press"), *panel);
            button->setGeometry(100, 100, 200, 100);
            // The lambda keeps the address of the member, not of a loop variable, so it stays
            // valid after the loop and tells the two counters apart.
            QObject::connect(button, &QPushButton::clicked, [this, panel] { ++(panel == &back ? backClicks : frontClicks); });
        }
        window.show();
        // Clicks are sent through the window's handle, so the window has to be on screen before a
        // test begins.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Goes to the window and not to a button, so Qt itself picks the widget under the pointer. The
    // point (200, 150) is the middle of both buttons, which span 100 to 300 across and 100 to 200
    // down.
    void ClickCentre() { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150)); }

    // Declared before the window, so it is destroyed after it, and elements on the panels can
    // still leave the machine in good order.
    std::unique_ptr<StateManager> machine;
    QWidget window;
    QWidget* back = nullptr;
    QWidget* front = nullptr;
    int backClicks = 0;
    int frontClicks = 0;
};

TEST_F(StateElementWidgetTest, HiddenPanelLetsThePointerThroughAndKeepsItsPlace)
{
    StateElementAdapter::Apply(front, false);
    EXPECT_FALSE(StateElementAdapter::IsShown(front));
    EXPECT_TRUE(front->sizePolicy().retainSizeWhenHidden()) << "still in the layout";
    EXPECT_EQ(front->geometry(), QRect(0, 0, 400, 300));
    ClickCentre();
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 0);

    StateElementAdapter::Apply(front, true);
    EXPECT_TRUE(StateElementAdapter::IsShown(front));
    ClickCentre();
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // The hidden panel paints nothing over the one below.
    StateElementAdapter::Apply(front, false);
    back->setStyleSheet(QStringLiteral("background: rgb(0, 0, 255);"));
    // Makes the plain widget paint the background given by its style sheet, without which the
    // colour check below would mean little.
    back->setAttribute(Qt::WA_StyledBackground);
    front->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
    front->setAttribute(Qt::WA_StyledBackground);
    const QImage shot = window.grab().toImage();
    Testing::KeepScreenshot(shot, QStringLiteral("vexo-state-element.png"));
    // The point (10, 10) lies outside the button, which starts at (100, 100), so it shows the
    // panel's own background.
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(0, 0, 255));
}

TEST_F(StateElementWidgetTest, StateSetBeforeTheScreenIsPlacedHoldsOncePlaced)
{
    // Screens attach their element in their constructor, before the scene places them.
    auto* hidden = new QWidget;
    StateElementAdapter::Apply(hidden, false);
    auto* shown = new QWidget;
    // A widget without a parent becomes a window of its own when shown, so the adapter must hold
    // the state back until the widget is placed.
    StateElementAdapter::Apply(shown, true);
    EXPECT_FALSE(shown->isVisible()) << "a screen not yet placed never opens as a window";
    for (QWidget* w : {hidden, shown}) {
        // The window now owns the widget and deletes it.
        w->setParent(&window);
        // Qt sets this flag on a widget that code has shown or hidden itself. Skipping such
        // widgets keeps the scene from opening a panel that was hidden beforehand.
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show(); // what the scene does when it places a screen
    }
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(StateElementAdapter::IsShown(hidden));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(StateElementAdapter::IsShown(shown));
}

TEST_F(StateElementWidgetTest, StepElementsOnWidgetsFollowTheSteps)
{
    // The widget takes over the element. The plain pointer that Attach returns for the front panel
    // below is valid for as long as that panel lives.
    StateElementAdapter::Attach(back, std::make_unique<StepElement>(std::vector<FlowStep>{FlowStep::SHORT_FORMAT}));
    auto* element = StateElementAdapter::Attach(
        front, std::make_unique<StepElement>(std::vector<FlowStep>{FlowStep::CHARACTERS_CREATION}));
    EXPECT_TRUE(StateElementAdapter::IsShown(front)) << "no project flow yet: CHARACTERS_CREATION";
    EXPECT_FALSE(StateElementAdapter::IsShown(back));

    // Changing to the short flow makes SHORT_FORMAT current, its first step, and both elements
    // react without a further call.
    machine->ChangeUserFlow(machine->Flows().ForType(ProjectType::SHORT));
    EXPECT_TRUE(StateElementAdapter::IsShown(back));
    EXPECT_FALSE(StateElementAdapter::IsShown(front));
    ClickCentre();
    EXPECT_EQ(backClicks, 1);

    const auto listeners = StateManager::OnStepChanged.SubscriberCount();
    EXPECT_EQ(element->Canvas(), front);
    // Deletes the panel together with its button and its element; front must not be used after
    // this.
    delete front;
    EXPECT_EQ(StateManager::OnStepChanged.SubscriberCount(), listeners - 1) << "the element went with its widget";
    // Moves to CHARACTERS_CREATION, the very step the deleted panel was shown for, so an element
    // still listening would now touch a widget that is gone.
    machine->NextStep();
}

TEST_F(StateElementWidgetTest, NavigationAndTabButtonsDriveTheMachine)
{
    machine->ChangeUserFlow(machine->Flows().ForType(ProjectType::SHORT));
    QPushButton next, previous, jump, tab;
    new NavigationButton(&next, NavigationButton::ButtonAction::NEXT);
    new NavigationButton(&previous, NavigationButton::ButtonAction::PREVIOUS);
    new NavigationButton(&jump, NavigationButton::ButtonAction::GO_TO, FlowStep::NEW_CHARACTER);
    new TabButton(&tab, Tab::ACTIVE_PROJECT);
    int saves = 0;
    auto saved = StateManager::OnSaveProjectRequested.Subscribe([&] { ++saves; });
    auto tabs = StateManager::OnTabChanged.Subscribe([](Tab) {});

    // Two clicks lead from SHORT_FORMAT over CHARACTERS_CREATION to VALIDATION.
    next.click();
    next.click();
    EXPECT_EQ(machine->GetCurrentStep(), FlowStep::VALIDATION);
    previous.click();
    EXPECT_EQ(machine->GetCurrentStep(), FlowStep::CHARACTERS_CREATION);
    // The target is outside the short list, so this button reaches a step that next and previous
    // do not come to.
    jump.click();
    EXPECT_EQ(machine->GetCurrentStep(), FlowStep::NEW_CHARACTER);
    // Four navigation clicks came before, but three requests are expected: the two next clicks and
    // the previous one, as a jump writes nothing.
    EXPECT_EQ(saves, 3);
    tab.click();
    EXPECT_EQ(machine->GetCurrentTab(), Tab::ACTIVE_PROJECT);
}

} // namespace
