#include "app/FrameTicker.h"
#include "app/SceneLoader.h"
#include "app/StartOptions.h"
#include "content/TextFonts.h"
#include "core/LoadInitSceneOnPlay.h"
#include "core/Log.h"
#include "core/SceneManager.h"
#include "platform/ShareSheet.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTimer>

using namespace VEXO;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VEXO"));
    QApplication::setOrganizationName(QStringLiteral("VEXO"));
    const App::StartOptions options = App::StartOptions::Parse(QApplication::arguments());
    // Before any scene: texts and exports draw in these faces from their first frame.
    Editor::TextFonts::Register();
    // Only the program opens the file manager; tests never set it.
    Platform::ShareSheet::opener = [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };

    App::FrameTicker ticker;
    ticker.Start();
    App::SceneLoader scenes(options);
    scenes.Install();

    Subscription quitWhenReady;
    if (options.quitAfterStart) {
        quitWhenReady = SceneManager::OnSceneLoaded.Subscribe([](int scene) {
            if (scene == 1)
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        });
        QTimer::singleShot(30000, qApp, [] {
            Log::Error(QStringLiteral("Scene 1 not reached"));
            QCoreApplication::exit(2);
        });
    }

    LoadInitSceneOnPlay guard; // no scene is active yet: it sends the application to scene 0
    return QApplication::exec();
}
