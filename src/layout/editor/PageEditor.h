#pragma once

#include "core/Event.h"
#include "core/Result.h"
#include "core/TaskScope.h"
#include "core/records/PageData.h"
#include "core/records/ProjectData.h"
#include "layout/editor/EditorSettings.h"
#include "layout/editor/PageNavigationButton.h"
#include "ui/KeyHandler.h"

#include <QPointer>
#include <QSizeF>
#include <QVector2D>
#include <QVector3D>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Editor {
class ItemWrapperFactory;
}
namespace VEXO::Utilities::EmptyState {
class EmptyEditorState;
}
namespace VEXO::Editor::Graph {
class CaseNode;
class PageGraph;
} // namespace VEXO::Editor::Graph

namespace VEXO::Editor::Disposition {

class CaseFactory;
class EditorView;
class PageRenderer;
class WCase;

// The controller of the page editor: chooses the editor style when a project opens, loads its
// pages and opens the first one (single-page and endless styles) or leaves the choice to the
// page list, keeps the editor state, and carries the page operations (new page, pre-cut,
// endless rows, handle mode). The screen is an EditorView showing the renderer's scene.
class PageEditor {
public:
    enum class EditorStyle { SINGLE_PAGE = 0, MULTI_PAGE = 1, INFINITE_PAGE = 2 };
    enum class EditorState { HOME = 0, PAGE = 1, CASE = 2 };

    using Action = std::function<void()>;
    using PageData = Serialization::PageData;
    using ProjectData = Serialization::ProjectData;
    using Format = ProjectData::Format;
    using PageNavigationAction = Global::PageNavigationButton::PageNavigationAction;

    // The editor zoom's bounds and step.
    static constexpr float MinZoom = 0.5f;
    static constexpr float MaxZoom = 4.f;
    static constexpr float ZoomStep = 0.25f;

    // The two editing steps of the project flow.
    static constexpr int EDITION_PROJECT = 10;
    static constexpr int EDITION_PAGE = 11;

    static inline Event<EditorState> OnNewEditorState;
    static inline Event<EditorStyle> OnEditorStyleChanged;

    // What the editor asks of subsystems that plug in from outside; each is optional.
    struct Hooks {
        // Shows an alert with texts already localized (default: the modal system's alert).
        std::function<void(const QString& title, const QString& text, const QString& button)> alert;
        // Moves the project flow to a step (default: the step machine).
        std::function<void(int step)> goToStep;
        // A new page for the format (the page generator); without it a page of one case.
        std::function<std::shared_ptr<PageData>(Format format)> generatePage;
        // The default case size of a format (the endless page's new rows).
        std::function<QVector2D(Format format)> defaultCaseSize;
        // Renders a page's thumbnail, then calls done.
        std::function<void(std::shared_ptr<PageData> page, Action done)> renderThumbnail;
        // The page lists and the preview refresh.
        std::function<void()> refreshLists;
        // Tells the user a short text already localized (default: a toast; alert style when
        // `alert`).
        std::function<void(const QString& text, bool alert)> toast;
    };

    explicit PageEditor(EditorSettings settings = {});
    ~PageEditor();
    PageEditor(const PageEditor&) = delete;
    PageEditor& operator=(const PageEditor&) = delete;

    // The single instance; a second editor does not install itself.
    static PageEditor* Instance() { return instance; }

    // Subscribes to the divider redraws and to opened projects, and plugs the editor into the
    // undo ring (its reload is the renderer's Hydrate keeping the bound record).
    void Start();
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    Hooks& GetHooks() { return hooks_; }
    void SetView(EditorView* view);
    EditorView* View() const;
    // The hint laid over an empty page (the screen makes it).
    void SetEmptyState(Utilities::EmptyState::EmptyEditorState* hint);
    Utilities::EmptyState::EmptyEditorState* EmptyState() const;

    const EditorSettings& DefaultSettings() const { return defaultSettings; }
    // The renderer in use, made on first use.
    PageRenderer* Renderer();
    PageRenderer* GetPageRenderer();
    EditorStyle CurrentStyle() const { return currentStyle; }
    void SetCurrentStyle(EditorStyle style);
    EditorState CurrentState() const { return currentState; }
    std::shared_ptr<PageData> CurrentPage() const { return currentPage; }
    WCase* CurrentCase() const;
    bool isToggle() const { return toggle; }
    bool WasEdited() const { return wasEdited; }

    // Opening.
    void HandleProjectChanged(const ProjectData& project);
    void RefreshEditorStatus();
    void SelectPage(std::shared_ptr<PageData> p);
    void RefreshList();
    void HandleEmptyState();

    // Page operations.
    void CreatePage();
    void PreCutPage(int nbFrames);
    void NewCase();
    Graph::CaseNode* InsertNew(Graph::PageGraph& graph);
    // The first case of a new page; a zero size means the page size.
    Graph::CaseNode* CreateFullSizeCase(Graph::PageGraph& graph, QVector2D size, QVector3D offset = {});
    // A page of one full-size case with the editor's defaults. An infinite-scroll page is a
    // strip growing downwards (vertical) or to the right.
    std::shared_ptr<PageData> NewPage(Format format, bool vertical = true);
    WCase* AddCase(Graph::CaseNode* node);
    void AddCase(WCase* wCase);
    // Views for new leaves, made from the last leaf to the first and answered in that order.
    std::vector<WCase*> AddCases(const std::vector<Graph::CaseNode*>& res);
    void RemoveCase(WCase* wCase);

    // Handle mode.
    void EnableHandle(bool b);
    void ToggleHandles();
    void RedrawHandles();

    void HandleRedraw();
    void NotifyChanged() { wasEdited = true; }
    void MarkEdited() { wasEdited = true; }

    // Zooms onto a case view (the state CASE), or back to the whole page with null.
    void SelectCase(WCase* c);
    // Steps the focus through the open page's cases in left-to-right order, stopping at the ends.
    void NextCase();
    void PreviousCase();
    // Focuses a case view as a tap does (the previous focus is deselected, the view selected)
    // and zooms onto it.
    void FocusCase(WCase* c);
    // The focused case view, while it is still on the page.
    WCase* FocusedCase() const;
    void Navigate(PageNavigationAction action);
    // The open page's place in the project's page list; -1 when it holds none.
    int OpenPagePlace() const;
    // Writes the open page back into its record, renders its thumbnail and saves the whole
    // project; the status says whether everything reached the disk.
    Result Save();
    // Save() told to the user: "TO_saved" or the failure's key ("TO_save_failed").
    Result SaveAndTell();
    // Saves first (a failure is told), then runs the task: leaving a page through the editor's
    // own navigation never asks and never loses the page.
    void SaveChangeBefore(Action task);
    // The pages an export takes: the live open page alone while one is edited, else all.
    std::vector<std::shared_ptr<PageData>> GetAllPages();
    // Case navigation keys while a page is edited.
    void HandleStepChanged(int step);
    bool NavigationKeysPushed() const { return navigationKeys_[0].Held(); }

    // Page settings: the renderer's, or the defaults while none exists.
    int GutterWidth() const;
    int MarginLeft() const;
    int MarginRight() const;
    int MarginTop() const;
    int MarginBottom() const;
    float Width() const;
    float Height() const;
    void SetGutterWidth(int w);

    // The editor zoom is the view's transform; the case zoom is the page item's scale.
    void UpdateZoomStatus(float z);
    void ZoomIn();
    void ZoomOut();
    static float GetDefaultZoomStatus() { return 1.f; }
    static float Zoom();
    static float PageRenderZoom();
    // Normalised vertical scroll (1 at the top), as the case zoom remembers it.
    float GetCurrentScroll() const;
    void ScrollTo(float target);
    QSizeF GetViewportSize() const;
    float ScrollStatus() const { return scrollStatus; }
    // The zoom onto a case or back is under way.
    bool Transitioning() const { return transitions_.RunningCount() > 0; }

    // An alert from text keys; the button text is upper-cased when asked.
    void Alert(const QString& titleKey, const QString& textKey, const QString& buttonKey, bool upperButton);
    // The same from texts already looked up.
    void ShowAlert(const QString& title, const QString& text, const QString& button);
    static QString Text(const QString& key);

private:
    void StepCase(bool forward);
    void ConnectUndoRing();
    void GoToStep(int step);
    void ReloadSnapshot(std::shared_ptr<PageData> snapshot);
    void ApplyProjectKind();
    void SetState(EditorState state);
    // Handle mode on or off: the bars, the selection dropped, tap selection off meanwhile.
    void SetHandleMode(bool b);
    void HideEmptyState();
    // A page just opened has the focus; on the phone layout its first panel.
    void FocusOpenedPage();
    // Back to the page at scale 1 at once (a page rebuilt under a case zoom).
    void ResetCaseFraming();
    void StartTransition(WCase* target);
    void Tell(const QString& key, bool alert);

    static inline PageEditor* instance = nullptr;

    EditorSettings defaultSettings;
    bool toggle = false;
    bool wasEdited = false;
    QPointer<WCase> currentCase;
    // Declared first of the two pools: pooled case views hand their items back to it.
    std::unique_ptr<ItemWrapperFactory> itemFactory;
    std::unique_ptr<CaseFactory> caseFactory;
    std::vector<std::unique_ptr<PageRenderer>> renderers;
    PageRenderer* pageRenderer = nullptr;
    std::shared_ptr<PageData> currentPage;
    float zoomStatus = 1;
    float scrollStatus = 1;
    bool alreadyShownEmptyState = false;
    EditorStyle currentStyle = EditorStyle::MULTI_PAGE;
    EditorState currentState = EditorState::HOME;
    Hooks hooks_;
    QPointer<EditorView> view_;
    Subscription redrawSubscription;
    Subscription projectSubscription;
    Subscription stepSubscription;
    QPointer<Utilities::EmptyState::EmptyEditorState> emptyState;
    QPointer<WCase> focusedCase_;
    // MoveRight, MoveDown, MoveLeft, MoveUp, Abort, Save while a page is edited.
    std::array<UI::KeyHandler, 5> navigationKeys_;
    // Last: the transitions go before the renderers they move.
    TaskScope transitions_;
};

} // namespace VEXO::Editor::Disposition
