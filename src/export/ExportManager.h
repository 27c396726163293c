#pragma once

#include "core/Event.h"
#include "core/Result.h"
#include "core/records/PageData.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QUuid>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Editor::Disposition {
class PageRenderer;
}

namespace VEXO::Utilities::Export {

class ThumbnailWriter;

// The off-screen render rig: a page renderer of its own, into which every export rebuilds a
// deep copy of the page it is given, so an export never touches the page being edited and an
// edit made meanwhile never reaches a picture. It draws pages (cut into slices of at most
// MaxSliceHeight pixels), single cases and thumbnails, stamps the watermark, and writes:
// thumbnails into the project's "Exports"/"Thumbnails" on writer threads, page and case
// pictures into the gallery.
//
// Threads: everything runs on the main thread except the thumbnail file writes. The writers
// are queued and started one at a time, in order, by the per-frame service (Update), which
// also runs the pending callback once the queue is empty.
//
// Pictures: captures are QImage::Format_RGB32, top row first as Qt draws them, one pixel per
// page unit times the quality's scale.
class ExportManager {
public:
    enum class Quality { THUMBNAIL = 0, MEDIUM = 1, HIGH = 2 };

    using PageData = Serialization::PageData;
    using Pages = std::vector<std::shared_ptr<PageData>>;
    using Action = std::function<void()>;
    // The image-effect pass every capture goes through (the export dialog's effect).
    using Effect = std::function<void(QImage&)>;

    static constexpr int MaxSliceHeight = 8000;
    // At most 512 MiB of pixels in one slice.
    static constexpr qint64 MaxSlicePixels = qint64(128) * 1024 * 1024;
    static constexpr int PreviewHeight = 1600;
    static constexpr int CaseFrameWidth = 1920;
    static constexpr int CaseFrameHeight = 1080;
    // zlib level of every PNG the rig writes.
    static constexpr int PngLevel = 6;

    // What the rig asks of the screens; each is optional.
    struct Hooks {
        // Shows the toast of a text key.
        std::function<void(const QString& key)> toast;
        // Dismisses the current modal.
        std::function<void()> dismissModal;
        // Hands a file to the share sheet.
        std::function<void(const QString& path)> share;
        // Unloads what can be rebuilt before a writer is queued.
        std::function<void()> cleanMemory;
        // Hides the loading overlay when a case framing fails.
        std::function<void(bool)> loadingOverlay;
    };

    ExportManager();
    ~ExportManager();
    ExportManager(const ExportManager&) = delete;
    ExportManager& operator=(const ExportManager&) = delete;

    // The single instance; a second rig does not install itself.
    static ExportManager* Instance() { return instance; }
    bool IsInstalled() const { return instance == this; }

    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Runs the per-frame service on the main frame clock.
    void Start();

    // The rig's own renderer (the video export films it).
    Editor::Disposition::PageRenderer& Renderer() { return *renderer_; }

    // ExportPage for each page, then `callback` becomes the pending callback (replacing one
    // already pending); it runs once every queued writer has stopped.
    Result ExportPages(const Pages& pages, Quality quality, Action callback, const QString& path = {},
                       bool share = false);
    // Thumbnail: queued for the writers. Other qualities: to the project's gallery album.
    Result ExportPage(const PageData& page, Quality quality, const QString& path = {}, bool isFilePath = false,
                      bool share = false);
    // The page's slices of at most maxHeight pixels, top first; the watermark on the last
    // one, or on the single one taken with justOne.
    std::vector<QImage> GetPageTextures(const PageData& page, Quality quality, int maxHeight, bool justOne);
    QImage GetPageTexture(const PageData& page, Quality quality);
    // One case fitted in 1920 x 1080, the others left out; a null image when no case has the id.
    QImage ExportCaseByID(const PageData& page, const QUuid& caseId);
    // For the video: hydrates a deep copy of the page into the rig's renderer, at scale 1 and
    // no offset; the animation then moves the renderer's page item. Answers whether it could.
    Result LoadPage(const PageData& page);
    // What the rig's camera sees now: a frame of that size centred on the scene's origin (where
    // a framed case's centre lies), in the background colour where no page is, through the
    // effect pass. No watermark.
    QImage CaptureFrame(QSize frame);
    // Encodes the picture and saves it to the gallery album "VEXO" under that name.
    Result SaveTextureToPNG(const QImage& texture, const QString& defaultName);

    void SetColor(const QColor& color) { background_ = color; }
    QColor Color() const { return background_; }
    void SetEffect(Effect effect) { effect_ = std::move(effect); }
    bool HasEffect() const { return bool(effect_); }

    static float GetQualityFactor(Quality quality);
    // Rounds a pixel count as the capture does: halves to even.
    static int RoundPixels(double v);
    // "Exports"/"VEXO.png" of the open project.
    QString GetTmpPath() const;
    // Runs of characters refused in file names, and dots ending the name, become one "_".
    static QString MakeValidFileName(const QString& name);
    // Each of ? < > : " \ / | * . becomes "_"; a name of "_" only becomes "BD-VEXO".
    static QString ParseFileName(const QString& originalPath);
    // "Exports"/"Thumbnails"/<page id>.png of a project folder, or of the open project.
    static QString ThumbnailPath(const QString& projectPath, const QUuid& pageId);
    static QString ThumbnailPath(const QUuid& pageId);
    static Result EncodePng(const QImage& image, QByteArray& bytes);

    // The per-frame service: drops the stopped head writer, starts the next, then runs the
    // pending callback when no writer is left. A deleted page's thumbnail never comes back: a
    // writer whose page has left its project (no longer in the open project's list, or without
    // a page file in a project since closed) is dropped unstarted, and one that finished after
    // the delete has its file removed.
    void Update();
    std::size_t QueuedWriters() const { return works.size(); }
    bool HasPendingCallback() const { return bool(callback); }
    // Raised on the main thread when a thumbnail file has been written (its page id).
    Event<QUuid> OnThumbnailWritten;

private:
    // Hydrates a deep copy of the page and cuts it into slices of at most maxHeight pixels.
    Result Capture(const PageData& page, Quality quality, int maxHeight, bool justOne, std::vector<QImage>& slices);
    QImage Render(const QRectF& source, QSize target);
    void StampWatermark(QImage& image, float k) const;
    void Toast(const QString& key) const;
    bool StillWanted(const QUuid& page, const QString& project) const;
    QString ProjectPath() const;
    QString ProjectName() const;

    static inline ExportManager* instance = nullptr;

    std::unique_ptr<Editor::Disposition::PageRenderer> renderer_;
    std::deque<std::unique_ptr<ThumbnailWriter>> works;
    // The page and project folder of each queued writer.
    std::deque<std::pair<QUuid, QString>> workPages;
    Action callback;
    QImage watermark;
    QImage watermark_EN;
    QColor background_ = Qt::white;
    Effect effect_;
    Hooks hooks_;
    Subscription frame_;
};

} // namespace VEXO::Utilities::Export
