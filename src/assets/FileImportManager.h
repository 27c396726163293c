#pragma once

#include "assets/DecodedPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace VEXO {

// The single place that asks the device for pictures and archives (through the installed
// Platform::FilePicker) and turns PNG or JPEG bytes into pictures. Decoding caps each side at
// MaxSide and raises Qt's allocation limit so that an ordinary 48-megapixel photo decodes.
class FileImportManager {
public:
    static constexpr int MaxSide = 16384;
    // Megabytes Qt may allocate for one decoded picture: a MaxSide x MaxSide picture at 4 bytes.
    static constexpr int AllocationLimitMb = 1024;
    // Size of the placeholder a failed decode leaves.
    static constexpr int PlaceholderSide = 8;

    // Longer side, in pixels, of a picture picked with the size constraint.
    float ImageSizeMax = 256;

    FileImportManager();
    ~FileImportManager();
    FileImportManager(const FileImportManager&) = delete;
    FileImportManager& operator=(const FileImportManager&) = delete;

    static FileImportManager* Instance();
    bool IsInstalled() const { return Instance() == this; }

    // One picture from the gallery, decoded whole, handed to `callback`; with `constraint` it is
    // scaled down so its longer side is at most ImageSizeMax. A cancel calls only `cancelled`;
    // a file that does not decode calls `failed` (with the toast key "TO_image_unreadable").
    void ImportImage(std::function<void(const QImage&)> callback, bool constraint,
                     std::function<void()> cancelled = {}, std::function<void(const QString& path)> failed = {});
    // One picture from the gallery; `callback` gets an array of its one path.
    void ImportImages(std::function<void(const QStringList&)> callback, std::function<void()> cancelled = {});
    // One ".zip" file from the file browser, behind the loading overlay (hidden before either
    // callback runs).
    void ImportZip(std::function<void(const QStringList&)> callback, std::function<void()> cancelled = {});

    // PNG or JPEG bytes decoded; on failure the 8 x 8 transparent placeholder with ok false.
    // `constraint` is accepted for the callers' sake and has no effect.
    static DecodedPicture Convert(const QByteArray& bytes, bool constraint = false, bool bilinear = true);
    // A file decoded as Convert does, reading at most what a picture of MaxSide sides may need.
    static DecodedPicture ConvertFile(const QString& path, bool bilinear = true);
    // A picture for the store: decoded and scaled to StoredSize(size, maxArea). A JPEG is scaled
    // while decoding, so a big photo never needs its full size in memory. A picture whose sides
    // exceed MaxSide is scaled down (not refused) as long as it fits the allocation limit.
    static DecodedPicture DecodeForStore(const QByteArray& bytes, int maxArea);

    // The downscale rule of the store: a picture of at least `maxArea` pixels is scaled by
    // sqrt(maxArea / (w * h)) (single precision), each side rounded to the nearest integer and
    // kept at least 1; a picture of exactly `maxArea` pixels, or a smaller one, keeps its size.
    static QSize StoredSize(QSize size, int maxArea);
    // The size rule of the constraint: longer side at most `longest`, never enlarged.
    static QSize ConstrainedSize(QSize size, float longest);
    // Bilinear downscale (area-weighted when shrinking by more than half), in the shared format.
    static QImage Resize(const QImage& picture, QSize size);

    static QImage Placeholder(int side = PlaceholderSide);

private:
    static inline FileImportManager* instance = nullptr;
};

} // namespace VEXO
