#pragma once

#include "core/Result.h"

#include <QString>

namespace VEXO {

// Extracts a zip archive that comes from outside (a user's file, a packaged corpus) without
// letting it reach anything but the folder it is extracted into. Every entry is checked before
// the first byte is written: no absolute or drive paths, no "..", "." or empty components, no
// backslashes, no names the name rule refuses, no links, devices or pipes, no encrypted entries,
// no two entries of one name or a file where another entry needs a folder, no entries whose data
// overlap in the archive, and caps on the entry count, the sizes and the compression ratio.
// While writing, an entry that yields more bytes than it declared stops the extraction.
class ZipExtractor {
public:
    struct Limits {
        qint64 maxEntries = 20000;
        qint64 maxTotalBytes = qint64(1) << 30;       // all entries together, uncompressed
        qint64 maxEntryBytes = qint64(256) << 20;     // one entry, uncompressed
        double maxRatio = 200.0;                      // uncompressed / compressed, per entry...
        qint64 ratioFloor = qint64(1) << 20;          // ...once an entry is larger than this
        int maxDepth = 16;
    };

    // Refusals carry "TO_corpus_archive_refused" (a hostile or oversized archive) or
    // "TO_corpus_archive_unreadable" (not a zip, a damaged one); the detail names the entry.
    // `target` must be an existing empty folder; on failure it may hold part of the archive,
    // so callers extract into a temporary folder and remove it.
    static Result Extract(const QString& archive, const QString& target, const Limits& limits);
    static Result Extract(const QString& archive, const QString& target) { return Extract(archive, target, Limits{}); }

    // The checks alone, nothing written.
    static Result Check(const QString& archive, const Limits& limits);
};

} // namespace VEXO
