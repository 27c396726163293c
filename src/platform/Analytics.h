#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace VEXO::Platform {

// Usage analytics, kept local: each event is appended as one JSON line to "Analytics.log" in
// the persistent data folder; nothing is sent anywhere.
class Analytics {
public:
    struct Event {
        QString name;
        QList<QPair<QString, QString>> entries; // in the order they are reported

        bool operator==(const Event&) const = default;
    };

    static constexpr const char* LogName = "Analytics.log";
    // Past this size the log starts over, the previous one kept as "Analytics.log.old".
    static constexpr qint64 MaxLogBytes = 1 << 20;

    // False when the line could not be written (logged; never shown to the user).
    static bool Send(const Event& event);
    static QString LogPath();
};

} // namespace VEXO::Platform
