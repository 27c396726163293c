#include "content/ContentFixture.h"
#include "content/TextFixture.h"
#include "content/ItemOutline.h"
#include "content/ItemOutlineManager.h"
#include "core/GameManager.h"
#include "core/ObjectTag.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/EditorManager.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/PageObject.h"
#include "ui/TouchInput.h"

#include <QTest>

#include <gtest/gtest.h>

namespace VEXO::Testing {
namespace {

using Editor::Disposition::EditorView;
using Editor::Global::EditorManager;
using Editor::Interfaces::IAssetItem;
using Editor::Interfaces::ICaseItem;
using Editor::Interfaces::IDefaultItem;
using Utilities::CaseSelector;
using Utilities::ItemOutlineManager;

// The page editor on screen with its focus, outline, selector and touches, showing one row of
// two panels; the first holds a wide picture over a small one, both at its centre, and a text
// above them.
class SelectionTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        StartSelection();
        const QUuid wide = AddPicture({160, 80});
        const QUuid small = AddPicture({60, 60});
        OpenRow(2, [&](auto& frames) {
            frames[0]->assets->push_back(Placed(small, {}, 0, "small", {1, 1, 1}, 0, {60, 60}));
            frames[0]->assets->push_back(Placed(wide, {}, 1, "wide", {1, 1, 1}, 0, {160, 80}));
            auto words = Words(QStringLiteral("Bonjour"), 2, QStringLiteral("words"));
            words->transform->position = std::make_shared<Serialization::Vector3Data>(0.f, 250.f, 0.f);
            frames[0]->texts->push_back(words);
        });
        QCoreApplication::processEvents();
    }
    void StartSelection()
    {
        focus = std::make_unique<EditorManager>();
        outlines = std::make_unique<ItemOutlineManager>();
        touches = std::make_unique<TouchInput>();
        selector = std::make_unique<CaseSelector>();
        view = std::make_unique<EditorView>();
        view->resize(800, 1000);
        editor->SetView(view.get());
        view->show();
        touches->Watch(view->viewport());
        selector->SetView(view.get());
        selector->Start();
    }
    void TearDown() override
    {
        selector.reset();
        view.reset();
        touches.reset();
        outlines.reset();
        focus.reset();
        TextTest::TearDown();
    }

    AssetItem* Wide() const { return Picture(0, 1); }
    AssetItem* Small() const { return Picture(0, 0); }
    // The viewport point over a point of the first panel's content (panel units from its centre).
    QPoint At(QPointF fromCentre) const
    {
        return view->mapFromScene(Panel(0)->ContentAnchor()->mapToScene(fromCentre));
    }
    // A press there, held `hold` frames (moved by `drag` view pixels meanwhile), then released.
    void Tap(QPointF fromCentre, int hold = 1, QPoint drag = {})
    {
        const QPoint p = At(fromCentre);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, p);
        Step(hold);
        if (!drag.isNull())
            QTest::mouseMove(view->viewport(), p + drag);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, p + drag);
        Step();
    }
    // What has the focus, by name.
    std::string Focused() const
    {
        IDefaultItem* it = focus->GetCurrentObject();
        if (!it)
            return "none";
        if (it == static_cast<IDefaultItem*>(Wide()))
            return "wide";
        if (it == static_cast<IDefaultItem*>(Small()))
            return "small";
        if (it == static_cast<IDefaultItem*>(Panel(0)))
            return "panel";
        if (it == static_cast<IDefaultItem*>(Panel(1)))
            return "panel 2";
        if (it == static_cast<IDefaultItem*>(editor->Renderer()->Page()))
            return "page";
        return "other";
    }
    // What the outline frames: a picture's name, or "hidden".
    std::string Outlined() const
    {
        auto* o = outlines->Outline();
        if (!o || !o->IsShown())
            return "hidden";
        ItemWrapper* it = o->GetSelectedItem();
        return it == static_cast<ItemWrapper*>(Wide()) ? "wide" : it == static_cast<ItemWrapper*>(Small()) ? "small" : "other";
    }

    std::unique_ptr<EditorManager> focus;
    std::unique_ptr<ItemOutlineManager> outlines;
    std::unique_ptr<TouchInput> touches;
    std::unique_ptr<CaseSelector> selector;
    std::unique_ptr<EditorView> view;
};

// Taps with the clock driven by hand: each is pressed, held, maybe dragged and released; the
// focus and the outline after each are checked.
TEST_F(SelectionTest, TapsSelectAndCycleThroughWhatIsStacked)
{
    struct TapStep {
        QPointF at;      // panel units from the panel's centre
        int pause = 0;   // frames (1/64 s) before the press
        int hold = 1;    // frames the press is held
        QPoint drag;     // view pixels moved before the release
        const char* focused;
        const char* outlined;
    };
    struct Case {
        const char* name;
        std::vector<TapStep> taps;
    };
    const QPointF centre(0, 0);
    const QPointF away(40, 0); // on the wide picture only
    const Case cases[] = {
        {"taps within 0.3 s go down the stack and wrap",
         {{centre, 0, 1, {}, "wide", "wide"},
          {centre, 0, 1, {}, "small", "small"},
          {centre, 0, 1, {}, "panel", "hidden"},
          {centre, 0, 1, {}, "wide", "wide"}}},
        {"a tap 40 px away starts a new sequence with the front-most there",
         {{centre, 0, 1, {}, "wide", "wide"}, {centre, 0, 1, {}, "small", "small"}, {away, 0, 1, {}, "wide", "wide"}}},
        {"a short tap on the selected picture's handle, after a pause, deselects it",
         {{centre, 0, 1, {}, "wide", "wide"}, {centre, 24, 1, {}, "page", "hidden"}}},
        {"a press on the handle held longer than 0.2 s changes nothing",
         {{centre, 0, 1, {}, "wide", "wide"}, {centre, 24, 14, {}, "wide", "wide"}}},
        {"a press on the handle moved 20 px changes nothing",
         {{centre, 0, 1, {}, "wide", "wide"}, {centre, 24, 1, {25, 0}, "wide", "wide"}}},
        {"a short tap on the handle where another picture is in front selects that one on release",
         {{centre, 0, 1, {}, "wide", "wide"}, {centre, 0, 1, {}, "small", "small"}, {centre, 24, 1, {}, "wide", "wide"}}},
        {"a tap on the other panel selects it", {{centre, 0, 1, {}, "wide", "wide"}, {QPointF(330, 0), 24, 1, {}, "panel 2", "hidden"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selector->FocusItem(nullptr, true);
        Step(30); // any sequence of the previous case is over
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            SCOPED_TRACE("tap " + std::to_string(i + 1));
            const TapStep& t = c.taps[i];
            Step(t.pause);
            Tap(t.at, t.hold, t.drag);
            EXPECT_EQ(Focused(), t.focused);
            Step(); // the outline follows in the next frame
            EXPECT_EQ(Outlined(), t.outlined);
        }
    }
}

TEST_F(SelectionTest, NothingIsSelectedBehindAModalOrWhileSelectionIsOff)
{
    selector->FocusItem(nullptr, true);
    auto* backdrop = new QWidget(view.get());
    ObjectTag::Set(backdrop, QString::fromLatin1(ObjectTag::Overlay));
    backdrop->setGeometry(view->rect());
    backdrop->show();
    Tap({});
    EXPECT_EQ(Focused(), "page");
    EXPECT_TRUE(selector->BehindModal());
    delete backdrop;

    CaseSelector::SelectionEnable = false;
    Step(30);
    Tap({});
    EXPECT_EQ(Focused(), "page") << "handle mode and the empty-page hint switch taps off";
    CaseSelector::SelectionEnable = true;
    Step(30);
    Tap({});
    EXPECT_EQ(Focused(), "wide");
}

TEST_F(SelectionTest, AnEmptyStackSelectsNothing)
{
    EXPECT_EQ(selector->GetItemUnderneath(0), nullptr);
    EXPECT_EQ(selector->GetItemUnderneath(3), nullptr);
    // A tap beside the page: nothing selectable there, the focus stays.
    Tap({});
    ASSERT_EQ(Focused(), "wide");
    Step(30);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    Step(2);
    EXPECT_EQ(Focused(), "wide");
    EXPECT_TRUE(selector->ItemStack().empty());
}

// A page opens with its page object focused, so the focus falls back to the page.
TEST_F(SelectionTest, FocusFallsBackToTheLastPage)
{
    EXPECT_EQ(Focused(), "page") << "opening a page focuses it";
    EXPECT_EQ(focus->CurrentPage(), editor->Renderer()->Page());
    selector->FocusItem(Wide(), false);
    EXPECT_EQ(Focused(), "wide");
    EXPECT_EQ(Outlined(), "wide");
    int changes = 0;
    auto sub = EditorManager::OnFocusChanged.Subscribe([&] { ++changes; });
    focus->FocusItem(nullptr);
    EXPECT_EQ(Focused(), "page");
    EXPECT_EQ(changes, 1);
    focus->LooseFocus();
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(changes, 1) << "LooseFocus raises nothing";
}

// Undo rebuilds the panels: the focus and the selector forget the pictures they held.
TEST_F(SelectionTest, APanelRebuiltByUndoLeavesNothingFocusedThatIsGone)
{
    selector->FocusItem(Wide(), false);
    Wide()->MirrorX();
    ASSERT_TRUE(Utilities::ActionStack::Undo());
    EXPECT_EQ(focus->GetCurrentObject(), nullptr);
    EXPECT_EQ(focus->Get<IAssetItem>(), nullptr);
    EXPECT_EQ(selector->CurrentItem(), nullptr);
    Step();
    EXPECT_EQ(Outlined(), "hidden");
    Step(30);
    Tap({});
    EXPECT_EQ(Focused(), "wide") << "a tap selects the rebuilt picture";
}

// The two layouts differ on what Get answers and on dropping the focus.
TEST_F(SelectionTest, GetAndLooseFocusOnBothLayouts)
{
    struct Case {
        bool phone;
        bool caseForPicture;  // Get<ICaseItem> with a picture focused answers the panel
        const char* afterLoose; // focus after LooseFocus with the panel selected
    };
    for (const Case c : {Case{false, false, "page"}, Case{true, true, "panel"}}) {
        SCOPED_TRACE(c.phone ? "phone" : "full");
        GameManager game;
        game.isMobileVersion = c.phone;
        selector->FocusItem(Panel(0), false);
        selector->FocusItem(Wide(), false);
        EXPECT_EQ(focus->Get<IAssetItem>(), static_cast<IAssetItem*>(Wide()));
        EXPECT_EQ(focus->Get<ICaseItem>() != nullptr, c.caseForPicture);
        if (c.caseForPicture)
            EXPECT_EQ(focus->Get<ICaseItem>(), static_cast<ICaseItem*>(Panel(0)));
        selector->LooseFocus(true);
        EXPECT_EQ(Focused(), "page") << "only a picture or text is dropped";
        selector->FocusItem(Panel(0), false);
        selector->LooseFocus(true);
        EXPECT_EQ(Focused(), "panel") << "a panel is no picture";
        selector->LooseFocus();
        EXPECT_EQ(Focused(), c.afterLoose);
        EXPECT_EQ(editor->CurrentState(), c.phone ? Editor::Disposition::PageEditor::EditorState::CASE
                                                  : Editor::Disposition::PageEditor::EditorState::PAGE);
        selector->FocusItem(nullptr, true);
    }
}

// Handle mode drops the selection and turns taps off until it ends.
TEST_F(SelectionTest, HandleModeDropsTheSelectionAndSwitchesTapsOff)
{
    selector->FocusItem(Wide(), false);
    editor->EnableHandle(true);
    EXPECT_EQ(Focused(), "page");
    EXPECT_FALSE(CaseSelector::SelectionEnable);
    Step();
    EXPECT_EQ(Outlined(), "hidden");
    Tap({});
    EXPECT_EQ(Focused(), "page");
    editor->ToggleHandles();
    EXPECT_TRUE(CaseSelector::SelectionEnable);
    Step(30);
    Tap({});
    EXPECT_EQ(Focused(), "wide");
}

// On the phone layout an opened page gives the focus to its first panel in reading order.
TEST_F(SelectionTest, OnThePhoneAnOpenedPageFocusesItsFirstPanel)
{
    GameManager game;
    game.isMobileVersion = true;
    editor->SelectPage(EditorWorkspace::RowsPage({3, 2}));
    const QUuid first = editor->Renderer()->GetGraph()->GetOrderedCase().front();
    auto* focused = dynamic_cast<WCase*>(focus->GetCurrentObject());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->id, first);
    EXPECT_EQ(focus->CurrentPage(), editor->Renderer()->Page());
}

// A tap on a text's words selects it and starts its edit; the focus tells that a text took it.
TEST_F(SelectionTest, ATapOnATextsWordsSelectsItAndStartsItsEdit)
{
    std::vector<Editor::Interfaces::ITextItem*> told;
    auto sub = EditorManager::OnTextSelected.Subscribe([&](Editor::Interfaces::ITextItem* t) { told.push_back(t); });
    TextItem* words = TextOf(0, 0);
    Tap(QPointF(0, 250));
    EXPECT_EQ(focus->GetCurrentObject(), static_cast<IDefaultItem*>(words));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), static_cast<Editor::Interfaces::ITextItem*>(words));
    EXPECT_EQ(focus->Get<Editor::Interfaces::ITextItem>(), static_cast<Editor::Interfaces::ITextItem*>(words));
    Step();
    EXPECT_EQ(outlines->Outline()->GetSelectedItem(), static_cast<ItemWrapper*>(words));
    EXPECT_EQ(outlines->Outline()->OverView(), nullptr) << "a text shows no picture copy";
    // A picture next: the text's edit ends and it leaves the focus.
    Step(30);
    Tap({});
    EXPECT_EQ(Focused(), "wide");
    Step();
    EXPECT_EQ(Outlined(), "wide");
}

// Closing the project drops the selection; the panel under a point is found for text creation.
TEST_F(SelectionTest, ClosingTheProjectDropsTheSelectionAndThePanelUnderAPointIsFound)
{
    const QPointF onCanvas = view->viewport()->mapTo(view.get(), At({}));
    EXPECT_EQ(CaseSelector::GetCaseUnderneath(onCanvas), Panel(0)) << "under the pictures";
    selector->FocusItem(Wide(), false);
    projects->CloseActiveProject();
    EXPECT_EQ(selector->CurrentItem(), nullptr);
    EXPECT_FALSE(Wide()->isSelected);
}

} // namespace
} // namespace VEXO::Testing
