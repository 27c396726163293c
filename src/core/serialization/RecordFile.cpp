/*
 * Reads a file into memory under a byte cap. Type and size are taken from the open descriptor and
 * not from the path, so what was checked is also what is read. The caller's array is replaced only
 * on success.
 */
#include "core/serialization/RecordFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VEXO::Serialization {

namespace {

Result Unreadable(const QString& detail)
{
    return Result::Fail(QStringLiteral("ER_file_unreadable"), detail);
}

// Owns the descriptor and closes it on every way out of Read; a copy would close it twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

Result RecordFile::Read(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    // O_NONBLOCK: opening a pipe with no writer would otherwise wait for ever.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return Unreadable(QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Unreadable(QStringLiteral("%1 is not a regular file").arg(path));
    if (info.st_size > maxBytes)
        return Unreadable(QStringLiteral("%1 is too large (%2 bytes, at most %3)").arg(path).arg(info.st_size).arg(maxBytes));

    // The size may change under us: read at most one byte past the cap and judge by what came.
    QByteArray read;
    // The spare byte lets a file of unchanged size reach its end without growing the buffer: 100
    // bytes get room for 101, and the second read returns 0.
    read.resize(qsizetype(std::min<qint64>(qint64(info.st_size), maxBytes) + 1));
    qint64 total = 0;
    for (;;) {
        if (total == read.size()) {
            if (total > maxBytes)
                break;
            // The file was longer than fstat said. Room doubles, from at least 4,096 bytes, but
            // stops at one byte past the cap, which is enough to tell that it was passed.
            read.resize(qsizetype(std::min<qint64>(maxBytes + 1, std::max<qint64>(total * 2, 4096))));
        }
        const ssize_t n = ::read(fd.Get(), read.data() + total, size_t(read.size() - total));
        if (n < 0) {
            // A signal came before any data; nothing was read, so try again.
            if (errno == EINTR)
                continue;
            return Unreadable(QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (n == 0)
            break;
        total += n;
    }
    if (total > maxBytes)
        return Unreadable(QStringLiteral("%1 grew past %2 bytes while it was read").arg(path).arg(maxBytes));
    read.resize(qsizetype(total));
    bytes = std::move(read);
    return Result::Ok();
}

} // namespace VEXO::Serialization
