/*
 * Computes a page size from the project's format, splits one full-size case into the panels wanted
 * and gives each resulting leaf a frame record. GeneratePages decides how many pages there are and
 * which script each one follows; GeneratePage builds one of them. The overloads without a project
 * argument look up the active project and the stored defaults, then forward to the others. OnClick
 * stores the generated pages in the project before thumbnails are made, and
 * DoneGeneratingThumbnail saves and picks the callback that leads on.
 */
#include "script/PageGenerator.h"

#include "core/Log.h"
#include "core/ProjectManager.h"
#include "layout/graph/PageGraph.h"

#include <algorithm>
#include <cmath>

namespace VEXO::Scripting {

using Editor::EditorSettings;
using Editor::Graph::CaseNode;
using Editor::Graph::PageGraph;
using Editor::Graph::SplitNode;
using HandleType = Editor::Disposition::Handle::HandleType;
using Navigation::ProjectManager;

namespace {
// No side of a generated page is longer than a decoded picture may be.
constexpr float kMaxSide = 16384;

// Built on first use, so it holds the settings' own defaults until SetDefaults replaces them.
EditorSettings& StoredDefaults()
{
    static EditorSettings settings;
    return settings;
}

// NaN, infinity and values below 1 give the fallback; larger values are capped at kMaxSide.
float Positive(float v, float fallback)
{
    return std::isfinite(v) && v >= 1 ? std::min(v, kMaxSide) : fallback;
}

// Brings a size back to what a page can be: both sides at least the smallest case and at most
// kMaxSide, and a ratio within 1:20..20:1, reached by lengthening the short side.
QVector2D Sane(QVector2D size)
{
    float w = std::max(Positive(size.x(), 1), PageGraph::MinCaseSize);
    float h = std::max(Positive(size.y(), 1), PageGraph::MinCaseSize);
    // The ratio is mended after the sides are limited. A width of 16384 needs a height of at least
    // 16384 / 20 = 819.2, so lengthening the short side cannot push it past kMaxSide.
    if (w > PageGenerator::MaxRatio * h)
        h = w / PageGenerator::MaxRatio;
    else if (h > PageGenerator::MaxRatio * w)
        w = h / PageGenerator::MaxRatio;
    return QVector2D(w, h);
}

// The largest count up to `n` that splits `leaf` in that direction without a case smaller than
// the graph allows; 1 means no split.
int Fitting(const CaseNode* leaf, int n, HandleType direction)
{
    // Counts down until the leaf accepts the split. A count of 1 is not tested, as it needs no
    // split.
    while (n > 1 && !leaf->CanSplit(n, direction))
        --n;
    return n;
}

// Splits and appends the new leaves; a count below 2 makes no split node.
void Split(CaseNode* leaf, int n, HandleType direction, std::vector<CaseNode*>& list)
{
    const int fitting = Fitting(leaf, n, direction);
    if (fitting < n)
        Log::Info(QStringLiteral("Page generator: %1 panels do not fit in a case, %2 do.").arg(n).arg(fitting));
    if (fitting < 2)
        return;
    // The leaf that was split stays in the caller's list as one of the panels; the leaves returned
    // here join it at the end.
    const std::vector<CaseNode*> made = direction == HandleType::HORIZONTAL ? leaf->SplitH(fitting) : leaf->SplitV(fitting);
    list.insert(list.end(), made.begin(), made.end());
}

// A null script, a missing panel list and an empty one all count as one panel, so callers can
// divide by numbers derived from this.
int FrameCount(const PageGenerator::PageScript* ps)
{
    const int n = ps && ps->frameScripts ? static_cast<int>(ps->frameScripts->size()) : 0;
    return std::max(1, n);
}
} // namespace

void PageGenerator::SetDefaults(const EditorSettings& settings)
{
    StoredDefaults() = settings;
}

const EditorSettings& PageGenerator::Defaults()
{
    return StoredDefaults();
}

QVector2D PageGenerator::GetDefaultSizeFromFormat(Format format)
{
    ProjectManager* pm = ProjectManager::Instance();
    // Without an open project, a default-constructed record supplies the orientation, case size
    // and ratio.
    const auto project = pm ? pm->ActiveProject() : nullptr;
    return GetDefaultSizeFromFormat(format, project ? *project : ProjectData(), Defaults());
}

QVector2D PageGenerator::GetDefaultSizeFromFormat(Format format, const ProjectData& project,
                                                  const EditorSettings& settings)
{
    // Supplies the width or height when the given settings hold one below 1.
    const EditorSettings fallback;
    // Integer arithmetic where the layout asks for it (H / 2, H / 3).
    const int W = settings.width >= 1 ? settings.width : fallback.width;
    const int H = settings.height >= 1 ? settings.height : fallback.height;
    const bool vertical = project.isOrientationVertical;
    const float caseSize = project.caseSize >= 1 ? static_cast<float>(project.caseSize) : float(DefaultCaseSize);
    QVector2D size;
    switch (format) {
    case Format::MEME:
        size = QVector2D(0.75f * W, 0.75f * W);
        break;
    case Format::COMIC_STRIP:
        // Divided as a float, unlike the strip below: a height of 1000 gives 333.33 here and 333
        // there.
        size = QVector2D(float(H), H / 3.f);
        break;
    case Format::YON_KOMA:
        size = QVector2D(float(H / 2), float(H));
        break;
    case Format::INFINITE_SCROLLER:
        // This is the size of one panel, not of the whole strip. The case size is the side across
        // the scrolling direction, and the settings' width is the panel's length along it.
        size = vertical ? QVector2D(caseSize, float(W)) : QVector2D(float(W), caseSize);
        break;
    case Format::BD_STRIP:
        size = vertical ? QVector2D(float(H / 3), float(H)) : QVector2D(float(H), float(H / 3));
        break;
    case Format::WAFFLE:
        size = vertical ? QVector2D(float(W), float(H)) : QVector2D(float(H), float(W));
        break;
    case Format::PORTRAIT_STRIP:
        size = QVector2D(1.6875f * H, float(H));
        break;
    case Format::FREE: {
        // A ratio that is no number, or beyond 1:20..20:1, is brought back inside.
        float r = project.caseRatio;
        if (!std::isfinite(r) || r <= 0)
            r = 1;
        r = std::clamp(r, MinRatio, MaxRatio);
        // The ratio is height over width and H is the longer side: with H = 1000, a ratio of 2
        // gives 500 x 1000 and a ratio of 0.5 gives 1000 x 500.
        size = r > 1 ? QVector2D(H / r, float(H)) : QVector2D(float(H), r * H);
        break;
    }
    case Format::PORTRAIT:
        size = QVector2D(0.5625f * H, float(H));
        break;
    default:
        size = QVector2D(float(W), float(H));
        break;
    }
    return Sane(size);
}

std::shared_ptr<PageGenerator::PageData> PageGenerator::GetPageData(QVector2D size, const EditorSettings& settings)
{
    auto page = std::make_shared<PageData>();
    page->id = QUuid::createUuid();
    // The list is set although empty, because GeneratePage appends to it without testing for its
    // presence.
    page->frames = std::vector<std::shared_ptr<Serialization::FrameData>>{};
    page->gutterWidth = settings.gutterWidth;
    page->marginLeft = settings.marginLeft;
    page->marginRight = settings.marginRight;
    page->marginTop = settings.marginTop;
    page->marginBottom = settings.marginBottom;
    page->pageColor = std::make_shared<Serialization::ColorData>(settings.pageColor);
    page->width = size.x();
    page->height = size.y();
    page->graph = std::make_shared<PageGraph>();
    page->pageNumber = 0;
    return page;
}

std::shared_ptr<PageGenerator::PageData> PageGenerator::GeneratePage(Format format, const PageScript* ps, int nb)
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    return GeneratePage(format, ps, nb, project ? *project : ProjectData(), Defaults());
}

std::shared_ptr<PageGenerator::PageData> PageGenerator::GeneratePage(Format format, const PageScript* ps, int nb,
                                                                     const ProjectData& project,
                                                                     const EditorSettings& settings)
{
    // The same size goes to the page record and to the first case, so the graph starts out
    // covering the whole page.
    const QVector2D size = GetDefaultSizeFromFormat(format, project, settings);
    auto page = GetPageData(size, settings);
    page->pageNumber = nb;
    PageGraph& graph = *page->graph;
    CaseNode* first = graph.CreateFullSizeCase(size);
    // Init has to come before the switch: the endless format reads graph.root there.
    graph.Init(first);
    std::vector<CaseNode*> list{first};
    const int n = FrameCount(ps);

    switch (format) {
    case Format::COMIC_STRIP:
    case Format::PORTRAIT_STRIP:
        // These formats have a fixed number of panels, whatever the script holds; fewer are made
        // only when they do not fit.
        Split(first, 3, HandleType::HORIZONTAL, list);
        break;
    case Format::YON_KOMA:
        Split(first, 4, HandleType::VERTICAL, list);
        break;
    case Format::BD_STRIP:
        // Without a script the page stays a single case.
        if (ps)
            Split(first, n, project.isOrientationVertical ? HandleType::VERTICAL : HandleType::HORIZONTAL, list);
        break;
    case Format::WAFFLE:
        if (ps) {
            // Rows are the rounded-up square root of the panel count. For 7 panels that is 3 rows;
            // 7 / 3 leaves a base of 2 and a remainder of 1, so the rows get 3, 2 and 2 panels.
            const int rows = static_cast<int>(std::ceil(std::sqrt(double(n))));
            Split(first, rows, HandleType::VERTICAL, list);
            // Rows that did not fit take no panels; the ones made share them out as asked.
            const std::vector<CaseNode*> rowLeaves(list.begin(), list.end());
            const int made = static_cast<int>(rowLeaves.size());
            for (int i = 0; i < made; ++i) {
                // Divides by the rows wanted, not by those made: if only 2 of the 3 rows fit for 7
                // panels, they still get 3 and 2.
                const int b = n / rows;
                const int count = i < n % rows ? b + 1 : b;
                Split(rowLeaves[std::size_t(i)], count, HandleType::HORIZONTAL, list);
            }
        }
        break;
    case Format::INFINITE_SCROLLER: {
        // The strip grows along its root's direction, which it keeps for good: downwards for a
        // vertical project, to the right otherwise.
        const HandleType along = project.isOrientationVertical ? HandleType::VERTICAL : HandleType::HORIZONTAL;
        // The cast relies on the root being a split node once Init has run. Its direction is set
        // before InsertNew is called, so that the new cases are added along it.
        auto* root = static_cast<SplitNode*>(graph.root);
        root->orientation = along;
        root->splitType = along;
        first->orientation = along;
        if (ps && n > 1) {
            // Only the page record grows; size stays that of one panel. Three panels of 666 x 1000
            // in a vertical project give a page of 666 x 3000.
            if (along == HandleType::VERTICAL)
                page->height = size.y() * n;
            else
                page->width = size.x() * n;
            for (int i = 1; i < n; ++i)
                if (CaseNode* leaf = graph.InsertNew(size))
                    list.push_back(leaf);
        }
        break;
    }
    default:
        break;
    }

    // The case id ties each panel record to its leaf, and the records keep the order of the list.
    for (CaseNode* leaf : list) {
        auto frame = std::make_shared<Serialization::FrameData>();
        frame->nodeId = leaf->caseId;
        page->frames->push_back(frame);
    }
    return page;
}

PageGenerator::Pages PageGenerator::GeneratePages(const ProjectData& project, const ScriptData* script,
                                                  const EditorSettings& settings)
{
    Pages pages;
    const auto format = project.format;
    // A missing script, a missing storyboard and an empty one are treated alike.
    const bool hasPages = script && script->storyboard && !script->storyboard->empty();
    switch (format) {
    case Format::NONE:
        // A project walked past its format step still gets a page of the default size to
        // open; with none, the editor would close it as unreadable.
        Log::Warning(QStringLiteral("Should not have a project mark as format 'none' when generating pages."));
        pages.push_back(GeneratePage(format, nullptr, 1, project, settings));
        return pages;
    case Format::BD_STRIP:
    case Format::WAFFLE:
        if (hasPages)
            for (const auto& ps : *script->storyboard)
                if (ps)
                    pages.push_back(GeneratePage(format, ps.get(), ps->number, project, settings));
        // A script without pages still gives the project a page to open: an empty project
        // would be closed by the editor as unreadable.
        if (pages.empty())
            pages.push_back(GeneratePage(format, nullptr, 1, project, settings));
        return pages;
    case Format::INFINITE_SCROLLER: {
        // A temporary script that gathers the panels of all script pages, so pages of 5 and 3
        // panels give one strip of 8. It can live on the stack because GeneratePage reads it only
        // during the call.
        PageScript combined;
        combined.number = 1;
        combined.frameScripts = std::vector<std::shared_ptr<Serialization::Script::FrameScript>>{};
        if (hasPages)
            for (const auto& ps : *script->storyboard)
                if (ps && ps->frameScripts)
                    for (const auto& fs : *ps->frameScripts)
                        combined.frameScripts->push_back(fs);
        pages.push_back(GeneratePage(format, &combined, 1, project, settings));
        return pages;
    }
    case Format::MEME:
    case Format::COMIC_STRIP:
    case Format::YON_KOMA:
    case Format::PORTRAIT_STRIP:
    case Format::FREE:
    case Format::PORTRAIT:
        // No script is passed, as the panel count of these formats does not depend on one.
        pages.push_back(GeneratePage(format, nullptr, 1, project, settings));
        return pages;
    default:
        // A format value not listed above gives no pages.
        return pages;
    }
}

PageGenerator::Pages PageGenerator::GeneratePages() const
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project)
        return {};
    const auto script = pm->ActiveScript();
    return GeneratePages(*project, script.get(), Defaults());
}

void PageGenerator::OnClick()
{
    ProjectManager* pm = ProjectManager::Instance();
    if (!pm || !pm->ActiveProject())
        return;
    // The overlay may run this later, so the project is looked up again inside. The lambda holds a
    // bare pointer to the generator, which must still exist when the work and the thumbnail
    // callback run.
    auto work = [this] {
        ProjectManager* pm = ProjectManager::Instance();
        const auto project = pm ? pm->ActiveProject() : nullptr;
        if (!project)
            return;
        Pages pages = GeneratePages();
        // Stored before the thumbnails are made, because DoneGeneratingThumbnail reads the pages
        // back from the project.
        project->pages = pages;
        if (hooks_.exportThumbnails)
            hooks_.exportThumbnails(pages, [this] { DoneGeneratingThumbnail(); });
        else
            DoneGeneratingThumbnail();
    };
    if (hooks_.loadingOverlay)
        hooks_.loadingOverlay(true, work);
    else
        work();
}

Result PageGenerator::DoneGeneratingThumbnail()
{
    // Hidden before anything can return early, so the overlay also goes when no project is open.
    if (hooks_.loadingOverlay)
        hooks_.loadingOverlay(false, nullptr);
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    if (!project)
        return Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no open project"));
    // A failed save is logged and returned at the end, but it does not stop the flow: the editor
    // is still refreshed and a callback still raised.
    Result saved = pm->SaveActiveProject();
    if (!saved)
        Log::Error(QStringLiteral("Page generator: the project could not be saved: %1").arg(saved.detail));
    if (hooks_.refreshEditor)
        hooks_.refreshEditor();
    const std::size_t count = project->pages ? project->pages->size() : 0;
    // Short and endless projects take the alternative callback whatever their page count. Of the
    // others, no page or several lead to the main callback, and exactly one is selected before the
    // alternative callback is raised.
    if (pm->IsShortProject() || project->format == Format::INFINITE_SCROLLER) {
        alternativeCallback.Raise();
    } else if (count != 1) {
        callback.Raise();
    } else {
        if (hooks_.selectPage)
            hooks_.selectPage(project->pages->front());
        alternativeCallback.Raise();
        if (project->projectType == ProjectData::ProjectType::EXPLORE)
            DisplayPreCutModal();
    }
    return saved;
}

void PageGenerator::DisplayPreCutModal()
{
    if (hooks_.preCutModal)
        hooks_.preCutModal();
}

} // namespace VEXO::Scripting
