#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

namespace VEXO::Serialization {

// Reads a record file whole, as long as it is a regular file of at most `maxBytes` bytes. The file
// is opened without blocking and only cap + 1 bytes are ever read, so a pipe, a device or a file
// that grows while it is read can neither hang the caller nor exhaust memory.
class RecordFile {
public:
    // Refusals carry the text key "ER_file_unreadable".
    static Result Read(const QString& path, qint64 maxBytes, QByteArray& bytes);
};

} // namespace VEXO::Serialization
