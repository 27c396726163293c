#include "core/AtomicFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace VEXO {

namespace {
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

Result AtomicFile::Write(const QString& path, const QByteArray& bytes)
{
    return Write(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

Result AtomicFile::Write(const QString& path, const Writer& writer)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Result::Fail(QStringLiteral("TO_save_failed"),
                            QStringLiteral("cannot open %1 for writing: %2").arg(path, file.errorString()));
    if (!writer(file)) {
        file.cancelWriting();
        return Result::Fail(QStringLiteral("TO_save_failed"),
                            QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    }
    if (!file.commit())
        return Result::Fail(QStringLiteral("TO_save_failed"),
                            QStringLiteral("cannot replace %1: %2").arg(path, file.errorString()));
    SyncFolder(QFileInfo(path).absolutePath());
    return Result::Ok();
}

} // namespace VEXO
