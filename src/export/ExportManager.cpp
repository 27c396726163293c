/*
 * Draws copies of pages off screen and turns them into pictures. LoadPage fills the shared
 * renderer, Render paints one region of its scene, and Capture, CaptureFrame and ExportCaseByID
 * choose that region. ExportPage stamps and encodes each slice, then saves it to the gallery at
 * once or, for a thumbnail, queues a writer. Update, run on each frame after Start, works through
 * that queue and then runs the pending callback. Since the renderer, background and effect are
 * shared, each capture works on whatever was loaded and set last.
 */
#include "export/ExportManager.h"

#include "core/AtomicFile.h"
#include "core/FrameClock.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/NameValidator.h"
#include "core/PageFiles.h"
#include "core/ProjectManager.h"
#include "export/ThumbnailWriter.h"
#include "layout/editor/PageCopy.h"
#include "layout/editor/PageRenderer.h"
#include "layout/editor/WCase.h"
#include "platform/DataFolder.h"
#include "platform/Gallery.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace VEXO::Utilities::Export {

using Editor::Disposition::PageCopy;
using Editor::Disposition::PageRenderer;
using Editor::Disposition::WCase;
using Navigation::ProjectManager;
using Platform::Gallery;

namespace {
const QString kExportFailed = QStringLiteral("TO_export_failed");

QImage LoadWatermark(const QString& name)
{
    QImage image(Platform::DataFolder::PackagedDataPath() + QStringLiteral("/export/") + name);
    if (image.isNull())
        Log::Warning(QStringLiteral("Export: the watermark %1 could not be read").arg(name));
    // A failed load stays a null image through the conversion, and StampWatermark tests for that
    // before drawing.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString PageFileName(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces);
}
} // namespace

ExportManager::ExportManager() : renderer_(std::make_unique<PageRenderer>())
{
    if (!instance)
        instance = this;
    watermark = LoadWatermark(QStringLiteral("watermark-FR.png"));
    watermark_EN = LoadWatermark(QStringLiteral("watermark-EN.png"));
}

ExportManager::~ExportManager()
{
    // The subscription's lambda holds a bare this, so it goes first and no frame can reach Update
    // while the members are torn down. A callback still pending is dropped without being run.
    frame_.Reset();
    // Writers already started finish their file; the rest are dropped.
    works.clear();
    renderer_.reset();
    if (instance == this)
        instance = nullptr;
}

void ExportManager::Start()
{
    frame_ = FrameClock::Main().OnFrame.Subscribe([this](double) { Update(); });
}

float ExportManager::GetQualityFactor(Quality quality)
{
    switch (quality) {
    case Quality::THUMBNAIL:
        return 0.25f;
    case Quality::MEDIUM:
        return 2.0f;
    case Quality::HIGH:
        return 4.0f;
    }
    // Reached only by a value outside the enum, which is drawn at one pixel per page unit.
    return 1.0f;
}

int ExportManager::RoundPixels(double v)
{
    // Halves go to the even neighbour (162.5 gives 162), as the capture sizes are specified.
    return static_cast<int>(std::nearbyint(v));
}

QString ExportManager::ProjectPath() const
{
    ProjectManager* pm = ProjectManager::Instance();
    return pm ? pm->ActiveProjectPath() : QString();
}

QString ExportManager::ProjectName() const
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto project = pm ? pm->ActiveProject() : nullptr;
    return project ? project->name : QString();
}

QString ExportManager::GetTmpPath() const
{
    const QString project = ProjectPath();
    // One fixed file per project, so each shared picture overwrites the one before. The path is
    // empty without an open project, and ExportPage tests for that before writing.
    return project.isEmpty() ? QString() : project + QStringLiteral("/Exports/VEXO.png");
}

QString ExportManager::ThumbnailPath(const QString& projectPath, const QUuid& pageId)
{
    return PageFiles::ThumbnailPath(projectPath, pageId);
}

QString ExportManager::ThumbnailPath(const QUuid& pageId)
{
    ProjectManager* pm = ProjectManager::Instance();
    return ThumbnailPath(pm ? pm->ActiveProjectPath() : QString(), pageId);
}

QString ExportManager::MakeValidFileName(const QString& name)
{
    // The first alternative must stay first: it takes refused characters together with the dots
    // that end the name, so "a?.." becomes "a_". With the order swapped, "?" and ".." would each
    // give a "_". Elsewhere a run becomes one "_", and inner dots are kept.
    static const QRegularExpression pattern(QStringLiteral("([<>:\"/\\\\|?*\\x00-\\x1F]*\\.+$)|([<>:\"/\\\\|?*\\x00-\\x1F]+)"));
    QString result = name;
    return result.replace(pattern, QStringLiteral("_"));
}

QString ExportManager::ParseFileName(const QString& originalPath)
{
    QString result = originalPath;
    // Replaces character by character without joining runs, and dots go too, so "a:?b.png" becomes
    // "a__b_png".
    for (QChar c : QStringLiteral("?<>:\"\\/|*."))
        result.replace(c, QLatin1Char('_'));
    if (result.isEmpty() || std::all_of(result.begin(), result.end(), [](QChar c) { return c == QLatin1Char('_'); }))
        return QStringLiteral("BD-VEXO");
    return result;
}

Result ExportManager::EncodePng(const QImage& image, QByteArray& bytes)
{
    bytes.clear();
    // The buffer writes straight into the caller's array, so after a failure bytes may hold part
    // of a picture; use it only when the result is Ok.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt's PNG writer takes the zlib level through its quality: (100 - q) * 9 / 91, so 33
    // gives level 6.
    static_assert((100 - 33) * 9 / 91 == PngLevel);
    writer.setQuality(33);
    if (!writer.write(image))
        return Result::Fail(kExportFailed, QStringLiteral("PNG encoding failed: ") + writer.errorString());
    return Result::Ok();
}

QImage ExportManager::Render(const QRectF& source, QSize target)
{
    QImage image(target, QImage::Format_RGB32);
    // Qt gives a null image when the pixels cannot be allocated. Callers have to test for it, as
    // Capture does.
    if (image.isNull())
        return image;
    // New image memory is not initialized, and the source may reach beyond the page, so the
    // background is painted first.
    image.fill(background_);
    QPainter painter(&image);
    // The editor's view draws with the same hints, so both show the same pixels.
    painter.setRenderHint(QPainter::Antialiasing);
    // The target size was rounded to whole pixels and its proportions can differ slightly from the
    // source; ignoring the aspect ratio fills it edge to edge, with no background strip.
    renderer_->Scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(target)), source, Qt::IgnoreAspectRatio);
    // Painting must end before the effect gets the image, since the effect may change its pixels
    // directly.
    painter.end();
    if (effect_)
        effect_(image);
    return image;
}

Result ExportManager::LoadPage(const PageData& page)
{
    // Never the caller's record: the rig lays out and draws a copy, so the page being edited
    // keeps its corners and an edit made later cannot change a picture taken before it.
    std::shared_ptr<PageData> copy;
    if (Result r = PageCopy::Copy(page, copy); !r)
        return Result::Fail(kExportFailed, QStringLiteral("the page could not be copied: ") + r.detail);
    // Passed on at each load, so a SetHooks call made since the last one takes effect.
    renderer_->loadingOverlay = hooks_.loadingOverlay;
    renderer_->Hydrate(copy, false);
    // The renderer is reused, and a case export or a video may have left a filter, scale or offset
    // behind. Capture measures the page at scale 1, so these are reset at each load.
    renderer_->ClearCaseFilter();
    renderer_->PageItem()->setScale(1);
    renderer_->PageItem()->setPos(0, 0);
    return Result::Ok();
}

QImage ExportManager::CaptureFrame(QSize frame)
{
    if (frame.isEmpty())
        return {};
    // One scene unit per pixel: a 1920 x 1080 frame covers -960 to 960 across and -540 to 540
    // down. Dividing by 2.0 keeps the half unit of an odd size.
    return Render(QRectF(-frame.width() / 2.0, -frame.height() / 2.0, frame.width(), frame.height()), frame);
}

Result ExportManager::Capture(const PageData& page, Quality quality, int maxHeight, bool justOne,
                              std::vector<QImage>& slices)
{
    slices.clear();
    if (Result r = LoadPage(page); !r)
        return r;

    const double k = GetQualityFactor(quality);
    const int w = RoundPixels(k * renderer_->Width());
    const int total = RoundPixels(k * renderer_->Height());
    // A limit of zero or less would break the division that counts the slices, so it is raised to
    // 1.
    maxHeight = std::max(1, maxHeight);
    if (w <= 0 || total <= 0)
        return Result::Fail(kExportFailed, QStringLiteral("the page has no area"));
    // Slices cut the height; a page so wide that one slice would not fit in memory is refused.
    if (double(w) * std::min(total, maxHeight) > double(MaxSlicePixels))
        return Result::Fail(kExportFailed, QStringLiteral("a page of %1 x %2 pixels is too large").arg(w).arg(total));
    // Rounds up: 20000 pixels with a limit of 8000 give 27999 / 8000 = 3 slices, of 8000, 8000 and
    // 4000 pixels.
    const int n = (total + maxHeight - 1) / maxHeight;
    const QRectF area = renderer_->PageItem()->sceneBoundingRect();
    for (int i = 0; i < n; ++i) {
        const int h = std::min(total - i * maxHeight, maxHeight);
        // Slices are counted in pixels but the scene is measured in page units, hence the division
        // by k. At MEDIUM (k = 2) a second slice after 8000 pixels starts 4000 units down. Offsets
        // come from i rather than a running sum, so rounding errors do not build up between
        // slices.
        const QRectF source(area.left(), area.top() + i * maxHeight / k, area.width(), h / k);
        QImage slice = Render(source, QSize(w, h));
        // A page too wide for memory fails cleanly instead of giving an empty picture.
        if (slice.isNull()) {
            slices.clear();
            return Result::Fail(kExportFailed, QStringLiteral("no picture of %1 x %2 could be made").arg(w).arg(h));
        }
        slices.push_back(std::move(slice));
        if (justOne)
            break;
    }
    return Result::Ok();
}

void ExportManager::StampWatermark(QImage& image, float k) const
{
    const bool french = GameManager::Instance() && GameManager::Instance()->currentLanguage == GameManager::Language::FRENCH;
    // The French picture also stands in when the English one could not be read.
    const QImage& picture = french || watermark_EN.isNull() ? watermark : watermark_EN;
    // The French picture is needed even when the English one is drawn, because the size below
    // comes from it; without it nothing is stamped.
    if (picture.isNull() || watermark.isNull())
        return;
    // Flush in the bottom-right corner, sized by the French picture whichever is drawn.
    const double s = k * 0.25;
    const QSizeF size(s * watermark.width(), s * watermark.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(image.width() - size.width(), image.height() - size.height()), size), picture);
}

std::vector<QImage> ExportManager::GetPageTextures(const PageData& page, Quality quality, int maxHeight, bool justOne)
{
    std::vector<QImage> slices;
    // Callers get no reason for a failure, only an empty list, so the detail is logged here.
    if (Result r = Capture(page, quality, maxHeight, justOne, slices); !r) {
        Log::Error(QStringLiteral("Export: %1").arg(r.detail));
        return {};
    }
    if (!slices.empty())
        StampWatermark(slices.back(), GetQualityFactor(quality));
    return slices;
}

QImage ExportManager::GetPageTexture(const PageData& page, Quality quality)
{
    // A preview shows only the top of a tall page: one slice of at most PreviewHeight pixels, with
    // the watermark on it.
    std::vector<QImage> slices = GetPageTextures(page, quality, PreviewHeight, true);
    return slices.empty() ? QImage() : slices.front();
}

Result ExportManager::ExportPages(const Pages& pages, Quality quality, Action done, const QString& path, bool share)
{
    Result outcome = Result::Ok();
    for (const auto& page : pages) {
        if (!page)
            continue;
        // A failed page does not stop the ones after it; the first failure is the one returned.
        if (Result r = ExportPage(*page, quality, path, false, share); !r && outcome)
            outcome = r;
    }
    if (quality != Quality::THUMBNAIL && path.isEmpty())
        Toast(QStringLiteral("TO_images_export"));
    // Set once the pages are queued. Update runs it when the queue is empty, so with nothing
    // queued it runs at the next frame, never inside this call. It is told nothing of failures;
    // those reach the caller only through the returned Result.
    callback = std::move(done);
    return outcome;
}

Result ExportManager::ExportPage(const PageData& page, Quality quality, const QString& path, bool isFilePath, bool share)
{
    const bool thumbnail = quality == Quality::THUMBNAIL;
    const QString project = ProjectPath();
    if (thumbnail) {
        // This clears the effect for good, not just for this thumbnail: a later export needs
        // SetEffect again.
        effect_ = {};
        // Both are part of the thumbnail's path, so this is refused before any drawing is done.
        if (project.isEmpty() || page.id.isNull())
            return Result::Fail(kExportFailed, QStringLiteral("a thumbnail needs an open project and a page id"));
    }
    if (!project.isEmpty()) {
        QDir().mkpath(project + QStringLiteral("/Exports/Pages"));
        QDir().mkpath(project + QStringLiteral("/Exports/Thumbnails"));
    }
    std::vector<QImage> slices;
    if (Result r = Capture(page, quality, MaxSliceHeight, false, slices); !r) {
        Log::Error(QStringLiteral("Export: %1").arg(r.detail));
        return r;
    }
    const float k = GetQualityFactor(quality);
    const std::size_t n = slices.size();
    const QString album = Gallery::ProjectAlbum(ProjectName());
    Result outcome = Result::Ok();
    for (std::size_t i = 0; i < n; ++i) {
        StampWatermark(slices[i], k);
        QByteArray bytes;
        Result encoded = EncodePng(slices[i], bytes);
        // Frees the slice's pixels as soon as they are encoded; at up to 512 MiB each, keeping
        // them to the end of the loop would add up.
        slices[i] = QImage();
        if (!encoded) {
            outcome = encoded;
            continue;
        }
        if (thumbnail) {
            if (hooks_.cleanMemory)
                hooks_.cleanMemory();
            // The writer is only queued here and Update starts it. Both queues must grow and
            // shrink together, since Update matches them by position. The project folder is kept
            // because another project may be open by the time the writer ends.
            works.push_back(std::make_unique<ThumbnailWriter>(ThumbnailPath(project, page.id), std::move(bytes)));
            workPages.emplace_back(page.id, project);
            continue;
        }
        // The gallery takes a bare file name: the default one, or the one the caller chose.
        const QString suffix = n == 1 ? QString() : QStringLiteral("-%1").arg(i);
        QString name = PageFileName(page.id) + suffix + QStringLiteral(".png");
        if (!path.isEmpty() && isFilePath) {
            const QString chosen = QFileInfo(path).fileName();
            if (n == 1) {
                name = chosen;
            } else {
                const int dot = chosen.lastIndexOf(QLatin1Char('.'));
                // The number goes before the extension, which becomes ".png" whatever was chosen:
                // "a.jpg" in two slices gives "a-0.png" and "a-1.png". A leading dot does not
                // count as an extension.
                name = (dot > 0 ? chosen.left(dot) : chosen) + suffix + QStringLiteral(".png");
            }
            name = Gallery::SafeName(name, PageFileName(page.id) + suffix + QStringLiteral(".png"));
        } else if (!path.isEmpty()) {
            // A folder named by the caller is made only inside the project's folder.
            if (!project.isEmpty() && NameValidator::IsInside(project, path))
                QDir().mkpath(path);
            else
                Log::Warning(QStringLiteral("Export: the folder %1 is outside the project and was not made").arg(path));
            name = QStringLiteral("VEXO.png");
        }
        Result saved = Gallery::SaveImage(bytes, album, name);
        if (!saved) {
            Log::Error(QStringLiteral("Export: the picture was not saved to the gallery: %1").arg(saved.detail));
            if (outcome)
                outcome = saved;
        }
        if (hooks_.dismissModal)
            hooks_.dismissModal();
        // Sharing needs a file, so the same bytes are written a second time. This happens even
        // when the gallery save failed, and the first failure is kept as the outcome.
        if (share) {
            const QString tmp = GetTmpPath();
            if (tmp.isEmpty()) {
                Log::Warning(QStringLiteral("Export: nothing to share without an open project"));
            } else if (Result written = AtomicFile::Write(tmp, bytes); !written) {
                Log::Error(QStringLiteral("Export: the shared picture was not written: %1").arg(written.detail));
                if (outcome)
                    outcome = written;
            } else if (hooks_.share) {
                hooks_.share(tmp);
            }
        }
    }
    // Thumbnails show no toast, as their files are not written yet at this point. For the others a
    // failure shows its own key, or the general one if it has none.
    if (!thumbnail)
        Toast(outcome ? (path.isEmpty() ? QStringLiteral("TO_images_export") : QStringLiteral("TO_image_export"))
                      : (outcome.key.isEmpty() ? kExportFailed : outcome.key));
    return outcome;
}

QImage ExportManager::ExportCaseByID(const PageData& page, const QUuid& caseId)
{
    if (Result r = LoadPage(page); !r) {
        Log::Error(QStringLiteral("Export: ") + r.detail);
        return {};
    }
    if (const QString project = ProjectPath(); !project.isEmpty())
        QDir().mkpath(project + QStringLiteral("/Exports/Pages"));
    // Hides every other case, or logs the mismatch and hides the overlay.
    const QSizeF framed = renderer_->DisplaySpecificCaseFullScreen(caseId);
    WCase* c = renderer_->FindCase(caseId);
    QImage image;
    if (!framed.isEmpty() && c) {
        const QRectF rect = c->Rect();
        // The smaller ratio makes the case fit both ways: a 600 x 800 case gives min(3.2, 1.35) =
        // 1.35, hence a picture of 810 x 1080.
        const double k = std::min(CaseFrameWidth / rect.width(), CaseFrameHeight / rect.height());
        const QSize target(RoundPixels(rect.width() * k), RoundPixels(rect.height() * k));
        if (!target.isEmpty())
            image = Render(c->mapRectToScene(rect), target);
    }
    // Runs whether or not the case was found, so the shared renderer is not left filtered or moved
    // for its next user.
    renderer_->ClearCaseFilter();
    renderer_->PageItem()->setScale(1);
    renderer_->PageItem()->setPos(0, 0);
    return image;
}

Result ExportManager::SaveTextureToPNG(const QImage& texture, const QString& defaultName)
{
    QByteArray bytes;
    Result r = EncodePng(texture, bytes);
    // The texture is saved as it is, with no watermark or effect. The gallery is tried only if
    // encoding worked, so r holds whichever step failed.
    if (r)
        r = Gallery::SaveImage(bytes, QLatin1String(Gallery::RootAlbum), Gallery::SafeName(defaultName, QStringLiteral("VEXO.png")));
    if (hooks_.dismissModal)
        hooks_.dismissModal();
    if (r)
        Toast(QStringLiteral("TO_gallery_saved"));
    else
        Log::Error(QStringLiteral("Export: the picture was not saved to the gallery: %1").arg(r.detail));
    return r;
}

void ExportManager::Toast(const QString& key) const
{
    if (hooks_.toast)
        hooks_.toast(key);
}

void ExportManager::Update()
{
    // At most one finished writer is handled per frame. Only the head can be running, so looking
    // at the head is enough.
    if (!works.empty() && works.front()->IsStopped()) {
        // Copies: the writer goes below.
        const Result r = works.front()->Outcome();
        const QString path = works.front()->Path();
        const auto [page, project] = workPages.front();
        works.pop_front();
        workPages.pop_front();
        if (!r) {
            Log::Error(QStringLiteral("Export: the thumbnail %1 was not written: %2").arg(path, r.detail));
        } else if (!StillWanted(page, project)) {
            // The page was deleted while its thumbnail was being written, after the delete
            // had cleared its files: the delete wins.
            Log::Info(QStringLiteral("Export: the thumbnail of a page deleted meanwhile is removed"));
            if (!QFile::remove(path))
                Log::Warning(QStringLiteral("Export: the thumbnail %1 of a deleted page could not be removed").arg(path));
        } else {
            // Raised after both queues have dropped the entry, so a handler that calls
            // QueuedWriters no longer counts this writer.
            OnThumbnailWritten.Raise(page);
        }
    }
    // Stops at the first wanted page or at a writer already running, which must finish before its
    // result is judged above.
    while (!works.empty() && !works.front()->IsStarted() && !StillWanted(workPages.front().first, workPages.front().second)) {
        Log::Info(QStringLiteral("Export: the thumbnail of a page no longer in the project is not written"));
        works.pop_front();
        workPages.pop_front();
    }
    // The next writer can start in the same frame in which the last one was removed.
    if (!works.empty() && !works.front()->IsStarted())
        works.front()->Start();
    if (callback && works.empty()) {
        // Moved out before it runs, so the callback can call ExportPages and set a new pending one
        // without losing it. The explicit null is needed because a moved-from std::function may
        // still hold something.
        Action run = std::move(callback);
        callback = nullptr;
        run();
    }
}

bool ExportManager::StillWanted(const QUuid& page, const QString& project) const
{
    ProjectManager* pm = ProjectManager::Instance();
    const auto open = pm ? pm->ActiveProject() : nullptr;
    // A project no longer open keeps the thumbnails of the pages it saved: a page deleted (or
    // never saved) has no page file.
    if (!open || pm->ActiveProjectPath() != project)
        return QFileInfo(project + QStringLiteral("/Pages/") + PageFiles::PageFileName(page)).isFile();
    // With no page list there is nothing to judge by, so the thumbnail is kept.
    if (!open->pages)
        return true;
    return std::any_of(open->pages->begin(), open->pages->end(),
                       [&](const std::shared_ptr<PageData>& p) { return p && p->id == page; });
}

} // namespace VEXO::Utilities::Export
