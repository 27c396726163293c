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
        previous_ = Log::SetSink([this](Log::Level, const QString& line) { lines.append(line); });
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

    QStringList lines;

private:
    Log::Sink previous_;
};

} // namespace VEXO::Testing
