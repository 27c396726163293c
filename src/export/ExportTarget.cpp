/*
 * Writes a file under a temporary name beside its target and renames it into place at the end.
 * Create reserves the temporary file, then either Write fills it through the open descriptor or
 * another writer fills it by path, and Commit checks and publishes it. A non-empty tempPath_ marks
 * a file that is still pending and owned here; Discard removes it and can be called at any moment.
 * Because both names share a folder, the rename replaces the target in one step.
 */
#include "export/ExportTarget.h"

#include "core/AtomicFile.h"
#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VEXO::Utilities::Export {

namespace {

// Must be called before any other system call can overwrite errno.
QString ErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A rename is recorded in the folder, so the folder needs its own sync to survive a power cut.
// Failure is not reported, since the file is already in place by then.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Result ExportTarget::Failed(const QString& detail)
{
    return Result::Fail(QStringLiteral("TO_export_failed"), detail);
}

ExportTarget::~ExportTarget()
{
    Discard();
}

Result ExportTarget::Create(const QString& targetPath, bool keepOpen)
{
    // Reusing the object drops an uncommitted file from an earlier Create.
    Discard();
    if (targetPath.isEmpty())
        return Failed(QStringLiteral("no target path"));
    const QString absolute = QDir::cleanPath(QFileInfo(targetPath).absoluteFilePath());
    if (Result r = AtomicFile::CheckTarget(absolute); !r)
        return Failed(r.detail);
    const QFileInfo info(absolute);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return Failed(QStringLiteral("folder %1 does not exist").arg(folder));

    // Hidden, and named after the target so a leftover says what it was.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A 64-bit number in base 36 takes at most 13 characters, so the hidden name stays within
        // 1 + 180 + 1 + 13 + 5 = 200 characters.
        const QString candidate = QStringLiteral("%1/.%2.%3.part")
                                      .arg(folder, info.fileName().left(180))
                                      .arg(QRandomGenerator::global()->generate64(), 0, 36);
        // O_EXCL makes the open fail if the name exists, so another file is never taken over.
        const int fd = ::open(QFile::encodeName(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            targetPath_ = absolute;
            tempPath_ = candidate;
            written_ = 0;
            if (keepOpen)
                fd_ = fd;
            else
                ::close(fd);
            return Result::Ok();
        }
        // Only a name collision is worth another random name; other errors would repeat.
        if (errno != EEXIST)
            break;
    }
    return Failed(QStringLiteral("cannot create a file in %1: %2").arg(folder, ErrnoText()));
}

Result ExportTarget::Write(const char* data, qint64 size)
{
    if (fd_ < 0)
        return Failed(QStringLiteral("%1 is not open for writing").arg(targetPath_));
    // The system may accept part of the data: if 60 of 100 bytes are taken, the next round offers
    // the remaining 40.
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Failed(QStringLiteral("cannot write %1: %2").arg(tempPath_, ErrnoText()));
        }
        if (n == 0)
            return Failed(QStringLiteral("cannot write %1: no space").arg(tempPath_));
        data += n;
        size -= n;
        written_ += n;
    }
    return Result::Ok();
}

Result ExportTarget::SyncFile(const QString& path)
{
    // A fresh read-only descriptor is enough: fsync flushes the file's data whichever descriptor
    // wrote it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return Failed(QStringLiteral("cannot open %1: %2").arg(path, ErrnoText()));
    const bool synced = ::fsync(fd) == 0;
    // Copied before close, which may change errno.
    const QString error = ErrnoText();
    ::close(fd);
    return synced ? Result::Ok() : Failed(QStringLiteral("cannot sync %1: %2").arg(path, error));
}

Result ExportTarget::Commit(bool synced)
{
    if (!Active())
        return Failed(QStringLiteral("nothing to commit"));
    const QByteArray temp = QFile::encodeName(tempPath_);
    int fd = fd_;
    // The descriptor moves to the local variable, so Discard inside fail cannot close it a second
    // time.
    fd_ = -1;
    if (fd < 0)
        fd = ::open(temp.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const auto fail = [&](const QString& what) {
        // The text is built first because close and Discard may change errno.
        const QString detail = QStringLiteral("%1 %2: %3").arg(what, tempPath_, ErrnoText());
        if (fd >= 0)
            ::close(fd);
        Discard();
        return Failed(detail);
    };
    if (fd < 0)
        return fail(QStringLiteral("cannot reopen"));
    if (!synced && ::fsync(fd) != 0)
        return fail(QStringLiteral("cannot sync"));
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fail(QStringLiteral("cannot check"));
    // written_ counts only bytes passed to Write. When another writer filled the file by path it
    // is 0, and the file just has to be non-empty.
    if (st.st_size <= 0 || (written_ > 0 && st.st_size != written_)) {
        // A wrong size sets no errno of its own, and fail prints whatever errno holds.
        errno = EIO;
        return fail(QStringLiteral("wrong size written for"));
    }
    // Keep the permissions of a file being replaced.
    struct stat old {};
    if (::lstat(QFile::encodeName(targetPath_).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    if (::close(fd) != 0) {
        // The descriptor is gone even when close reports an error, so fail must not close it
        // again.
        fd = -1;
        return fail(QStringLiteral("cannot close"));
    }
    fd = -1;
    // Checked again: a link planted while the export ran is replaced, never written through.
    if (Result r = AtomicFile::CheckTarget(targetPath_); !r) {
        Discard();
        return Failed(r.detail);
    }
    if (::rename(temp.constData(), QFile::encodeName(targetPath_).constData()) != 0)
        return fail(QStringLiteral("cannot rename over the target"));
    // The temporary name no longer exists; clearing it makes Active false and leaves Discard
    // nothing to delete.
    tempPath_.clear();
    SyncFolder(QFileInfo(targetPath_).absolutePath());
    return Result::Ok();
}

void ExportTarget::CloseFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Harmless when repeated. targetPath_ is kept, so error messages can still name the target
// afterwards.
void ExportTarget::Discard()
{
    CloseFile();
    if (!tempPath_.isEmpty()) {
        if (::unlink(QFile::encodeName(tempPath_).constData()) != 0 && errno != ENOENT)
            Log::Warning(QStringLiteral("Temporary export file %1 could not be deleted").arg(tempPath_));
        tempPath_.clear();
    }
    written_ = 0;
}

} // namespace VEXO::Utilities::Export
