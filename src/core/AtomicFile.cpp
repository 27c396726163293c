/*
 * Replaces files whole: the target path is checked, the bytes go to a temporary file beside it,
 * and that file is synced, checked and renamed over the target. The system call helpers report
 * failure through errno, which Write turns into the detail of its Result. The temporary must sit
 * in the target's folder, because rename cannot cross file systems. The overload taking a writer
 * collects its content in memory first and then goes the same way.
 */
#include "core/AtomicFile.h"

#include "core/NameValidator.h"
#include "platform/DataFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VEXO {

namespace {

Result Failed(const QString& detail)
{
    return Result::Fail(QStringLiteral("TO_save_failed"), detail);
}

// Must be called before any other system call, which could overwrite errno.
QString ErrnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Makes the rename itself durable, since a new name lives in the folder's data. Failure is
// ignored: by then the new file is already in place.
void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteAll(int fd, const char* data, qint64 size)
{
    // write may take only part of the data, so the loop moves on by what was accepted: 4096 of
    // 10000 bytes leaves 5904 for the next round. An interrupted call is simply repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write of nothing sets no errno, so one is supplied for the message; looping on could
        // go on forever.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A new file beside `target`, created exclusively so nothing planted can be opened instead.
int CreateTemporary(const QString& folder, const QString& name, QByteArray& tempPath)
{
    // Only a name already taken is worth another try; any other error is returned at once. The
    // name is cut to 200 characters to leave room for the dots, up to 13 base 36 digits and the
    // suffix, 219 in all.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate = QStringLiteral("%1/.%2.%3.tmp")
                                      .arg(folder, name.left(200))
                                      .arg(QRandomGenerator::global()->generate64(), 0, 36);
        tempPath = QFile::encodeName(candidate);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

Result AtomicFile::CheckTarget(const QString& path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QFileInfo info(absolute);
    if (info.isSymLink())
        return Failed(QStringLiteral("%1 is a link").arg(absolute));
    if (info.exists() && !info.isFile())
        return Failed(QStringLiteral("%1 is not a regular file").arg(absolute));
    const QString workspace = QDir::cleanPath(Platform::DataFolder::Path() + QStringLiteral("/VEXOProjects"));
    // The slash in the prefix keeps a sibling such as "VEXOProjectsOld" from counting as the
    // workspace. Paths elsewhere skip the inside test.
    if (absolute.startsWith(workspace + QLatin1Char('/')) && !NameValidator::IsInside(workspace, absolute))
        return Failed(QStringLiteral("%1 leads outside the workspace").arg(absolute));
    return Result::Ok();
}

Result AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    if (Result r = CheckTarget(path); !r)
        return r;
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString folder = info.absolutePath();
    QByteArray tempPath;
    const int fd = CreateTemporary(folder, info.fileName(), tempPath);
    if (fd < 0)
        return Failed(QStringLiteral("cannot create a file in %1: %2").arg(folder, ErrnoText()));

    const auto abandon = [&](const QString& what) {
        // The text is built first, since close and unlink may change errno.
        const QString detail = QStringLiteral("%1 %2: %3").arg(what, info.filePath(), ErrnoText());
        ::close(fd);
        ::unlink(tempPath.constData());
        return Failed(detail);
    };
    if (!WriteAll(fd, bytes.constData(), bytes.size()))
        return abandon(QStringLiteral("cannot write"));
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    if (::fsync(fd) != 0)
        return abandon(QStringLiteral("cannot sync"));
    struct stat written {};
    if (::fstat(fd, &written) != 0)
        return abandon(QStringLiteral("cannot check"));
    if (written.st_size != bytes.size()) {
        errno = EIO;
        return abandon(QStringLiteral("wrong size written for"));
    }
    // Keep the permissions of the file being replaced.
    struct stat old {};
    // The mask keeps the permission bits and drops the file type. A target that does not exist yet
    // gets 0666 less the umask.
    if (::lstat(QFile::encodeName(info.filePath()).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    // Not handed to abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const QString detail = QStringLiteral("cannot close %1: %2").arg(info.filePath(), ErrnoText());
        ::unlink(tempPath.constData());
        return Failed(detail);
    }
    // rename replaces a link planted since the check instead of writing through it.
    if (::rename(tempPath.constData(), QFile::encodeName(info.filePath()).constData()) != 0) {
        const QString detail = QStringLiteral("cannot replace %1: %2").arg(info.filePath(), ErrnoText());
        ::unlink(tempPath.constData());
        return Failed(detail);
    }
    SyncFolder(QFile::encodeName(folder));
    return Result::Ok();
}

Result AtomicFile::Write(const QString& path, const Writer& writer)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // A writer that gives up leaves the target untouched, as nothing has been opened on disk yet.
    if (!writer(buffer))
        return Failed(QStringLiteral("the content of %1 could not be written").arg(path));
    return Write(path, buffer.data());
}

} // namespace VEXO
