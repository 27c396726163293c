/*
 * Turns picture files and bytes into Format_ARGB32 images and relays picks from the installed
 * Platform::FilePicker. A picked picture goes through ConvertFile, which reads the bytes and hands
 * them to Convert, then through ConstrainedSize and Resize when the constraint is asked for.
 * DecodeForStore works out the stored size from the picture's header first, so that a reader able
 * to scale while decoding can produce fewer pixels. Decode errors come back as a DecodedPicture
 * with `ok` false. The decoding and sizing functions are static and need no installed instance.
 */
#include "assets/FileImportManager.h"

#include "core/GameManager.h"
#include "core/Log.h"
#include "platform/FilePicker.h"
#include "ui/LoadingManager.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace VEXO {

namespace {

// The most bytes a picture file may hold before it is refused unread.
constexpr qint64 MaxFileBytes = qint64(512) * 1024 * 1024;

DecodedPicture Failure(QString detail, bool bilinear)
{
    DecodedPicture result;
    result.texture = FileImportManager::Placeholder();
    result.ok = false;
    result.bilinear = bilinear;
    result.detail = std::move(detail);
    return result;
}

// Opaque pictures are scaled without alpha, which spares the premultiply round trip.
QImage ScaleSmooth(const QImage& picture, QSize size)
{
    if (!picture.hasAlphaChannel()) {
        const QImage opaque = picture.format() == QImage::Format_RGB32 ? picture
                                                                       : picture.convertToFormat(QImage::Format_RGB32);
        // The aspect ratio is ignored because callers pass both sides already rounded; keeping it
        // here could give a side one pixel off the size they computed.
        return opaque.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool ReadFile(const QString& path, QByteArray& bytes, QString& detail)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        detail = QStringLiteral("%1 is not a file").arg(path);
        return false;
    }
    if (info.size() > MaxFileBytes) {
        detail = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(MaxFileBytes);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        detail = QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString());
        return false;
    }
    // One byte more than the limit is asked for: a file of exactly MaxFileBytes still passes,
    // while one that grew after the size check shows itself by the extra byte.
    bytes = file.read(MaxFileBytes + 1);
    if (bytes.size() > MaxFileBytes) {
        detail = QStringLiteral("%1 grew past %2 bytes").arg(path).arg(MaxFileBytes);
        return false;
    }
    return true;
}

// The largest libjpeg reduction (1/1, 1/2, 1/4, 1/8) whose output still covers `target`.
QSize JpegDecodeSize(QSize full, QSize target)
{
    // Sides round up, as libjpeg does. For 4000 x 3000 and a target of 1155 x 866, half gives 2000
    // x 1500 and is kept; a quarter gives 1000 x 750, too narrow, so the loop ends with 2000 x
    // 1500.
    QSize best = full;
    for (int denominator : {2, 4, 8}) {
        const QSize reduced((full.width() + denominator - 1) / denominator,
                            (full.height() + denominator - 1) / denominator);
        if (reduced.width() < target.width() || reduced.height() < target.height())
            break;
        best = reduced;
    }
    return best;
}

} // namespace

FileImportManager::FileImportManager()
{
    // The first manager built becomes the installed one; a later one leaves it in place and
    // reports IsInstalled() false.
    if (!instance)
        instance = this;
}

FileImportManager::~FileImportManager()
{
    // Only the installed manager clears the pointer, so destroying a second one does not uninstall
    // the first.
    if (instance == this)
        instance = nullptr;
}

FileImportManager* FileImportManager::Instance() { return instance; }

QImage FileImportManager::Placeholder(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the fill is what makes it transparent.
    image.fill(Qt::transparent);
    return image;
}

void FileImportManager::ImportImage(std::function<void(const QImage&)> callback, bool constraint,
                                    std::function<void()> cancelled, std::function<void(const QString&)> failed)
{
    Platform::FilePicker* picker = Platform::FilePicker::Current();
    if (!picker)
        return; // no gallery here: the pick never answers
    // Copied by value, so the pending pick holds no pointer to this manager and a later change of
    // ImageSizeMax does not affect it.
    const float longest = ImageSizeMax;
    picker->PickImage(
        [callback = std::move(callback), failed = std::move(failed), constraint, longest](const QString& path) {
            DecodedPicture picture = ConvertFile(path);
            if (!picture.ok) {
                Log::Warning(QStringLiteral("Picked picture not decoded: %1").arg(picture.detail));
                if (failed)
                    failed(path);
                return;
            }
            if (constraint) {
                // With a limit of 256, a 4000 x 3000 picture becomes 256 x 192; one already within
                // the limit comes back with its size unchanged and skips the resize.
                const QSize size = ConstrainedSize(picture.texture.size(), longest);
                if (size != picture.texture.size())
                    picture.texture = Resize(picture.texture, size);
            }
            if (callback)
                callback(picture.texture);
        },
        std::move(cancelled));
}

void FileImportManager::ImportImages(std::function<void(const QStringList&)> callback, std::function<void()> cancelled)
{
    Platform::FilePicker* picker = Platform::FilePicker::Current();
    if (!picker)
        return;
    picker->PickImage(
        [callback = std::move(callback)](const QString& path) {
            if (callback)
                callback(QStringList{path});
        },
        std::move(cancelled));
}

void FileImportManager::ImportZip(std::function<void(const QStringList&)> callback, std::function<void()> cancelled)
{
    // The picker is looked up before the overlay is raised: returning later would leave the
    // overlay showing with no callback to hide it.
    Platform::FilePicker* picker = Platform::FilePicker::Current();
    if (!picker)
        return;
    auto* overlay = Utilities::LoadingManager::Instance();
    if (overlay) {
        overlay->SetLoadingLocalizedMessage(QStringLiteral("GE_loading_import_asset"));
        overlay->SetLoadingStatus(true);
    }
    // Looks the overlay up again instead of capturing the pointer above, since it may be gone by
    // the time the picker answers.
    auto hide = [] {
        if (auto* loading = Utilities::LoadingManager::Instance())
            loading->SetLoadingStatus(false);
    };
    picker->PickFiles(
        {QStringLiteral(".zip")}, GameManager::GetSafeTextForKey(QStringLiteral("GE_load")),
        GameManager::GetSafeTextForKey(QStringLiteral("GE_select")),
        [callback = std::move(callback), hide](const QStringList& paths) {
            // Hidden first, so a callback that raises the overlay for its own work keeps it
            // visible.
            hide();
            if (callback)
                callback(paths);
        },
        [cancelled = std::move(cancelled), hide] {
            hide();
            if (cancelled)
                cancelled();
        });
}

DecodedPicture FileImportManager::Convert(const QByteArray& bytes, bool /*constraint*/, bool bilinear)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(AllocationLimitMb);
    // The size comes from the header without decoding the pixels, so oversized pictures are turned
    // down before their memory is allocated. A picture of 16384 x 16384 at 4 bytes a pixel takes
    // exactly the 1024 MB allowed.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return Failure(QStringLiteral("not a PNG or JPEG picture"), bilinear);
    if (size.width() > MaxSide || size.height() > MaxSide)
        return Failure(QStringLiteral("picture of %1 x %2 exceeds %3 pixels a side")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(MaxSide),
                       bilinear);
    const QImage image = reader.read();
    if (image.isNull())
        return Failure(QStringLiteral("decoding failed: %1").arg(reader.errorString()), bilinear);
    DecodedPicture result;
    result.texture = image.convertToFormat(QImage::Format_ARGB32);
    result.ok = true;
    result.bilinear = bilinear;
    return result;
}

DecodedPicture FileImportManager::ConvertFile(const QString& path, bool bilinear)
{
    QByteArray bytes;
    QString detail;
    if (!ReadFile(path, bytes, detail))
        return Failure(detail, bilinear);
    DecodedPicture result = Convert(bytes, false, bilinear);
    // ReadFile already names the path in its messages; Convert sees only bytes, so its detail gets
    // the path here.
    if (!result.ok)
        result.detail = path + QStringLiteral(": ") + result.detail;
    return result;
}

// Unlike Convert, this has no refusal by side length: StoredSize brings long sides under MaxSide,
// and only the memory needed for decoding can rule a picture out.
DecodedPicture FileImportManager::DecodeForStore(const QByteArray& bytes, int maxArea)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(AllocationLimitMb);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return Failure(QStringLiteral("not a PNG or JPEG picture"), true);
    const QSize target = StoredSize(size, maxArea);
    // A reader that cannot scale must hold the full picture. At 20000 x 15000 that is
    // 1,200,000,000 bytes, over the limit of 1,073,741,824, and the picture is refused before
    // decoding.
    const bool scalesWhileDecoding = reader.supportsOption(QImageIOHandler::ScaledSize);
    // Without a reduced decode the whole picture must fit Qt's allocation limit.
    if (!scalesWhileDecoding && qint64(size.width()) * size.height() * 4 > qint64(AllocationLimitMb) * 1024 * 1024)
        return Failure(QStringLiteral("picture of %1 x %2 is too large to decode").arg(size.width()).arg(size.height()),
                       true);
    // The reduced size still covers the target, so the smooth scaling below shrinks the result and
    // does not blur it by enlarging.
    if (scalesWhileDecoding && target != size)
        reader.setScaledSize(JpegDecodeSize(size, target));
    QImage image = reader.read();
    if (image.isNull())
        return Failure(QStringLiteral("decoding failed: %1").arg(reader.errorString()), true);
    if (image.size() != target)
        image = ScaleSmooth(image, target);
    DecodedPicture result;
    result.texture = image.convertToFormat(QImage::Format_ARGB32);
    // convertToFormat gives a null image when memory runs out, so success is judged after the
    // conversion, not after the decode.
    result.ok = !result.texture.isNull();
    if (!result.ok)
        return Failure(QStringLiteral("out of memory converting the picture"), true);
    return result;
}

QSize FileImportManager::StoredSize(QSize size, int maxArea)
{
    // A `maxArea` of zero or less switches the rule off altogether, the side cap included.
    if (size.isEmpty() || maxArea <= 0)
        return size;
    // Computed in double because the product of two int sides can overflow: 50000 x 50000 is
    // 2,500,000,000.
    const double area = double(size.width()) * double(size.height());
    const int longest = std::max(size.width(), size.height());
    // The area rule comes first, then the side cap. With a `maxArea` of 10,000,000, a 40000 x 100
    // picture passes the area test, but its long side sets the factor to 16384 / 40000 = 0.4096,
    // giving 16384 x 41.
    float factor = 1.0f;
    if (area > double(maxArea))
        factor = std::sqrt(float(maxArea) / float(area));
    // A side past the decode cap is brought within it, keeping the proportions.
    if (float(longest) * factor > float(MaxSide))
        factor = float(MaxSide) / float(longest);
    if (factor >= 1.0f)
        return size;
    return QSize(std::clamp(int(std::lround(float(size.width()) * factor)), 1, MaxSide),
                 std::clamp(int(std::lround(float(size.height()) * factor)), 1, MaxSide));
}

QSize FileImportManager::ConstrainedSize(QSize size, float longest)
{
    const int side = std::max(size.width(), size.height());
    if (side <= 0 || float(side) <= longest)
        return size;
    // Very thin pictures keep a side of at least 1: 1000 x 1 limited to 256 has a factor of 0.256,
    // and the short side would otherwise round to 0.
    const float factor = longest / float(side);
    return QSize(std::max(1, int(std::lround(float(size.width()) * factor))),
                 std::max(1, int(std::lround(float(size.height()) * factor))));
}

QImage FileImportManager::Resize(const QImage& picture, QSize size)
{
    // Nothing to scale or no size to scale to: the picture comes back in its own format, not
    // converted to ARGB32 as on the other paths.
    if (picture.isNull() || size.isEmpty())
        return picture;
    if (picture.size() == size)
        return picture.convertToFormat(QImage::Format_ARGB32);
    return ScaleSmooth(picture, size).convertToFormat(QImage::Format_ARGB32);
}

} // namespace VEXO
