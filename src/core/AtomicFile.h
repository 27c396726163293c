#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace VEXO {

// Writes a file by way of a temporary file in the same folder renamed over the old one, then
// syncs the folder, so a write reported done survives a power cut and a failed write leaves the
// previous file intact.
class AtomicFile {
public:
    using Writer = std::function<bool(QIODevice&)>;

    static Result Write(const QString& path, const QByteArray& bytes);
    // `writer` streams into the temporary file and returns false to abandon the write.
    static Result Write(const QString& path, const Writer& writer);
};

} // namespace VEXO
