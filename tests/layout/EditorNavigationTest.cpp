#include "core/InputManager.h"
#include "layout/EditorFixture.h"
#include "layout/editor/CaseSelector.h"
#include "layout/editor/CaseTransition.h"
#include "layout/editor/EditorNavigation.h"
#include "layout/editor/EditorView.h"
#include "layout/editor/EmptyEditorState.h"
#include "layout/editor/PageNavigationButton.h"
#include "layout/editor/SaveChecker.h"
#include "layout/editor/ToolbarButtonEnabler.h"

#include <QFile>
#include <QGraphicsRectItem>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <optional>

namespace VEXO::Testing {
namespace {

using Editor::Disposition::CaseTransition;
using Editor::Disposition::EditorNavigation;
using Editor::Disposition::EditorView;
using Action = Editor::Global::PageNavigationButton::PageNavigationAction;
using EditorState = PageEditor::EditorState;
using Key = InputManager::InputAction;

// The zoom bounds and steps: 0.5 to 4 by 0.25, clamped at both ends, never past them.
TEST(EditorZoomTest, StepsStayWithinTheBounds)
{
    struct Case {
        float from;
        bool in;
        float expected;
    };
    const Case cases[] = {
        {1, true, 1.25f},   {1, false, 0.75f}, {3.8f, true, 4},  {4, true, 4},
        {0.6f, false, 0.5f}, {0.5f, false, 0.5f}, {3.75f, true, 4}, {0.75f, false, 0.5f},
    };
    PageEditor editor;
    EditorView view;
    editor.SetView(&view);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.in ? " in" : " out"));
        editor.UpdateZoomStatus(c.from);
        c.in ? editor.ZoomIn() : editor.ZoomOut();
        EXPECT_FLOAT_EQ(PageEditor::Zoom(), c.expected);
        EXPECT_FLOAT_EQ(float(view.transform().m11()), c.expected) << "the zoom is the view's transform";
    }
}

// Case steps stop at both ends; with no focus the next step goes to the second case and the
// previous one to the first; a focus the page does not hold lands on the first.
TEST(EditorNavigationRulesTest, CaseStepsStopAtTheEnds)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    const std::vector<QUuid> ordered{a, b, c};
    struct Case {
        std::optional<QUuid> focused;
        QUuid next, previous;
    };
    const Case cases[] = {
        {std::nullopt, b, a}, {a, b, a}, {b, c, a}, {c, c, b}, {QUuid::createUuid(), a, a},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(EditorNavigation::NextCase(ordered, k.focused), k.next);
        EXPECT_EQ(EditorNavigation::PreviousCase(ordered, k.focused), k.previous);
    }
    EXPECT_EQ(EditorNavigation::NextCase({a}, a), a);
    EXPECT_FALSE(EditorNavigation::NextCase({}, std::nullopt));
    EXPECT_FALSE(EditorNavigation::PreviousCase({}, a));
}

// Pages wrap both ways and never give a negative place.
TEST(EditorNavigationRulesTest, PagesWrapBothWays)
{
    struct Case {
        int count, place, next, previous;
    };
    const Case cases[] = {
        {3, 0, 1, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {1, 0, 0, 0}, {2, -1, 0, 0}, {2, 5, 0, 0}, {0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pages, at " << c.place);
        EXPECT_EQ(EditorNavigation::NextPage(c.count, c.place), c.next);
        EXPECT_EQ(EditorNavigation::PreviousPage(c.count, c.place), c.previous);
    }
}

// Every format with both orientations, a landscape-only button and another, and no project.
TEST(ToolbarButtonEnablerTest, TruthTable)
{
    using Enabler = Utilities::ToolbarButtonEnabler;
    const std::vector<Format> strips{Format::BD_STRIP};
    const std::vector<Format> endless{Format::INFINITE_SCROLLER, Format::WAFFLE};
    struct Case {
        Format format;
        bool vertical, landscapeOnly;
        const std::vector<Format>* mask;
        bool enabled;
    };
    const Case cases[] = {
        {Format::BD_STRIP, false, true, &strips, true},   {Format::BD_STRIP, true, true, &strips, false},
        {Format::BD_STRIP, false, false, &strips, false}, {Format::BD_STRIP, true, false, &strips, true},
        {Format::MEME, true, false, &strips, false},      {Format::INFINITE_SCROLLER, true, false, &endless, true},
        {Format::INFINITE_SCROLLER, false, true, &endless, true}, {Format::WAFFLE, false, false, &endless, true},
        {Format::COMIC_STRIP, true, false, &endless, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << " vertical " << c.vertical << " landscape " << c.landscapeOnly);
        ProjectData project;
        project.format = c.format;
        project.isOrientationVertical = c.vertical;
        EXPECT_EQ(Enabler::Enabled(&project, *c.mask, c.landscapeOnly), c.enabled);
    }
    EXPECT_FALSE(Enabler::Enabled(nullptr, endless, false));
}

// A page editor with a shown view, an input manager and a three-page project of four cases each.
class EditorNavigationTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        input = std::make_unique<InputManager>();
        RestartEditor();
        auto& hooks = editor->GetHooks();
        hooks.toast = [this](const QString& text, bool alert) { told << (alert ? "!" : "") + text; };
        view = std::make_unique<EditorView>();
        view->resize(900, 700);
        view->show();
        editor->SetView(view.get());
    }
    void TearDown() override
    {
        view.reset();
        editor.reset();
        input.reset();
        EditorTest::TearDown();
    }
    std::shared_ptr<ProjectData> OpenPages(int count, Format format = Format::WAFFLE)
    {
        std::vector<std::shared_ptr<PageData>> pages;
        for (int i = 0; i < count; ++i)
            pages.push_back(MakePage(format, [](CaseNode* a) {
                // Two rows of two.
                for (CaseNode* row : a->SplitV(2))
                    row->SplitH(2);
                a->SplitH(2);
            }));
        for (int i = 0; i < count; ++i)
            pages[std::size_t(i)]->pageNumber = i + 1;
        auto stored = StoreProject(format, pages);
        projects->UpdateAvailableProjects();
        for (const auto& p : projects->AvailableProjects())
            if (p->id == stored->id) {
                EXPECT_TRUE(projects->OpenProject(p));
                if (!editor->CurrentPage() && p->pages && !p->pages->empty())
                    editor->SelectPage(p->pages->front());
                return p;
            }
        return nullptr;
    }
    void Press(Key key) { input->CallAction(key); }
    WCase* Focused() const { return editor->FocusedCase(); }
    int FocusedPlace() const
    {
        auto ordered = editor->Renderer()->GetGraph()->GetOrderedCase();
        WCase* c = Focused();
        for (std::size_t i = 0; c && i < ordered.size(); ++i)
            if (ordered[i] == c->id)
                return int(i);
        return -1;
    }
    // The case view's centre in viewport pixels.
    QPointF OnScreen(WCase* c) const { return view->mapFromScene(c->mapToScene(QPointF())); }
    void Settle() { Step(20); }

    std::unique_ptr<InputManager> input;
    std::unique_ptr<EditorView> view;
    QStringList told;
};

// A redraw (a colour change, a divider drag) keeps the editor zoom; loading a page resets it.
TEST_F(EditorNavigationTest, ARedrawKeepsTheZoomAndALoadResetsIt)
{
    auto project = OpenPages(2);
    ASSERT_TRUE(project);
    editor->ZoomIn();
    editor->ZoomIn();
    ASSERT_FLOAT_EQ(PageEditor::Zoom(), 1.5f);
    editor->Renderer()->Cases().front()->SetColor(Qt::red);
    editor->Renderer()->SetMarginLeft(20);
    EXPECT_FLOAT_EQ(PageEditor::Zoom(), 1.5f);
    EXPECT_FLOAT_EQ(float(view->transform().m11()), 1.5f);
    editor->SelectPage((*project->pages)[1]);
    EXPECT_FLOAT_EQ(PageEditor::Zoom(), 1.f);
    EXPECT_FLOAT_EQ(float(view->transform().m11()), 1.f);
}

// Zooming onto a case frames it in the middle of the view over 0.2 s; the same case again starts
// no new transition; the way back restores scale 1, position 0 and the scroll left behind.
TEST_F(EditorNavigationTest, CaseZoomFramesTheCaseAndComesBack)
{
    ASSERT_TRUE(OpenPages(1));
    editor->UpdateZoomStatus(2);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 3);
    const float scroll = editor->GetCurrentScroll();
    ASSERT_LT(scroll, 1.f);
    WCase* c = editor->Renderer()->Cases().back();
    std::vector<EditorState> states;
    Subscription heard = PageEditor::OnNewEditorState.Subscribe([&](EditorState s) { states.push_back(s); });

    editor->SelectCase(c);
    EXPECT_EQ(editor->CurrentState(), EditorState::CASE);
    EXPECT_TRUE(editor->Transitioning());
    Step(6); // 6/64 s: half way
    EXPECT_TRUE(editor->Transitioning());
    Settle();
    EXPECT_FALSE(editor->Transitioning());
    const QSizeF viewport = editor->GetViewportSize();
    const double k = std::min(viewport.width() * CaseTransition::Fill / c->Rect().width(),
                              viewport.height() * CaseTransition::Fill / c->Rect().height());
    EXPECT_NEAR(PageEditor::PageRenderZoom(), k, 1e-4);
    const QPointF middle = QRectF(view->viewport()->rect()).center();
    EXPECT_NEAR(OnScreen(c).x(), middle.x(), 1.0);
    EXPECT_NEAR(OnScreen(c).y(), middle.y(), 1.0);
    EXPECT_EQ(view->verticalScrollBar()->maximum(), view->verticalScrollBar()->minimum()) << "no scrolling in a case";

    editor->SelectCase(c);
    EXPECT_FALSE(editor->Transitioning());
    EXPECT_EQ(states, (std::vector<EditorState>{EditorState::CASE, EditorState::CASE}));

    editor->SelectCase(nullptr);
    EXPECT_EQ(editor->CurrentState(), EditorState::PAGE);
    Settle();
    EXPECT_FLOAT_EQ(PageEditor::PageRenderZoom(), 1.f);
    EXPECT_TRUE(editor->Renderer()->PageItem()->pos().isNull());
    EXPECT_FLOAT_EQ(PageEditor::Zoom(), 1.f) << "leaving a case resets the editor zoom";
    EXPECT_NEAR(editor->GetCurrentScroll(), editor->ScrollStatus(), 0.02);

    // Leaving with no case zoomed onto changes nothing but the state.
    states.clear();
    editor->UpdateZoomStatus(1.5f);
    editor->SelectCase(nullptr);
    EXPECT_FALSE(editor->Transitioning());
    EXPECT_FLOAT_EQ(PageEditor::Zoom(), 1.5f);
    EXPECT_EQ(states, std::vector<EditorState>{EditorState::PAGE});
}

// The arrow keys step through every case in left-to-right order, zooming onto each, and stop
// at both ends; Escape gives the whole page back. Entering page editing twice pushes once.
TEST_F(EditorNavigationTest, ArrowKeysStepThroughTheCases)
{
    ASSERT_TRUE(OpenPages(1));
    editor->HandleStepChanged(PageEditor::EDITION_PAGE);
    editor->HandleStepChanged(PageEditor::EDITION_PAGE);
    EXPECT_EQ(input->GetStack(Key::MoveRight)->size(), 1u);
    const int n = int(editor->Renderer()->Cases().size());
    ASSERT_EQ(n, 4);

    Press(Key::MoveLeft);
    EXPECT_EQ(FocusedPlace(), 0) << "no focus: the previous step goes to the first case";
    for (int i = 1; i < n + 2; ++i) {
        Press(i % 2 ? Key::MoveRight : Key::MoveDown);
        Settle();
        EXPECT_EQ(FocusedPlace(), std::min(i, n - 1));
        EXPECT_EQ(editor->CurrentCase(), Focused());
        EXPECT_EQ(editor->CurrentState(), EditorState::CASE);
        EXPECT_NEAR(OnScreen(Focused()).x(), QRectF(view->viewport()->rect()).center().x(), 1.0);
    }
    for (int i = n - 2; i >= -1; --i) {
        Press(Key::MoveUp);
        EXPECT_EQ(FocusedPlace(), std::max(i, 0));
    }
    Press(Key::Abort);
    Settle();
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_EQ(editor->CurrentState(), EditorState::PAGE);
    EXPECT_FLOAT_EQ(PageEditor::PageRenderZoom(), 1.f);
    Press(Key::MoveRight);
    EXPECT_EQ(FocusedPlace(), 1) << "no focus: the next step goes to the second case";

    editor->HandleStepChanged(PageEditor::EDITION_PROJECT);
    EXPECT_TRUE(input->GetStack(Key::MoveRight)->empty());
}

// Page steps follow the open page's place in the list, not its stored number, wrap both ways
// and save the page they leave.
TEST_F(EditorNavigationTest, PageStepsWrapAndSaveThePageLeft)
{
    auto project = OpenPages(3);
    ASSERT_TRUE(project);
    auto& pages = *project->pages;
    for (auto& p : pages)
        p->pageNumber = 7; // stale numbers
    const QString pageFile = projects->ActiveProjectPath() + QStringLiteral("/Pages/") +
                             pages[0]->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
    QFile::remove(pageFile);
    editor->Renderer()->Cases().front()->SetColor(Qt::green);

    editor->Navigate(Action::PREVIOUS_PAGE);
    EXPECT_EQ(editor->CurrentPage(), pages[2]);
    EXPECT_TRUE(QFile::exists(pageFile)) << "the page left was saved";
    EXPECT_EQ(pages[0]->frames->front()->backgroundColor->GetColor(), QColor(Qt::green));
    EXPECT_FALSE(editor->WasEdited());
    editor->Navigate(Action::NEXT_PAGE);
    EXPECT_EQ(editor->CurrentPage(), pages[0]);
    editor->Navigate(Action::NEXT_PAGE);
    editor->Navigate(Action::NEXT_PAGE);
    EXPECT_EQ(editor->CurrentPage(), pages[2]);
    editor->Navigate(Action::NEXT_PAGE);
    EXPECT_EQ(editor->CurrentPage(), pages[0]);
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char(',')).toStdString();

    editor->Navigate(Action::NEXT_CASE);
    EXPECT_EQ(editor->CurrentState(), EditorState::CASE);
    editor->Navigate(Action::PAGE_VIEW);
    EXPECT_EQ(editor->CurrentState(), EditorState::PAGE);
    EXPECT_EQ(Focused(), nullptr);
    editor->Navigate(Action::HOME_PAGE);
    EXPECT_EQ(editor->CurrentState(), EditorState::HOME);
    EXPECT_EQ(steps.back(), PageEditor::EDITION_PROJECT);
}

// A save the disk refuses is told as a failure, never as saved; leaving the page still works
// and the page stays in the project.
TEST_F(EditorNavigationTest, AFailedSaveIsToldAsAFailure)
{
    auto project = OpenPages(2);
    ASSERT_TRUE(project);
    ASSERT_TRUE(editor->SaveAndTell());
    EXPECT_EQ(told, QStringList{PageEditor::Text(QStringLiteral("TO_saved"))});
    told.clear();

    const QString folder = projects->ActiveProjectPath() + QStringLiteral("/Pages");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Result r = editor->SaveAndTell();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.key, QStringLiteral("TO_save_failed"));
    EXPECT_EQ(told, QStringList{QStringLiteral("!") + PageEditor::Text(QStringLiteral("TO_save_failed"))});
    told.clear();
    editor->Navigate(Action::NEXT_PAGE);
    EXPECT_EQ(editor->CurrentPage(), (*project->pages)[1]);
    EXPECT_EQ(told, QStringList{QStringLiteral("!") + PageEditor::Text(QStringLiteral("TO_save_failed"))});
    EXPECT_EQ(project->pages->size(), 2u);
}

// A save-first button writes the page and the project, then does what it is wired to.
TEST_F(EditorNavigationTest, ASaveCheckerSavesBeforeItsAction)
{
    auto project = OpenPages(1);
    ASSERT_TRUE(project);
    const QString pageFile = projects->ActiveProjectPath() + QStringLiteral("/Pages/") +
                             (*project->pages)[0]->id.toString(QUuid::WithoutBraces) + QStringLiteral(".vexo");
    QFile::remove(pageFile);
    editor->Renderer()->Cases().front()->SetColor(Qt::blue);
    Utilities::SaveChecker button;
    bool savedFirst = false;
    button.action = [&] { savedFirst = QFile::exists(pageFile); };
    button.click();
    EXPECT_TRUE(savedFirst);
    EXPECT_EQ((*project->pages)[0]->frames->front()->backgroundColor->GetColor(), QColor(Qt::blue));
    EXPECT_FALSE(editor->WasEdited());
}

// While the hint shows the arrow keys reach no handler; once hidden they step the cases again,
// also after it was shown twice in a row. Handle mode hides it.
TEST_F(EditorNavigationTest, TheEmptyPageHintSwallowsTheArrows)
{
    Utilities::EmptyState::EmptyEditorState hint;
    editor->SetEmptyState(&hint);
    ASSERT_TRUE(OpenPages(1));
    EXPECT_TRUE(hint.Shown()) << "a project with no picture offers the hint once";
    editor->HandleStepChanged(PageEditor::EDITION_PAGE);
    hint.Hide();
    hint.Show();
    hint.Show();
    for (Key k : {Key::MoveRight, Key::MoveDown, Key::MoveLeft, Key::MoveUp})
        Press(k);
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(Utilities::CaseSelector::SelectionEnable) << "no tap selection under the hint";
    hint.Hide();
    EXPECT_TRUE(Utilities::CaseSelector::SelectionEnable);
    Press(Key::MoveRight);
    EXPECT_EQ(FocusedPlace(), 1);

    hint.Show();
    editor->EnableHandle(true);
    EXPECT_FALSE(hint.Shown());
    editor->EnableHandle(false);
    editor->HandleEmptyState();
    EXPECT_FALSE(hint.Shown()) << "offered once since the project opened";
}

// A reload under a case zoom (undo) gives the whole page back at once.
TEST_F(EditorNavigationTest, UndoUnderACaseZoomShowsTheWholePage)
{
    ASSERT_TRUE(OpenPages(1));
    editor->Renderer()->Cases().front()->SplitH();
    editor->NextCase();
    Settle();
    ASSERT_GT(PageEditor::PageRenderZoom(), 1.f);
    Utilities::ActionStack::Undo();
    EXPECT_FLOAT_EQ(PageEditor::PageRenderZoom(), 1.f);
    EXPECT_FALSE(view->CaseFraming());
    EXPECT_EQ(editor->CurrentState(), EditorState::PAGE);
    EXPECT_EQ(Focused(), nullptr);
}

} // namespace
} // namespace VEXO::Testing
