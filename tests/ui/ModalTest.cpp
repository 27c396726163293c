/*
 * Exercises the modal layer, where three hosts (centre, side and full screen) slide content in and
 * out over the page. A static ModalManager call picks the host, gives it content and possibly a
 * close callback, and makes it current; DissMissModal starts the closing slide, and the callback
 * runs on the frame that ends it. Tests settle a slide with Step, at 64 frames per second, and
 * call FlushDeletes before checking that content is gone. Key handlers sit on one stack per action
 * in the shared InputManager, so tests also count them to see that hosts and alerts release just
 * their own.
 */
#include "UiTestFixture.h"

#include "core/GameManager.h"
#include "support/HookGuard.h"
#include "ui/AlertModal.h"
#include "ui/KeyHandler.h"
#include "ui/Modal.h"
#include "ui/ModalManager.h"
#include "ui/PreLoadedModalSpawner.h"
#include "ui/SideModal.h"
#include "ui/ToolTip.h"
#include "ui/ToolTipManager.h"
#include "ui/ToolTipStackCustom.h"
#include "ui/UiText.h"


#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace VEXO::Utilities {

using Testing::UiTest;
using UI::KeyAction;
using UI::KeyHandler;

namespace {
// The handler on top of the action's stack answers and those below it are not called, which is how
// a modal shadows the page.
void Press(KeyAction action) { InputManager::Instance()->CallAction(action); }
std::size_t Keys(KeyAction action) { return InputManager::Instance()->StackSize(action); }

// The widget has no parent, so the host that shows it takes it over. Its fixed 400x300 size
// matters to tests that click on or beside it.
QWidget* NewContent(const char* name = "content")
{
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->resize(400, 300);
    return w;
}
} // namespace

// Counts the showModal announcements made during a test, whichever call raised them.
class ModalTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        shows = ModalManager::showModal.Subscribe([this] { ++showCount; });
    }
    int showCount = 0;
    Subscription shows;
};

TEST_F(ModalTest, SlidePositionsOverTime)
{
    enum class Host { Centre, Side, FullScreen };
    // `ticks` counts from the show, or from the dismissal when `closing` is set. Centre at 5
    // ticks: 0.078125 / 0.35 = 0.2232, and 600 * 0.7768^3 = 281.2. Centre closing at 4 ticks:
    // 0.0625 / 0.175 = 0.3571, and 600 * (1 - 0.6429^3) = 440.6. Side at 8 ticks: a quarter of the
    // time gives a smooth step of 0.15625, and 1366 * 0.84375 = 1152.6.
    struct Case {
        Host host;
        bool closing;
        int ticks;
        QPointF expected;
    };
    // Centre: ease-out over 0.35 s in, half of it out; side and full screen: smooth step, 0.5 s.
    const Case cases[] = {
        {Host::Centre, false, 0, {0, 600}},     {Host::Centre, false, 5, {0, 281.226}},
        {Host::Centre, false, 11, {0, 79.09}},  {Host::Centre, false, 22, {0, 0.003}},
        {Host::Centre, false, 23, {0, 0}},      {Host::Centre, true, 0, {0, 0}},
        {Host::Centre, true, 4, {0, 440.598}},  {Host::Centre, true, 8, {0, 586.006}},
        {Host::Centre, true, 12, {0, 600}},     {Host::Side, false, 0, {1366, 0}},
        {Host::Side, false, 8, {1152.562, 0}},  {Host::Side, false, 16, {683, 0}},
        {Host::Side, false, 31, {3.919, 0}},    {Host::Side, false, 32, {0, 0}},
        {Host::FullScreen, false, 16, {683, 0}}, {Host::FullScreen, true, 16, {683, 0}},
        {Host::FullScreen, true, 32, {1366, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "host " << int(c.host) << " closing " << c.closing << " ticks " << c.ticks);
        // Each case gets a fresh root and manager, so no slide or current host carries over. The
        // assignment destroys the old root before the new manager is built.
        root = std::make_unique<QWidget>();
        root->resize(1366, 768);
        modals = new ModalManager(root.get());
        auto show = [&] {
            if (c.host == Host::Centre)
                ModalManager::ShowModal(NewContent());
            else if (c.host == Host::Side)
                ModalManager::SlideModal(NewContent());
            else
                ModalManager::SlideFullScreenModal(NewContent());
        };
        show();
        if (c.closing) {
            // 40 frames are 0.625 s, enough for the slowest opening of 0.5 s, so each closing
            // starts from rest.
            Step(40);
            ModalManager::DissMissModal();
        }
        Step(c.ticks);
        const Modal* host = ModalManager::IsModalConcerned(modals->modal()) || c.host == Host::Centre
                                ? static_cast<Modal*>(modals->modal())
                                : c.host == Host::Side ? static_cast<Modal*>(modals->sideModal())
                                                       : static_cast<Modal*>(modals->fullScreenModal());
        EXPECT_NEAR(host->WrapperLocalPosition().x(), c.expected.x(), 0.01);
        EXPECT_NEAR(host->WrapperLocalPosition().y(), c.expected.y(), 0.01);
    }
}

TEST_F(ModalTest, CloseCallbacksAndOwnership)
{
    int centreCalls = 0;
    // QPointer turns null when the widget is destroyed, so ownership can be checked without
    // touching freed memory.
    QPointer<QWidget> owned = NewContent();
    ModalManager::ShowModal(owned, [&] { ++centreCalls; });
    Step(30);
    ModalManager::DissMissModal();
    // 11 frames are 0.1719 s, just short of the end; the 12th reaches 0.1875 s and completes the
    // closing.
    Step(11);
    EXPECT_EQ(centreCalls, 0) << "the closing lasts 0.175 s";
    Step(1);
    FlushDeletes();
    EXPECT_EQ(centreCalls, 1);
    EXPECT_TRUE(owned.isNull()) << "host-owned content is destroyed when closed";
    EXPECT_FALSE(modals->modal()->IsActive());
    EXPECT_TRUE(modals->isHidden()) << "the layer stops covering the page";

    // Content given to PreLoadedModal outlives the close and stays parented to the wrapper.
    QPointer<QWidget> kept = NewContent("kept");
    ModalManager::PreLoadedModal(kept);
    Step(30);
    ModalManager::DissMissModal();
    Step(20);
    FlushDeletes();
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(kept->parentWidget(), modals->modal()->Wrapper());
    EXPECT_FALSE(modals->modal()->IsActive()) << "the centre host deactivates also when the content is kept";

    int fullCalls = 0;
    QPointer<QWidget> editor = NewContent("editor");
    ModalManager::SlideFullScreenModal(editor, [&] { ++fullCalls; });
    Step(40);
    EXPECT_EQ(editor->size(), QSize(1366, 768)) << "full-screen content fills the host";
    ModalManager::DissMissModal();
    Step(40);
    // This repeated dismissal and the direct call of the end step both come after the closing is
    // over, so neither may run the callback again.
    ModalManager::DissMissModal();
    modals->fullScreenModal()->OnModalClose();
    Step(40);
    FlushDeletes();
    EXPECT_EQ(fullCalls, 1) << "the full-screen close callback runs once";
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(modals->fullScreenModal()->IsActive()) << "a kept full-screen content stays in place";
    EXPECT_TRUE(modals->fullScreenModal()->isHidden()) << "but the slid-out host no longer covers the page";
    delete editor;
}

TEST_F(ModalTest, NewerSlideSupersedesTheOlder)
{
    // Reopening during the closing: the old slide's end step never runs over the new content.
    int firstCalls = 0;
    QPointer<QWidget> first = NewContent("first");
    ModalManager::ShowModal(first, [&] { ++firstCalls; });
    Step(30);
    ModalManager::DissMissModal();
    // 5 of the closing's 12 frames bring the wrapper to about y = 498, clearly away from both
    // ends, so a jump at the reopening would show.
    Step(5);
    const double partway = modals->modal()->WrapperLocalPosition().y();
    QPointer<QWidget> second = NewContent("second");
    ModalManager::ShowModal(second);
    EXPECT_DOUBLE_EQ(modals->modal()->WrapperLocalPosition().y(), partway) << "the opening starts where the frame is";
    Step(40);
    FlushDeletes();
    // Replaced content is destroyed without its close callback, because its closing never reached
    // the end.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(modals->modal()->IsActive());
    EXPECT_EQ(modals->modal()->GetState(), Modal::State::Open);
    EXPECT_EQ(modals->modal()->WrapperLocalPosition(), QPointF(0, 0));

    // A close callback that opens the next dialog on the same host keeps it open.
    QPointer<QWidget> third;
    // The callback runs within the end of the first closing, so what the host does afterwards must
    // not deactivate it or clear the content just shown.
    ModalManager::ShowModal(NewContent("chained"), [&] {
        third = NewContent("third");
        ModalManager::ShowModal(third);
    });
    Step(30);
    ModalManager::DissMissModal();
    // 60 frames are 0.94 s, enough for a closing of 0.175 s followed by an opening of 0.35 s.
    Step(60);
    FlushDeletes();
    ASSERT_FALSE(third.isNull());
    EXPECT_EQ(modals->modal()->Content(), third.data());
    EXPECT_TRUE(modals->modal()->IsActive());
    EXPECT_EQ(modals->modal()->WrapperLocalPosition(), QPointF(0, 0));
}

TEST_F(ModalTest, EachHostHoldsOnePairOfArrowHandlers)
{
    // This handler belongs to the page below, so the left stack holds one entry more than the
    // right one throughout.
    KeyHandler editorLeft(KeyAction::MoveLeft, [] {});
    ModalManager::ShowModal(NewContent());
    EXPECT_EQ(Keys(KeyAction::MoveLeft), 2u);
    EXPECT_EQ(Keys(KeyAction::MoveRight), 1u);
    // Replacing the content, both before the first frame and during the opening, must reuse the
    // host's pair of handlers instead of adding another.
    ModalManager::ShowModal(NewContent());
    Step(5);
    ModalManager::ShowModal(NewContent());
    EXPECT_EQ(Keys(KeyAction::MoveLeft), 2u);
    EXPECT_EQ(Keys(KeyAction::MoveRight), 1u);
    ModalManager::SlideModal(NewContent());
    EXPECT_EQ(Keys(KeyAction::MoveRight), 1u) << "side hosts take no arrow handlers";
    ModalManager::ShowModal(NewContent());
    // No frame passes before the counts: the arrows are given back when the closing starts, not
    // when it ends.
    ModalManager::DissMissModal();
    EXPECT_EQ(Keys(KeyAction::MoveLeft), 1u) << "the editor's own handler stays";
    EXPECT_EQ(Keys(KeyAction::MoveRight), 0u);
}

// Undo, redo, save and delete of the page below do nothing while a centre modal is open: each
// gets one do-nothing handler on top per host, released when the modal goes.
TEST_F(ModalTest, PageKeysAreHeldOffWhileACentreModalIsOpen)
{
    const KeyAction pageKeys[] = {KeyAction::Undo, KeyAction::Redo, KeyAction::Save, KeyAction::Delete};
    // Growing the vector relocates the handlers already in it, so their registrations have to
    // survive that for the counts below to hold.
    std::vector<KeyHandler> page;
    for (KeyAction a : pageKeys)
        page.emplace_back(a, [] {});
    ModalManager::ShowModal(NewContent());
    ModalManager::ShowModal(NewContent());
    for (KeyAction a : pageKeys)
        EXPECT_EQ(Keys(a), 2u) << int(a);
    ModalManager::DissMissModal();
    for (KeyAction a : pageKeys)
        EXPECT_EQ(Keys(a), 1u) << "the page's own handler is on top again: " << int(a);
    ModalManager::SlideModal(NewContent());
    for (KeyAction a : pageKeys)
        EXPECT_EQ(Keys(a), 1u) << "a side host holds no page keys: " << int(a);
}

TEST_F(ModalTest, ReplacedAlertRemovesOnlyItsOwnHandlers)
{
    int editorConfirm = 0, aConfirm = 0, bConfirm = 0;
    KeyHandler editor(KeyAction::Confirm, [&] { ++editorConfirm; });
    ModalManager::Alert([&] { ++aConfirm; }, "A", "first", "OK");
    Step(30);
    ModalManager::Alert([&] { ++bConfirm; }, {}, "B", "second", "YES", "NO");
    FlushDeletes();
    // These are the page's handler and B's; the replaced alert took its own with it. Removing by
    // position instead of by owner could take the wrong one.
    EXPECT_EQ(Keys(KeyAction::Confirm), 2u);
    EXPECT_EQ(Keys(KeyAction::Abort), 1u);
    Press(KeyAction::Confirm);
    EXPECT_EQ(bConfirm, 1);
    EXPECT_EQ(aConfirm, 0);
    EXPECT_EQ(editorConfirm, 0);
    // 20 frames are 0.31 s, past the closing of 0.175 s; B's handlers are expected gone once the
    // deletions have run as well.
    Step(20);
    FlushDeletes();
    EXPECT_EQ(Keys(KeyAction::Confirm), 1u);
    EXPECT_EQ(Keys(KeyAction::Abort), 0u);
    Press(KeyAction::Confirm);
    EXPECT_EQ(editorConfirm, 1);
}

TEST_F(ModalTest, AlertAnswersAtMostOnce)
{
    // Each `act` gets an alert at rest, and the answers are counted once the closing is over. The
    // first input settles the outcome: whatever closes the alert also leaves later clicks and keys
    // without effect.
    struct Case {
        const char* name;
        std::function<void(AlertModal*)> act;
        int confirms, cancels;
    };
    const Case cases[] = {
        {"double click", [](AlertModal* a) { a->OnClick(); a->OnClick(); }, 1, 0},
        {"double Return during the close",
         [](AlertModal*) { Press(KeyAction::Confirm); Step(3); Press(KeyAction::Confirm); }, 1, 0},
        {"Escape then Return", [](AlertModal*) { Press(KeyAction::Abort); Press(KeyAction::Confirm); }, 0, 0},
        {"Escape never cancels", [](AlertModal*) { Press(KeyAction::Abort); }, 0, 0},
        {"cancel button then confirm", [](AlertModal* a) { a->Cancel(); a->OnClick(); }, 0, 1},
        {"backdrop then Return",
         [](AlertModal* a) {
             // The alert sits in the wrapper and the wrapper in the host, so two steps up reach
             // the host. The click at (5, 5) then lands beside the centred content.
             auto* host = qobject_cast<Modal*>(a->parentWidget()->parentWidget());
             QTest::mouseClick(host, Qt::LeftButton, {}, QPoint(5, 5));
             Press(KeyAction::Confirm);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int confirms = 0, cancels = 0;
        ModalManager::Alert([&] { ++confirms; }, [&] { ++cancels; }, "T", "D", "YES", "NO");
        auto* alert = qobject_cast<AlertModal*>(modals->modal()->Content());
        ASSERT_NE(alert, nullptr);
        Step(30);
        c.act(alert);
        Step(30);
        FlushDeletes();
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(modals->modal()->IsActive());
        EXPECT_EQ(Keys(KeyAction::Confirm), 0u);
    }
}

TEST_F(ModalTest, AlertActionThatOpensAnotherAlertLeavesItOpen)
{
    int second = 0;
    // The first alert's action replaces the content while that alert is being answered. The
    // dismissal must apply to the first alert alone, or the second would close before it could be
    // read.
    ModalManager::Alert([&] { ModalManager::Alert([&] { ++second; }, "Next", "", "OK"); }, "First", "", "OK");
    Step(30);
    Press(KeyAction::Confirm);
    Step(30);
    FlushDeletes();
    ASSERT_TRUE(modals->modal()->IsActive());
    auto* alert = qobject_cast<AlertModal*>(modals->modal()->Content());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title()->text(), QStringLiteral("Next"));
    // No Step is needed before the check: the action runs within the key press, not at the end of
    // the slide.
    Press(KeyAction::Confirm);
    EXPECT_EQ(second, 1);
}

TEST_F(ModalTest, AlertLayoutsAndTexts)
{
    // One callback selects the layout with a single button, two callbacks the question with a
    // continue and a cancel button. Empty callbacks are accepted in both forms.
    ModalManager::Alert({}, "Title", "Desc", "OK");
    auto* info = qobject_cast<AlertModal*>(modals->modal()->Content());
    ASSERT_NE(info, nullptr);
    // isHidden reads the widget's own state, so the two layouts can be told apart even while the
    // root is not shown.
    EXPECT_FALSE(info->infoAlert()->isHidden());
    EXPECT_TRUE(info->checkAlert()->isHidden());
    EXPECT_EQ(info->okButton()->text(), QStringLiteral("OK"));
    Press(KeyAction::Confirm); // no callback: only dismisses
    // The host stops being current at once, before its closing slide has run.
    EXPECT_EQ(ModalManager::currentModal(), nullptr);

    ModalManager::Alert({}, {}, "Q", "Sure?", "YES", "NO");
    auto* question = qobject_cast<AlertModal*>(modals->modal()->Content());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->infoAlert()->isHidden());
    EXPECT_FALSE(question->checkAlert()->isHidden());
    EXPECT_EQ(question->continueButton()->text(), QStringLiteral("YES"));
    EXPECT_EQ(question->cancelButton()->text(), QStringLiteral("NO"));
}

TEST_F(ModalTest, DismissRulesAndEvents)
{
    int shows = 0, dismisses = 0;
    auto s1 = ModalManager::showModal.Subscribe([&] { ++shows; });
    auto s2 = ModalManager::dissmissModal.Subscribe([&] { ++dismisses; });

    ModalManager::DissMissModal(); // nothing current
    ModalManager::ShowModal(NewContent());
    ModalManager::Alert({}, "A", "B", "C");
    ModalManager::Inform({}, {});
    ModalManager::PreLoadedModal(NewContent());
    ModalManager::SlideModal(NewContent());
    ModalManager::SlideFullScreenModal(NewContent());
    EXPECT_EQ(shows, 3) << "only ShowModal, Alert and Inform announce";
    ModalManager::DissMissModal(); // the full-screen host is current
    EXPECT_EQ(dismisses, 0) << "dissmissModal is for the centre host only";

    ModalManager::ShowModal(NewContent());
    Step(30);
    // A backdrop click closes but leaves the host current.
    QTest::mouseClick(modals->modal(), Qt::LeftButton, {}, QPoint(10, 10));
    // The event is raised when the closing starts, so no Step is needed after the click.
    EXPECT_EQ(dismisses, 1);
    // DissMissModal clears the current host but a backdrop click does not, so the next call still
    // reaches this host and has to notice that it is closing.
    EXPECT_EQ(ModalManager::currentModal(), modals->modal());
    ModalManager::DissMissModal(); // closing already: nothing restarts
    EXPECT_EQ(dismisses, 1);
    Step(20);
    ModalManager::DissMissModal(); // closed and inactive
    EXPECT_EQ(dismisses, 1);
}

TEST_F(ModalTest, ClickOnTheContentKeepsTheDialogOpen)
{
    auto* content = NewContent();
    ModalManager::ShowModal(content);
    Step(30);
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(modals->modal()->GetState(), Modal::State::Open);
    // Centred in the 1366x768 root, the 400x300 content covers (483, 234) to (882, 533), so the
    // point (902, 553) hits the host outside the frame.
    const QPoint outside = modals->modal()->Wrapper()->geometry().bottomRight() + QPoint(20, 20);
    QTest::mouseClick(modals->modal(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(modals->modal()->GetState(), Modal::State::Closing);
}

TEST_F(ModalTest, DismissDuringTheOpeningTurnsBackFromWhereTheFrameIs)
{
    int calls = 0;
    ModalManager::ShowModal(NewContent(), [&] { ++calls; });
    Step(5);
    const double partway = modals->modal()->WrapperLocalPosition().y();
    ModalManager::DissMissModal();
    EXPECT_DOUBLE_EQ(modals->modal()->WrapperLocalPosition().y(), partway);
    // Turning back takes the whole closing time even over a shorter way: from y = 281.2 the
    // callback still comes on the 12th frame.
    Step(11);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(modals->modal()->WrapperLocalPosition(), QPointF(0, 600));
}

} // namespace VEXO::Utilities

namespace VEXO::Utilities {

TEST_F(ModalTest, PreloadedContentIsShownKeptAndHiddenByItsCallback)
{
    auto* tips = new ToolTipManager(root.get());
    tips->ActivateToolTip();
    auto* panel = new QWidget(root.get());
    panel->resize(500, 300);
    panel->hide();
    auto* stack = new ToolTipStackCustom(panel);
    auto* tip = new ToolTip(QStringLiteral("GE_tip_next"), panel, root.get());
    stack->stack = {tip};
    // The panel starts as a hidden child of the page; showing it through the spawner moves it into
    // the centre host's wrapper.
    PreLoadedModalSpawner spawner(panel);
    spawner.ShowModal();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->parentWidget(), modals->modal()->Wrapper());
    EXPECT_TRUE(tip->IsDisplayed()) << "its tips show with it";
    EXPECT_EQ(showCount, 0) << "a preloaded modal is not announced";
    Step(30);
    ModalManager::DissMissModal();
    Step(20);
    FlushDeletes();
    // The host keeps the panel as its content, and the closing hides and disables it instead of
    // destroying it.
    ASSERT_NE(modals->modal()->Content(), nullptr);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isEnabled());
    // Old and new content are the same widget here, so replacing the old one must not destroy it.
    spawner.ShowModal(); // the same panel again
    Step(30);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(modals->modal()->GetState(), Modal::State::Open);
}

TEST_F(ModalTest, InformUsesItsOwnTexts)
{
    Testing::RestoreOnExit lookupReset([] { UI::UiText::SetLookup({}); });
    // Each key comes back in angle brackets, so a text shows both which key was used and that it
    // went through the lookup.
    UI::UiText::SetLookup([](const QString& key) { return QStringLiteral("<%1>").arg(key); });
    bool accepted = false;
    ModalManager::Inform([&] { accepted = true; }, {});
    auto* inform = qobject_cast<AlertModal*>(modals->modal()->Content());
    ASSERT_NE(inform, nullptr);
    EXPECT_EQ(inform->title()->text(), QStringLiteral("<GE_inform_title>"));
    EXPECT_EQ(inform->continueButton()->text(), QStringLiteral("<GE_INFORM_ACCEPT>"));
    EXPECT_TRUE(inform->infoAlert()->isHidden());
    Press(KeyAction::Confirm);
    EXPECT_TRUE(accepted);
}

TEST_F(ModalTest, CallbackThatTearsTheScreenDownEndsTheSlideQuietly)
{
    // The callback deletes the host that is calling it, so the slide must touch nothing of the
    // host once the callback returns. `modals` dangles from then on.
    ModalManager::ShowModal(NewContent(), [this] { root.reset(); });
    Step(30);
    ModalManager::DissMissModal();
    Step(20);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(ModalManager::instance(), nullptr);
    // More frames run after the teardown, which a slide still registered for the destroyed host
    // would not survive quietly.
    Step(5);
}

TEST_F(ModalTest, CentreContentThatGrowsStaysCentred)
{
    root->show(); // hidden widgets get their resize events only when shown
    auto* content = NewContent();
    ModalManager::ShowModal(content);
    Step(30);
    content->resize(800, 500);
    // The wrapper follows the content's new size and is centred again: (1366 - 800) / 2 = 283 and
    // (768 - 500) / 2 = 134.
    EXPECT_EQ(modals->modal()->Wrapper()->geometry(), QRect(283, 134, 800, 500));
}

} // namespace VEXO::Utilities

namespace VEXO::Utilities {

TEST_F(ModalTest, PhoneLayoutSlidesTheCentreFrameTwiceAsFar)
{
    GameManager start;
    // The flag is set before the new manager is built, so its hosts are created with the phone
    // layout already on.
    start.isMobileVersion = true;
    root = std::make_unique<QWidget>();
    root->resize(1366, 768);
    modals = new ModalManager(root.get());
    ModalManager::ShowModal(NewContent());
    EXPECT_EQ(modals->modal()->WrapperOffset(), QPointF(0, 1200));
    EXPECT_EQ(modals->modal()->WrapperLocalPosition(), QPointF(0, 1200));
    // The doubling leaves the side host alone: it still slides by the root's width.
    ModalManager::SlideModal(NewContent());
    EXPECT_EQ(modals->sideModal()->WrapperOffset(), QPointF(1366, 0));
}

} // namespace VEXO::Utilities
