#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

namespace VEXO::Utilities::Export {

// A file written in pieces (a video, a PDF page by page) that replaces its target only when
// complete: the bytes go to a temporary file created exclusively beside the target, and Commit
// syncs it, checks its size and renames it over the target, then syncs the folder. Discard (and
// the destructor of an uncommitted target) deletes the temporary file, so a cancel or a failure
// leaves an older target untouched. Failures carry the text key "TO_export_failed".
class ExportTarget {
public:
    ExportTarget() = default;
    ~ExportTarget();
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    // Refuses a target that is a link or not a regular file, and a folder that does not exist
    // or cannot be written. `keepOpen` leaves the temporary file open for Write; otherwise it is
    // only reserved (its path handed to a writer that opens it by name).
    Result Create(const QString& targetPath, bool keepOpen);

    Result Write(const char* data, qint64 size);
    Result Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    qint64 Written() const { return written_; }

    // `synced`: the caller already synced the temporary file (SyncFile, off the main thread).
    Result Commit(bool synced = false);
    // Syncs a file to disk by its path; safe on any thread.
    static Result SyncFile(const QString& path);
    void Discard();

    bool Active() const { return !tempPath_.isEmpty(); }
    const QString& TempPath() const { return tempPath_; }
    const QString& TargetPath() const { return targetPath_; }

    static Result Failed(const QString& detail);

private:
    void CloseFile();

    QString targetPath_;
    QString tempPath_;
    int fd_ = -1;
    qint64 written_ = 0;
};

} // namespace VEXO::Utilities::Export
