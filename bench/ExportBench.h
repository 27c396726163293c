#pragma once

// What the export benchmarks share: the data folder with a profile, timing a whole run, and the
// ffmpeg command line fed the same frames as the recorder, with the recorder's settings, as the
// peer to compare against.

#include "core/ActionStack.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/UserData.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace VEXO::Bench {

// The data and picture folders of a run, named in the environment before the application
// starts, which reads them from there.
struct Folders {
    QTemporaryDir data;
    QTemporaryDir gallery;
    Folders()
    {
        qputenv("VEXO_DATA_DIR", data.path().toLocal8Bit());
        qputenv("VEXO_PICTURES_DIR", gallery.path().toLocal8Bit());
    }
};

// The stores of a fresh data folder with the profile "Bench" made and selected, and the undo ring.
struct Profile {
    Navigation::UserManager users{false};
    Navigation::ProjectManager projects{false};
    Utilities::ActionStack ring;
    explicit Profile(const QString& dataPath)
    {
        QDir().mkpath(dataPath + QStringLiteral("/VEXOProjects/Users"));
        projects.Start();
        users.Start();
        Serialization::UserData user;
        user.name = QStringLiteral("Bench");
        user.iconPath = QStringLiteral("");
        users.NewUser(user);
        users.SelectUser(user);
    }
};

struct Timing {
    double best = 0, median = 0;
};

// Best and median wall time of `runs` runs, in milliseconds; zeros when a run fails.
inline Timing Measure(int runs, const std::function<bool()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!run()) {
            std::fprintf(stderr, "run failed\n");
            return {};
        }
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

// Encodes `frameCount` 1920 x 1080 BGRA frames (`frameAt(n)`) to `target` through the ffmpeg
// command line with libx264 veryfast at the recorder's bit rate and key-frame interval.
inline bool RecordWithCommandLine(int frameCount, const std::function<const QImage&(int)>& frameAt, const QString& target)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "1920x1080", "-r", "60",
                            "-i", "-", "-c:v", "libx264", "-preset", "veryfast", "-b:v", "5909760", "-g", "180",
                            "-x264-params", "scenecut=0", "-pix_fmt", "yuv420p", "-an", target});
    if (!ffmpeg.waitForStarted())
        return false;
    for (int n = 0; n < frameCount; ++n) {
        const QImage& frame = frameAt(n);
        const char* data = reinterpret_cast<const char*>(frame.constBits());
        qint64 left = frame.sizeInBytes();
        while (left > 0) {
            const qint64 w = ffmpeg.write(data, left);
            if (w < 0)
                return false;
            data += w;
            left -= w;
            while (ffmpeg.bytesToWrite() > (8 << 20))
                ffmpeg.waitForBytesWritten(-1);
        }
    }
    while (ffmpeg.bytesToWrite() > 0)
        ffmpeg.waitForBytesWritten(-1);
    ffmpeg.closeWriteChannel();
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

} // namespace VEXO::Bench
