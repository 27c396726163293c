#pragma once

#include "core/Result.h"

#include <QImage>
#include <QString>

namespace VEXO {

// A small PNG kept beside a record (a profile's picture, a project's cover): found from the
// record's path, read within caps, shrunk and written atomically.
class PictureFile {
public:
    static constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;
    static constexpr int MaxSide = 16384;

    // The file a record names, taken as its bare file name inside `folder` (a record written
    // elsewhere may hold a full path with either separator). Empty when refused: a name that is
    // not safe, a link, or not a regular file.
    static QString InFolder(const QString& folder, const QString& recordedPath);
    // Null when the file is not a regular file, is over MaxFileBytes, has a side over MaxSide or
    // does not decode. Read without blocking and never past the cap.
    static QImage Load(const QString& path);
    // Scaled down, proportions kept, so that its longer side is at most `maxSide`.
    static QImage Constrain(const QImage& picture, int maxSide);
    // PNG written atomically; "TO_save_failed" when there is no picture or path, or on failure.
    static Result SavePng(const QString& path, const QImage& picture);
};

} // namespace VEXO
