// Cold start to the first screen drawn, against an empty Qt window's start, printed side by
// side. Each sample is a fresh process (libraries loaded, Qt started, fonts found), timed from
// launch to the end of the first full draw of its window:
// - "empty Qt window": a QApplication showing an empty 1366 x 768 QMainWindow;
// - "VEXO": the application's own start-up path (scene 0, the workspace folder in a fresh empty
//   data folder, then scene 1 with every manager and screen), its main window drawn once.
// The medians of a fixed number of runs are printed with their ratio. Runs offscreen.
#include "app/SceneLoader.h"
#include "app/SceneOne.h"
#include "app/StartOptions.h"
#include "core/FrameClock.h"
#include "core/LoadInitSceneOnPlay.h"
#include "core/Log.h"
#include "core/SceneManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace VEXO;

namespace {

constexpr int Runs = 9;

int EmptyWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1366, 768);
    window.show();
    QCoreApplication::processEvents();
    window.grab();
    return 0;
}

int Vexo(int argc, char** argv)
{
    QApplication app(argc, argv);
    Log::SetSink([](Log::Level, const QString&) {});
    App::SceneLoader scenes(App::StartOptions{});
    scenes.Install();
    LoadInitSceneOnPlay guard;
    for (int i = 0; i < 10000 && !(SceneManager::ActiveScene() == 1 && scenes.Main()); ++i) {
        QCoreApplication::processEvents();
        FrameClock::Main().Tick(1.0 / 60.0);
    }
    if (!scenes.Main())
        return 2;
    QCoreApplication::processEvents();
    scenes.Main()->grab();
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall time of one child process, in milliseconds; negative when it failed.
double TimeChild(const QString& program, const QString& mode)
{
    QTemporaryDir data;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEXO_DATA_DIR"), data.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QStringLiteral("--child"), mode});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return std::strcmp(argv[2], "vexo") == 0 ? Vexo(argc, argv) : EmptyWindow(argc, argv);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> empty, vexo;
    for (int i = 0; i < Runs; ++i) {
        // Interleaved, so a busy machine slows both alike.
        empty.push_back(TimeChild(self, QStringLiteral("empty")));
        vexo.push_back(TimeChild(self, QStringLiteral("vexo")));
        if (empty.back() < 0 || vexo.back() < 0) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
    }
    const double e = Median(empty);
    const double v = Median(vexo);
    std::printf("cold start to first frame drawn (median of %d fresh processes)\n", Runs);
    std::printf("  %-18s %10.1f ms\n", "empty Qt window", e);
    std::printf("  %-18s %10.1f ms\n", "VEXO", v);
    std::printf("  %-18s %10.2fx  (goal: under 5x)\n", "ratio", v / e);
    return 0;
}
