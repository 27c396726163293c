#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace VEXO::Utilities::Export {

// One queued thumbnail file: bytes encoded on the main thread, written on a thread of its own
// once the export's per-frame service starts it. The writer owns its bytes and path; nothing
// else is shared with the thread. The file is replaced whole (written aside, then renamed).
class ThumbnailWriter {
public:
    ThumbnailWriter(QString path, QByteArray bytes);
    // Waits for a started write to end: a file is never left half-written by a shutdown.
    ~ThumbnailWriter();
    ThumbnailWriter(const ThumbnailWriter&) = delete;
    ThumbnailWriter& operator=(const ThumbnailWriter&) = delete;

    // What the thread runs: AtomicFile::Write unless replaced (tests hold a write back to order
    // it against a page delete). Taken on the main thread when a writer starts.
    static inline std::function<Result(const QString& path, const QByteArray& bytes)> writeFile;

    void Start();
    bool IsStarted() const { return started_; }
    bool IsStopped() const { return stopped_.load(std::memory_order_acquire); }
    // Valid once stopped.
    const Result& Outcome() const { return outcome_; }
    const QString& Path() const { return path_; }

private:
    QString path_;
    QByteArray bytes_;
    Result outcome_;
    bool started_ = false;
    std::atomic<bool> stopped_{false};
    std::thread thread_;
};

} // namespace VEXO::Utilities::Export
