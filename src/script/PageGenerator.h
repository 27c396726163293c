#pragma once

#include "core/Event.h"
#include "core/Result.h"
#include "core/records/PageData.h"
#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"
#include "layout/editor/EditorSettings.h"

#include <QVector2D>

#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Scripting {

// Turns the project's format and its storyboard script into pages: the page size of the
// format, the split of the first case into panels, one empty panel record per panel. The
// script is only read. The page editor also takes its blank pages and the size of the endless
// page's new rows from here.
//
// Whatever a project record holds, a generated page has a positive size whose sides keep a
// ratio within 1:20..20:1, no split node with a single child, and no case narrower than the
// graph's smallest case (a script page with more panels than fit gets as many as fit).
class PageGenerator {
public:
    using Format = Serialization::ProjectData::Format;
    using PageData = Serialization::PageData;
    using ProjectData = Serialization::ProjectData;
    using ScriptData = Serialization::Script::ScriptData;
    using PageScript = Serialization::Script::PageScript;
    using Pages = std::vector<std::shared_ptr<PageData>>;
    using Action = std::function<void()>;

    static constexpr float MinRatio = 1.f / 20.f;
    static constexpr float MaxRatio = 20.f;
    // The panel size the panel-size dialog gives before its slider moves; an endless project
    // whose record holds no panel size gets it.
    static constexpr int DefaultCaseSize = 666;

    // What the generator asks of the scene; each is optional.
    struct Hooks {
        // Renders the thumbnails of the pages, then calls done once every file is written.
        std::function<void(const Pages& pages, Action done)> exportThumbnails;
        // Shows the loading overlay and runs the work behind it, or hides it.
        std::function<void(bool show, Action work)> loadingOverlay;
        std::function<void()> refreshEditor;
        std::function<void(std::shared_ptr<PageData> page)> selectPage;
        // Shows the pre-cut dialog; the scene delays it as it sees fit.
        std::function<void()> preCutModal;
    };

    PageGenerator() = default;
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    // Lead the flow onwards after a generation (set by the scene).
    Event<> callback;
    Event<> alternativeCallback;

    // The editor defaults new pages copy; the scene sets the page editor's.
    static void SetDefaults(const Editor::EditorSettings& settings);
    static const Editor::EditorSettings& Defaults();

    // Page size of a format (x = width, y = height) for the active project, or for `project`.
    static QVector2D GetDefaultSizeFromFormat(Format format);
    static QVector2D GetDefaultSizeFromFormat(Format format, const ProjectData& project,
                                              const Editor::EditorSettings& settings);
    // A new page record of that size with the editor defaults, a new id, no panels, a new
    // empty graph and page number 0.
    static std::shared_ptr<PageData> GetPageData(QVector2D size, const Editor::EditorSettings& settings);
    // One page for the format; `ps` may be null (a blank page of one case, or the fixed split
    // of the short formats).
    static std::shared_ptr<PageData> GeneratePage(Format format, const PageScript* ps, int nb);
    static std::shared_ptr<PageData> GeneratePage(Format format, const PageScript* ps, int nb,
                                                  const ProjectData& project, const Editor::EditorSettings& settings);
    // The pages of a project: one per script page for the strip and waffle formats, one
    // holding every script panel for the endless format, one for the others.
    static Pages GeneratePages(const ProjectData& project, const ScriptData* script,
                               const Editor::EditorSettings& settings);
    Pages GeneratePages() const;

    // Replaces the active project's pages with generated ones behind the loading overlay, then
    // renders their thumbnails; DoneGeneratingThumbnail follows once they are written.
    void OnClick();
    // Saves the project and leads the flow on; answers the save's outcome.
    Result DoneGeneratingThumbnail();
    void DisplayPreCutModal();

private:
    Hooks hooks_;
};

} // namespace VEXO::Scripting
