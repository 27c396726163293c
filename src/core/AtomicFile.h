#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace VEXO {

// Writes a file by way of a temporary file in the same folder renamed over the old one, then
// syncs the folder, so a write reported done survives a power cut and a failed write leaves the
// previous file intact. Every write, the sync and the written size are checked before the
// rename: a full disk is a failure, never an empty file.
//
// A path that is a link is never written (nor through), and a path named inside the workspace
// folder must resolve inside it, so a planted link cannot steer a save elsewhere.
class AtomicFile {
public:
    using Writer = std::function<bool(QIODevice&)>;

    // Failures carry the text key "TO_save_failed".
    static Result Write(const QString& path, const QByteArray& bytes);
    // `writer` produces the content into a memory device and returns false to abandon the write.
    static Result Write(const QString& path, const Writer& writer);

    // The check above on its own, for callers that replace files by other means.
    static Result CheckTarget(const QString& path);
};

} // namespace VEXO
