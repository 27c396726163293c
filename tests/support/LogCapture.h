#pragma once

#include "core/Log.h"

#include <QStringList>

namespace VEXO::Testing {

// Collects the log lines written while it lives and puts the previous sink back when it goes,
// also when an assertion ends the test early.
class LogCapture {
public:
    LogCapture()
    {
        previous_ = Log::SetSink([this](Log::Level level, const QString& line) {
            lines.append(line);
            levels_.append(level);
        });
    }
    ~LogCapture() { Log::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const QString& part) const
    {
        for (const QString& line : lines)
            if (line.contains(part))
                return true;
        return false;
    }

    // The lines written at one level, in order.
    QStringList Lines(Log::Level level) const
    {
        QStringList picked;
        for (int i = 0; i < lines.size(); ++i)
            if (levels_[i] == level)
                picked.append(lines[i]);
        return picked;
    }

    QStringList lines;

private:
    QList<Log::Level> levels_;
    Log::Sink previous_;
};

} // namespace VEXO::Testing
