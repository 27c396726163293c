// The project's picture index as the picture store itself writes and reads it, for the
// interoperability test against Mono (run_interop.sh):
//   write-project-index <file>  imports two pictures and enters a speech bubble and an online
//                               picture into a fresh project, then copies its "LocalAssets.bin"
//   load-project-index <file>   opens a project whose "LocalAssets.bin" is <file> and prints the
//                               canonical text of the store as loaded
#include "InteropDump.h"

#include "assets/AssetManager.h"
#include "core/FrameClock.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/records/UserData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

struct Project {
    // Members die in reverse order, so the store goes first, then the project and user managers,
    // and the temporary directory is removed last, when none of them is left to use it.
    QTemporaryDir dir;
    std::unique_ptr<Navigation::UserManager> users;
    std::unique_ptr<Navigation::ProjectManager> projects;
    std::unique_ptr<Navigation::AssetManager> store;

    // Brings the managers up in a fixed order: the data directory exists before any manager is
    // made, the users and projects are started before a user is entered and selected, and the
    // store starts only after that. False means the user or one of the two project steps failed;
    // the callers then stop with exit code 1.
    bool Open()
    {
        // The variable holds for the whole process, so a second Project opened while one is in use
        // would redirect it to another directory.
        qputenv("VEXO_DATA_DIR", dir.path().toLocal8Bit());
        QDir().mkpath(dir.path() + QStringLiteral("/VEXOProjects/Users"));
        users = std::make_unique<Navigation::UserManager>();
        projects = std::make_unique<Navigation::ProjectManager>();
        users->Start();
        projects->Start();
        UserData user;
        user.name = QStringLiteral("Interop");
        user.iconPath = QStringLiteral("");
        if (!users->NewUser(user))
            return false;
        users->SelectUser(user);
        store = std::make_unique<Navigation::AssetManager>();
        store->toast = [](const QString&, bool) {};
        store->Start();
        return projects->CreateNewProject(QStringLiteral("Interop"), ProjectData::Format::COMIC_STRIP) &&
               projects->NewShortProject();
    }
    QString Index() const { return projects->ActiveProjectPath() + QStringLiteral("/LocalAssets/LocalAssets.bin"); }
};

int WriteProjectIndex(const QString& target)
{
    Project p;
    if (!p.Open())
        return 1;
    QStringList files;
    for (const char* name : {"photo.jpg", "drawing.png"}) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(QColor(90, 140, 200));
        const QString path = p.dir.path() + QLatin1Char('/') + QLatin1String(name);
        image.save(path);
        files << path;
    }
    const Task import = p.store->AddLocalAssetsAsync(files);
    // The import advances with the frame clock, which nothing else turns here. At most 100 ticks
    // of 1/64 s are given, about 1.56 s of clock time, and the loop ends early once the task is
    // done.
    for (int i = 0; i < 100 && import.Running(); ++i)
        FrameClock::Main().Tick(1.0 / 64.0);
    AssetSourceData bubble;
    bubble.sourceAdress = QStringLiteral("BULLE_ronde.png");
    bubble.title = QStringLiteral("Bulle");
    bubble.bubbleData = std::make_shared<BubbleSourceData>();
    bubble.bubbleData->fields.emplace();
    auto area = std::make_shared<TextArea>();
    area->width = 62.5f;
    area->height = 30;
    area->posX = 18;
    area->posY = 21.25f;
    bubble.bubbleData->fields->push_back(area);
    AssetSourceData online;
    online.sourceAdress = QStringLiteral("Gargantua été.png");
    online.isLorvane = true;
    online.title = QStringLiteral("Gargantua");
    online.author = QStringLiteral("Rabelais");
    online.arklink = QStringLiteral("ark:/12148/btv1b8600027x");
    const QImage small(4, 4, QImage::Format_ARGB32);
    if (!p.store->AddNewLocalAsset(bubble, small) || !p.store->AddNewLocalAsset(online, small))
        return 1;
    // Two imported pictures, the bubble and the online picture make 4 entries. This count is also
    // what catches an import that did not finish within the ticks above.
    if (!p.store->SaveLocalAssets() || p.store->LocalAssetsDictionary().Count() != 4)
        return 1;
    // QFile::copy refuses to overwrite, so a target left by an earlier run has to go first.
    QFile::remove(target);
    return QFile::copy(p.Index(), target) ? 0 : 1;
}

// Swaps the index file while the project is closed, then reopens the project so that the store
// reads the foreign file by its normal path.
int LoadProjectIndex(const QString& source)
{
    Project p;
    if (!p.Open())
        return 1;
    // Path and project are both fetched while the project is active, since Index() builds its path
    // from the active project.
    const QString index = p.Index();
    std::shared_ptr<ProjectData> project = p.projects->ActiveProject();
    p.projects->CloseActiveProject();
    QFile::remove(index);
    if (!QFile::copy(source, index))
        return 1;
    bool unreadable = false;
    // An unreadable index is reported through this callback, so the result of OpenProject is not
    // relied on alone. The flag stays set once raised, whatever other messages follow.
    p.store->toast = [&](const QString& key, bool) { unreadable = unreadable || key == QLatin1String("TO_assets_unreadable"); };
    if (!p.projects->OpenProject(project) || unreadable) {
        std::fprintf(stderr, "the store did not load %s\n", qPrintable(source));
        return 1;
    }
    std::fputs(Interop::Dump(p.store->LocalAssetsDictionary()).toUtf8().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come before it.
    // The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "write-project-index")
        return WriteProjectIndex(args[2]);
    if (args.size() == 3 && args[1] == "load-project-index")
        return LoadProjectIndex(args[2]);
    std::fprintf(stderr, "usage: %s write-project-index|load-project-index <file>\n", argv[0]);
    return 2;
}
