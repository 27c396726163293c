/*
 * Info, Warning and Error all go through Write, which copies the shared settings under a mutex,
 * then prints and calls the sink.
 */
#include "core/Log.h"

#include <cstdio>
#include <mutex>

namespace VEXO {

namespace {
// Function-local statics are built on first use, so logging also works during static
// initialization elsewhere.
std::mutex& LogMutex() { static std::mutex m; return m; }
Log::Sink& CurrentSink() { static Log::Sink sink; return sink; }
bool& Echo() { static bool echo = true; return echo; }
} // namespace

void Log::Info(const QString& line) { Write(Level::Info, line); }
void Log::Warning(const QString& line) { Write(Level::Warning, line); }
void Log::Error(const QString& line) { Write(Level::Error, line); }

void Log::Write(Level level, const QString& line)
{
    Sink sink;
    bool echo;
    {
        // The lock covers only the copying. The mutex is not recursive, so a sink that logs or
        // calls SetSink would deadlock if called inside this block.
        std::lock_guard lock(LogMutex());
        sink = CurrentSink();
        echo = Echo();
    }
    if (echo) {
        const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
        std::fprintf(stderr, "[vexo %s] %s\n", tag, line.toUtf8().constData());
    }
    if (sink)
        sink(level, line);
}

Log::Sink Log::SetSink(Sink sink)
{
    std::lock_guard lock(LogMutex());
    std::swap(sink, CurrentSink());
    return sink;
}

void Log::SetEchoToStderr(bool echo)
{
    std::lock_guard lock(LogMutex());
    Echo() = echo;
}

} // namespace VEXO
