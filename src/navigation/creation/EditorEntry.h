#pragma once

#include "core/Result.h"

#include <functional>

namespace VEXO::Navigation {

class ProjectManager;

// The way from the last creation step into the page editor: the open project gets its pages
// (the page generator's work; until it lands, the page the editor makes), is saved, and the
// editor opens it. Navigation does not see the page editor, so the scene plugs it in here.
class EditorEntry {
public:
    struct Hooks {
        // Gives the open project its pages when it has none and saves the project.
        std::function<Result()> generatePages;
        // Lets the page editor open the project's pages (its style, the first page).
        std::function<void()> refreshEditor;
        // Opens the one page of the project in the editor.
        std::function<void()> selectFirstPage;
        // Cuts the page being edited into `nbCase` panels.
        std::function<void(int nbCase)> preCutPage;
    };

    struct Outcome {
        Result result;
        // A one-page explore project offers the pre-cut dialog once the page is open.
        bool showPreCut = false;
    };

    static void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    static const Hooks& GetHooks() { return hooks_; }

    // Leads the open project into the editor. A failure (nothing to open, a save that did not
    // go through) leaves the flow where it is; the caller tells the user.
    static Outcome Enter();
    // The pre-cut chosen in the dialog; nothing without an editor.
    static void PreCutPage(int nbCase);

private:
    static Result Remember(ProjectManager& pm);

    static inline Hooks hooks_;
};

} // namespace VEXO::Navigation
