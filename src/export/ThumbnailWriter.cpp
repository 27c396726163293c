#include "export/ThumbnailWriter.h"

#include "core/AtomicFile.h"

namespace VEXO::Utilities::Export {

ThumbnailWriter::ThumbnailWriter(QString path, QByteArray bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}

ThumbnailWriter::~ThumbnailWriter()
{
    if (thread_.joinable())
        thread_.join();
}

void ThumbnailWriter::Start()
{
    if (started_)
        return;
    started_ = true;
    thread_ = std::thread([this, write = writeFile] {
        outcome_ = write ? write(path_, bytes_) : AtomicFile::Write(path_, bytes_);
        // The bytes are the writer's own; they go as soon as they are on disk.
        bytes_ = QByteArray();
        stopped_.store(true, std::memory_order_release);
    });
}

} // namespace VEXO::Utilities::Export
