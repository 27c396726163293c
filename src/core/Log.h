#pragma once

#include <QString>

#include <functional>

namespace VEXO {

// The application log. Lines go to stderr; tests may install a sink to read them.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const QString&)>;

    static void Info(const QString& line);
    static void Warning(const QString& line);
    static void Error(const QString& line);
    static void Write(Level level, const QString& line);

    // Replaces the sink (empty = stderr only); returns the previous one.
    static Sink SetSink(Sink sink);
    // When false, lines reach only the sink (tests keep their output quiet).
    static void SetEchoToStderr(bool echo);
};

} // namespace VEXO
