/*
 * Keeps two picture stores, one shared by the whole workspace and one for the open project, each a
 * folder of pictures with a binary index beside them. Start loads the global index, ties the
 * project index to the opening and closing of projects, and imports packaged corpora that are
 * absent. Imports run as coroutines owned by tasks, giving up a frame between steps; a weak
 * reference to lifetime tells a resumed step whether the manager still exists. Project imports add
 * files and entries one by one, while a corpus is staged, walked, swapped into place and only then
 * committed to the global index.
 */
#include "assets/AssetManager.h"

#include "assets/AssetAddress.h"
#include "assets/CorpusImport.h"
#include "assets/FileImportManager.h"
#include "core/AtomicFile.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/NameValidator.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "platform/DataFolder.h"
#include "ui/LoadingManager.h"
#include "ui/ToastManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace VEXO::Navigation {

namespace {

using Serialization::AssetSourceData;
using Serialization::SerialisationManager;

// Matches anywhere in the name and in either case, so "ma_bulle2.png" counts. GetLocalAssetTexture
// passes the answer on to the decoder.
bool IsBubbleName(const QString& name)
{
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String("VIRGULE")) || upper.contains(QLatin1String("BULLE"));
}

// A transparent 128 by 128 picture, handed out when a stored one cannot be shown.
QImage Blank()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Decides whether WritePng may drop the alpha channel. A picture whose format has alpha still
// counts as opaque when each pixel's alpha is 255; the scan ends at the first one that differs.
bool IsOpaque(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return true;
    // The scan reads each line as QRgb values, which holds only for a 32-bit layout, so other
    // formats are converted first.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// Qt maps a PNG quality of 85 to zlib level 1: a photo is written three to five times faster than
// at the default level for files about 5% larger. Opaque pictures are written without alpha.
constexpr int PngQuality = 85;

// Writes through AtomicFile, with the encoder's own success as the answer of the write step. A
// null picture is refused before the target is touched.
Result WritePng(const QString& path, const QImage& texture)
{
    if (texture.isNull())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no picture to write to %1").arg(path));
    const QImage stored = IsOpaque(texture) ? texture.convertToFormat(QImage::Format_RGB32)
                                            : texture.convertToFormat(QImage::Format_ARGB32);
    return AtomicFile::Write(path, [&stored](QIODevice& device) { return stored.save(&device, "PNG", PngQuality); });
}

// Moves an unreadable file aside without replacing an earlier copy; false when it stays.
bool MoveAside(const QString& path)
{
    // The first copy takes the plain suffix and later ones add ".1", ".2" and so on up to ".1000";
    // when all of these are taken the file stays where it is. The link test matters because
    // exists() is false for a link whose target is gone, though the name is still in use.
    QString target = path + QLatin1String(AssetManager::UnreadableSuffix);
    for (int n = 1; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n) {
        if (n > 1000)
            return false;
        target = path + QLatin1String(AssetManager::UnreadableSuffix) + QLatin1Char('.') + QString::number(n);
    }
    return QFile::rename(path, target);
}

// True also for a link that points nowhere, which exists() alone reports as absent. Callers ask
// whether the name is taken, not whether the file can be read.
bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// The first manager made becomes the shared instance; a later one leaves it as it is.
AssetManager::AssetManager()
{
    if (!instance)
        instance = this;
}

// Stops the running tasks, saves both indexes and then withdraws the hooks given to
// ProjectManager. The hooks capture this, so they must not outlive the manager.
AssetManager::~AssetManager()
{
    // First, so the tasks cancelled below stop where they resume instead of running on.
    lifetime.reset();
    tasks.CancelAll();
    if (!IsInstalled())
        return;
    // SaveGlobalAssets reports a missing folder as a failure, so the folder is tested first to
    // keep a run without a workspace from logging an error.
    if (QFileInfo(GlobalPath()).isDir())
        if (Result r = SaveGlobalAssets(); !r)
            Log::Error(QStringLiteral("Global picture index not saved: %1").arg(r.detail));
    if (IsProjectActive())
        if (Result r = SaveLocalAssets(); !r)
            Log::Error(QStringLiteral("Project picture index not saved: %1").arg(r.detail));
    ProjectManager::SaveLocalAssets = nullptr;
    ProjectManager::AddNewLocalAsset = nullptr;
    instance = nullptr;
}

AssetManager* AssetManager::Instance() { return instance; }

// Loads the global index before anything else, because the corpus import below changes it and
// saves it again. The project hooks are set before the first return that depends on the global
// folder, so project pictures work without that folder.
void AssetManager::Start()
{
    if (!IsInstalled())
        return;
    InitialiseGlobalAssets();
    projectOpened = ProjectManager::OnProjectOpened.Subscribe([this](const Serialization::ProjectData&) {
        if (Result r = InitialiseLocalAssets(); !r)
            Log::Error(QStringLiteral("Project pictures not loaded: %1").arg(r.detail));
    });
    // The index is saved before the records are cleared, and both happen while the project still
    // counts as open, since SaveLocalAssets does nothing without an active project.
    projectClosed = ProjectManager::OnProjectClosed.Subscribe([this](const Serialization::ProjectData&) {
        if (Result r = SaveLocalAssets(); !r)
            Log::Error(QStringLiteral("Project picture index not saved on closing: %1").arg(r.detail));
        ClearLocalAssetMemory();
    });
    ProjectManager::SaveLocalAssets = [this] { return SaveLocalAssets(); };
    ProjectManager::AddNewLocalAsset = [this](const AssetSourceData& record, const QImage& texture) {
        // AddNewLocalAsset writes the new id and file name into the record it is given. The hook
        // receives a const record, so these go into a copy and the caller does not see them.
        AssetSourceData copy = record;
        return AddNewLocalAsset(copy, texture);
    };
    if (!QFileInfo(GlobalPath()).isDir())
        return;
    // The overlay only when there is work: a start with every packaged corpus in place costs
    // no more than a start with none.
    bool missing = rebuildGlobalIndex;
    // A packaged corpus counts as present as soon as its folder exists; its content is not
    // examined here. One absent folder is enough to start the import, which then passes over those
    // already there.
    for (const QString& name : coreClusters) {
        QString folder;
        if (NameValidator::ChildPath(GlobalPath(), name, folder) && !QFileInfo(folder).exists())
            missing = true;
    }
    // With nothing to import, the list of corpora still has to be read from the folders; otherwise
    // CoreClusters does this at its end.
    if (!missing) {
        UpdateClusters();
        return;
    }
    // Set before the overlay is asked for, because the work may begin later than this call;
    // CoreClusters clears it when the import ends.
    isImportingCoreClusters = true;
    Overlay(true, [this, alive = std::weak_ptr<void>(lifetime)] {
        if (alive.expired())
            return;
        InitializeCoreClusterAsync([this] {
            Overlay(false, {});
            if (GameManager* game = GameManager::Instance(); game && GameManager::IsMobileVersion())
                game->HandlePopUpMobile();
        });
    });
}

// Gives the number of pictures the project can still take, or -1 when there is no limit. With a
// limit of 50 and 48 entries it gives 2; with 53 entries it gives 0, never a negative number that
// would read as "no limit".
int AssetManager::Slots() const
{
    if (maxLocalAsset < 0)
        return -1;
    return std::max(0, maxLocalAsset - int(localAssetsDictionary.Count()));
}

QString AssetManager::GlobalPath() const
{
    return UserManager::Root() + QStringLiteral("/VEXOProjects/GlobalAssets");
}

// Empty when no project is selected, and callers must test for that before adding a file name.
// Otherwise the folder is made on demand, so merely asking for the path can create it; the path is
// returned even if that fails.
QString AssetManager::LocalPath() const
{
    const ProjectManager* projects = ProjectManager::Instance();
    if (!projects || !projects->IsProjectSelected())
        return {};
    const QString project = projects->ActiveProjectPath();
    if (project.isEmpty())
        return {};
    const QString path = project + QStringLiteral("/LocalAssets");
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    return path;
}

// Asks for a selected user as well as a selected project, which is stricter than LocalPath.
bool AssetManager::IsProjectActive() const
{
    const UserManager* users = UserManager::Instance();
    const ProjectManager* projects = ProjectManager::Instance();
    return users && users->IsUserSelected() && projects && projects->IsProjectSelected();
}

// Null both for an unknown id and for an entry without a record, so callers need a single test.
std::shared_ptr<AssetSourceData> AssetManager::FindLocalAsset(const QUuid& id) const
{
    const auto* found = localAssetsDictionary.Find(id);
    return found ? *found : nullptr;
}

// Replaces the store with the index read from path. When reading fails the store ends up empty and
// the file is moved aside, which frees its name for a fresh index. If it cannot be moved, blocked
// is set and SaveIndex then refuses to write over it.
Result AssetManager::LoadIndex(const QString& path, AssetDictionary& store, bool& blocked, const char* which)
{
    blocked = false;
    // Read into a separate dictionary, so that entries from a read that fails halfway never reach
    // the store.
    AssetDictionary loaded;
    const Result r = SerialisationManager::LoadBinary(path, loaded);
    if (r) {
        store.Clear();
        store.Reserve(loaded.Count());
        // An index is outside input: entries without a record are dropped.
        for (const auto& [key, record] : loaded)
            if (record)
                store.Add(key, record);
        return r;
    }
    store.Clear();
    if (MoveAside(path)) {
        Log::Error(QStringLiteral("%1 could not be read and was moved aside: %2").arg(QLatin1String(which), r.detail));
    } else {
        blocked = true;
        Log::Error(QStringLiteral("%1 could not be read nor moved aside; it will not be overwritten: %2")
                       .arg(QLatin1String(which), r.detail));
    }
    // The user is told in both cases, as the pictures are missing from the store whether or not
    // the file could be moved.
    Toast(QStringLiteral("TO_assets_unreadable"), true);
    return r;
}

// The single way to write either index. The blocked flag comes from LoadIndex and protects a file
// that could be neither read nor moved: writing here would replace it with a store that began
// empty.
Result AssetManager::SaveIndex(const QString& path, const AssetDictionary& store, bool blocked)
{
    if (blocked)
        return Result::Fail(QStringLiteral("TO_save_failed"),
                            QStringLiteral("%1 could not be read earlier and is kept as it is").arg(path));
    return SerialisationManager::SaveBinary(path, store);
}

// Prepares the global folder and its index at the start. Without a workspace folder it does
// nothing, so no folder tree is made before the workspace exists. The corpora are not imported
// here: an upgrade only clears the ground and sets rebuildGlobalIndex for CoreClusters.
void AssetManager::InitialiseGlobalAssets()
{
    const QString workspace = UserManager::Root() + QStringLiteral("/VEXOProjects");
    if (!QFileInfo(workspace).isDir())
        return;
    const QString global = GlobalPath();
    if (!QFileInfo(global).isDir())
        QDir().mkpath(global);
    CorpusImport::RemoveStaleFolders(global);
    const QString index = global + QLatin1Char('/') + QLatin1String(GlobalIndexName);
    const GameManager* game = GameManager::Instance();
    rebuildGlobalIndex = false;
    if (game && game->globalAssetUpgrade) {
        // Older data: the packaged corpora are imported again and the index is rebuilt from the
        // corpus folders that remain, so the corpora the user imported survive. Loose files
        // (the index, copies moved aside) are no corpus and go.
        QStringList packaged;
        // Names are normalized before they are compared with the folder names; otherwise a
        // packaged corpus could be taken for one of the user's and kept in its old state.
        for (const QString& name : coreClusters)
            packaged << NameValidator::Normalized(name);
        const QFileInfoList found = QDir(global).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& info : found) {
            // Only a real folder that is not a packaged corpus survives. Links are removed even
            // when they lead to a folder, and so are loose files, the old index among them.
            if (info.isDir() && !info.isSymLink() && !packaged.contains(info.fileName()))
                continue;
            if (!CorpusImport::RemoveFolder(info.filePath()))
                Log::Warning(QStringLiteral("%1 could not be removed for the upgrade").arg(info.filePath()));
        }
        rebuildGlobalIndex = true;
    }
    globalAssetsDictionary.Clear();
    globalIndexBlocked = false;
    // After an upgrade the index has normally just been removed, so the store stays empty until
    // CoreClusters fills it. A missing index is no error.
    if (Exists(index))
        LoadIndex(index, globalAssetsDictionary, globalIndexBlocked, GlobalIndexName);
}

// Called when a project opens. Without an active project it succeeds and raises nothing; a project
// without an index gets an empty one written at once.
Result AssetManager::InitialiseLocalAssets()
{
    if (!IsProjectActive())
        return Result::Ok();
    const QString folder = LocalPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return Result::Fail(QStringLiteral("ER_project_error"), QStringLiteral("no picture folder for the project"));
    const QString index = folder + QLatin1Char('/') + QLatin1String(LocalIndexName);
    localIndexBlocked = false;
    Result result = Result::Ok();
    if (Exists(index)) {
        result = LoadIndex(index, localAssetsDictionary, localIndexBlocked, LocalIndexName);
    } else {
        localAssetsDictionary.Clear();
        result = SaveIndex(index, localAssetsDictionary, false);
    }
    // Raised even when the index could not be read: the store has been emptied by then, and
    // listeners would otherwise go on showing the previous project's pictures.
    OnLocalAssetUpdated.Raise();
    OnProjectInitialized.Raise();
    return result;
}

// A missing global folder is a failure here, unlike in SaveLocalAssets, because the caller has
// entries that would be lost.
Result AssetManager::SaveGlobalAssets()
{
    const QString global = GlobalPath();
    if (!QFileInfo(global).isDir())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no folder %1").arg(global));
    return SaveIndex(global + QLatin1Char('/') + QLatin1String(GlobalIndexName), globalAssetsDictionary,
                     globalIndexBlocked);
}

// Succeeds without writing when no project is active or its picture folder does not exist. The
// path is put together here rather than taken from LocalPath, which would create the folder as a
// side effect of saving.
Result AssetManager::SaveLocalAssets()
{
    if (!IsProjectActive())
        return Result::Ok();
    const ProjectManager* projects = ProjectManager::Instance();
    const QString folder = projects->ActiveProjectPath() + QStringLiteral("/LocalAssets");
    if (!QFileInfo(folder).isDir())
        return Result::Ok();
    return SaveIndex(folder + QLatin1Char('/') + QLatin1String(LocalIndexName), localAssetsDictionary,
                     localIndexBlocked);
}

// Calls Clear on each record but leaves the entries in the dictionary. They stay until
// InitialiseLocalAssets replaces them for the next project.
void AssetManager::ClearLocalAssetMemory()
{
    for (auto& [id, record] : localAssetsDictionary)
        if (record)
            record->Clear();
}

// Serves a picture from the record's cached sprite when there is one, else resolves the address,
// decodes the file and caches the result. For an unknown id texture is left untouched; for a
// picture that cannot be read it receives a blank one, though the result is still a failure.
Result AssetManager::GetLocalAssetTexture(const QUuid& id, QImage& texture)
{
    const auto record = FindLocalAsset(id);
    if (!record) {
        Log::Error(QStringLiteral("texture not founded"));
        return Result::Fail(QStringLiteral("TO_picture_unreadable"), QStringLiteral("texture not founded"));
    }
    if (const auto& cached = record->CachedSprite()) {
        texture = cached->texture;
        return Result::Ok();
    }
    QString path;
    // The address comes from the index, so it is resolved against the project's folder instead of
    // being joined to it as plain text.
    Result r = AssetAddress::Resolve(LocalPath(), record->sourceAdress, path);
    DecodedPicture picture;
    if (r) {
        picture = FileImportManager::ConvertFile(path, IsBubbleName(record->sourceAdress));
        if (!picture.ok)
            r = Result::Fail(QStringLiteral("TO_picture_unreadable"), picture.detail);
    }
    if (!r) {
        // A blank picture keeps the panel drawable; it is not cached, so a repaired file shows.
        Log::Warning(QStringLiteral("Picture %1 not shown: %2").arg(id.toString(QUuid::WithoutBraces), r.detail));
        texture = Blank();
        return r;
    }
    // Cached only after a successful decode. The sprite also carries the decoder's bilinear
    // setting, which the texture alone would lose.
    auto sprite = std::make_shared<Serialization::AssetSprite>();
    sprite->texture = picture.texture;
    sprite->bilinear = picture.bilinear;
    record->SetSprite(sprite);
    texture = picture.texture;
    return Result::Ok();
}

// Writes the new picture over the file the entry already names. Id and address stay the same, so
// the index does not have to be saved.
Result AssetManager::ChangeLocalAssetTexture(const QUuid& id, const QImage& texture)
{
    const auto record = FindLocalAsset(id);
    if (!record)
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("texture not founded"));
    QString path;
    if (Result r = AssetAddress::Resolve(LocalPath(), record->sourceAdress, path); !r)
        return r;
    if (Result r = WritePng(path, texture); !r)
        return r;
    OnLocalAssetUpdated.Raise();
    return Result::Ok();
}

// Stores a new picture under the address the record carries and gives the record its new id and
// bare file name. The file is written before the entry is added, so a failed write leaves no entry
// without a picture. The index is not saved here; that is left to a later SaveLocalAssets.
Result AssetManager::AddNewLocalAsset(AssetSourceData& record, const QImage& texture)
{
    QString path;
    if (Result r = AssetAddress::Resolve(LocalPath(), record.sourceAdress, path); !r)
        return r;
    if (Result r = WritePng(path, texture); !r)
        return r;
    auto stored = std::make_shared<AssetSourceData>(record);
    // Stored by its bare name, so the project folder can move.
    stored->sourceAdress = QFileInfo(path).fileName();
    stored->SetTexture(texture);
    // An id already set on the caller's record is ignored. A new one is drawn until it is free in
    // this project, as the dictionary is keyed by it.
    QUuid id = QUuid::createUuid();
    while (localAssetsDictionary.ContainsKey(id))
        id = QUuid::createUuid();
    stored->id = id;
    record.id = id;
    record.sourceAdress = stored->sourceAdress;
    localAssetsDictionary.Add(id, stored);
    OnLocalAssetUpdated.Raise();
    return Result::Ok();
}

// Removes the entry, then its file, then saves the index, and raises both events whatever happened
// to the file. The address is resolved before the entry goes. A result that is a failure therefore
// does not mean the entry is still there; only an unknown id leaves the store unchanged.
Result AssetManager::RemoveLocalAsset(const QUuid& id)
{
    const auto record = FindLocalAsset(id);
    if (!record) {
        Log::Warning(QStringLiteral("Asset not founded"));
        return Result::Fail(QStringLiteral("TO_deletion_failed"), QStringLiteral("Asset not founded"));
    }
    record->Clear();
    QString path;
    const Result resolved = AssetAddress::Resolve(LocalPath(), record->sourceAdress, path);
    localAssetsDictionary.Remove(id);
    Result result = Result::Ok();
    if (!resolved) {
        // The entry goes; a file its address does not safely name is left alone.
        Log::Warning(QStringLiteral("Picture %1 removed without touching a file: %2")
                         .arg(id.toString(QUuid::WithoutBraces), resolved.detail));
        // The caller hears of the unusable address, while a file that merely cannot be deleted is
        // logged and does not change the result.
        result = resolved;
    } else if (Exists(path) && !QFile::remove(path)) {
        Log::Warning(QStringLiteral("Picture file %1 could not be deleted").arg(path));
    }
    if (Result saved = SaveLocalAssets(); !saved) {
        Log::Error(QStringLiteral("Project picture index not saved after a removal: %1").arg(saved.detail));
        result = saved;
    }
    OnAssetRemoved.Raise();
    OnLocalAssetUpdated.Raise();
    Toast(QStringLiteral("TO_image_deletion"), false);
    return result;
}

// Lets the user pick pictures and imports them behind the overlay. The manager may be gone when
// the picker answers or when the overlay starts its work, so both steps test alive before they
// touch this. done is not called when the choice is empty or refused.
void AssetManager::ImportNewLocalAsset(std::function<void(const std::vector<QUuid>&)> done)
{
    auto start = [this, alive = std::weak_ptr<void>(lifetime), done = std::move(done)](const QStringList& paths) {
        if (alive.expired())
            return;
        // The choice is taken whole or not at all: with 2 free places and 3 pictures none is
        // imported. A negative count means no limit and skips the test.
        const int free = Slots();
        if (free >= 0 && free < paths.size()) {
            Toast(QStringLiteral("TO_too_many_images"), true);
            return;
        }
        // An empty list or a blank first path means that nothing was chosen, and ends the request
        // without a message.
        if (paths.isEmpty() || paths.first().trimmed().isEmpty())
            return;
        auto run = [this, alive, paths, done] {
            if (alive.expired())
                return;
            tasks.Start(ImportBehindOverlay(paths, done));
        };
        Overlay(true, std::move(run));
    };
    if (FileImportManager* importer = FileImportManager::Instance()) {
        importer->ImportImages(std::move(start));
    } else {
        FileImportManager picker;
        picker.ImportImages(std::move(start));
    }
}

// Runs one device import and takes the overlay away when it ends, before done is called. The
// overlay also goes when the import was dropped because another one was running.
Task AssetManager::ImportBehindOverlay(QStringList paths, std::function<void(const std::vector<QUuid>&)> done)
{
    // An optional tells two outcomes apart: it stays empty if collect was never called, and holds
    // an empty list if the import ran but no picture could be added. In the second case done is
    // still called.
    auto added = std::make_shared<std::optional<std::vector<QUuid>>>();
    // Named, not temporaries of the co_await expression, which g++ 12 mishandles.
    std::function<void(const std::vector<QUuid>&)> collect = [added](const std::vector<QUuid>& ids) { *added = ids; };
    Task import = AddLocalAssetsAsync(std::move(paths), std::move(collect));
    co_await import;
    Overlay(false, {});
    // A request dropped because another import runs reports nothing.
    if (done && added->has_value())
        done(**added);
}

// Handed to tasks, so that the destructor's CancelAll reaches an import still running.
Task AssetManager::AddLocalAssetsAsync(QStringList paths, std::function<void(const std::vector<QUuid>&)> done)
{
    return tasks.Start(DeviceImport(std::move(paths), std::move(done)));
}

// The overload for pictures copied out of the corpora; CorpusCopy describes what a row holds.
Task AssetManager::AddLocalAssetsAsync(std::vector<QStringList> rows, std::function<void()> callback)
{
    return tasks.Start(CorpusCopy(std::move(rows), std::move(callback)));
}

// Adds the given files to the project one per frame. It shares isAddingAssets with CorpusCopy, so
// only one of the two runs at a time; a second request ends after a frame without calling done. A
// picture that fails is counted and logged, and the rest go on.
Task AssetManager::DeviceImport(QStringList paths, std::function<void(const std::vector<QUuid>&)> done)
{
    if (isAddingAssets) {
        co_await NextFrame();
        co_return;
    }
    isAddingAssets = true;
    Progress(0.0);
    std::vector<QUuid> added;
    int failures = 0;
    for (int i = 0; i < paths.size(); ++i) {
        const QString& source = paths[i];
        auto record = std::make_shared<AssetSourceData>();
        record->id = QUuid::createUuid();
        QString stored;
        // The free name is looked up just before each write, not for the whole batch beforehand.
        // Two files called cat.jpg from different folders thus become cat.png and cat(1).png, as
        // the first is on disk when the second is named.
        const Result r = AddAssetFile(source, FreeFileName(LocalPath(), source), stored);
        if (r) {
            record->sourceAdress = stored;
            localAssetsDictionary.Add(record->id, record);
            added.push_back(record->id);
        } else {
            ++failures;
            Log::Warning(QStringLiteral("Picture %1 not imported: %2").arg(source, r.detail));
        }
        // Failed pictures count as well, so the bar reaches its end: the first of four gives 0.25
        // and the last gives 1.
        Progress(double(i + 1) / double(paths.size()));
        co_await NextFrame();
    }
    // Listeners are told once for the whole batch, and the index is likewise saved once below
    // rather than after each picture.
    OnLocalAssetUpdated.Raise();
    if (added.size() > 1)
        Toast(QStringLiteral("TO_images"), false);
    else if (added.size() == 1)
        Toast(QStringLiteral("TO_image"), false);
    if (failures > 0)
        Toast(QStringLiteral("TO_picture_unreadable"), true);
    if (Result r = SaveLocalAssets(); !r)
        Log::Error(QStringLiteral("Project picture index not saved after an import: %1").arg(r.detail));
    // Cleared before done is called, so that done may ask for another import without having it
    // dropped.
    isAddingAssets = false;
    if (done)
        done(added);
    co_await NextFrame();
}

// Copies corpus pictures into the project. A row holds the source path, author, title, link and
// global id, in that order; a row with fewer than five fields is passed over but still moves the
// progress on. The flag isAddingAssets works as in DeviceImport.
Task AssetManager::CorpusCopy(std::vector<QStringList> rows, std::function<void()> callback)
{
    if (isAddingAssets) {
        co_await NextFrame();
        co_return;
    }
    isAddingAssets = true;
    int failures = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList& row = rows[i];
        if (row.size() >= 5) {
            auto record = std::make_shared<AssetSourceData>();
            record->id = QUuid::createUuid();
            record->author = row[1];
            record->title = row[2];
            // A link is what marks a record as isLorvane; with an empty field both members keep
            // their defaults.
            if (!row[3].isEmpty()) {
                record->isLorvane = true;
                record->arklink = row[3];
            }
            // Text that is no valid id parses to a null id, which is skipped below. Bubble data is
            // taken over only if the global entry is still there; without it the picture is copied
            // all the same.
            const QUuid globalId = QUuid::fromString(row[4]);
            if (!row[4].isEmpty() && !globalId.isNull())
                if (const auto* global = globalAssetsDictionary.Find(globalId); global && *global)
                    record->bubbleData = Serialization::BubbleSourceData::DeepCopy((*global)->bubbleData);
            QString stored;
            const Result r = AddAssetFile(row[0], FreeFileName(LocalPath(), row[0]), stored);
            if (r) {
                record->sourceAdress = stored;
                localAssetsDictionary.Add(record->id, record);
            } else {
                ++failures;
                Log::Warning(QStringLiteral("Corpus picture %1 not copied: %2").arg(row[0], r.detail));
            }
        }
        Progress(double(i + 1) / double(rows.size()));
        co_await NextFrame();
    }
    OnLocalAssetUpdated.Raise();
    if (Result r = SaveLocalAssets(); !r)
        Log::Error(QStringLiteral("Project picture index not saved after a copy: %1").arg(r.detail));
    // The callback runs after the index was saved, but while isAddingAssets is still set, unlike
    // done in DeviceImport.
    if (callback)
        callback();
    if (rows.size() > 1)
        Toast(QStringLiteral("TO_images"), false);
    else if (rows.size() == 1)
        Toast(QStringLiteral("TO_image"), false);
    if (failures > 0)
        Toast(QStringLiteral("TO_picture_unreadable"), true);
    isAddingAssets = false;
    co_await NextFrame();
}

// Reads, decodes and stores one file as PNG in the project's folder, whatever its original format.
// It adds no entry to the store: the caller does this with storedName, which stays empty on each
// failure.
Result AssetManager::AddAssetFile(const QString& sourcePath, const QString& fileName, QString& storedName)
{
    storedName.clear();
    const QString folder = LocalPath();
    if (folder.isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no open project"));
    QString target;
    // The target is checked before the source is read, so a bad name costs no decoding.
    if (Result r = AssetAddress::Resolve(folder, fileName, target); !r)
        return r;
    QFile file(sourcePath);
    const QFileInfo info(sourcePath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return Result::Fail(QStringLiteral("TO_picture_unreadable"), QStringLiteral("%1 cannot be read").arg(sourcePath));
    constexpr qint64 maxBytes = qint64(512) * 1024 * 1024;
    // Reading one byte past the limit shows whether the file exceeds it without relying on its
    // reported size. A file of exactly 536,870,912 bytes passes; one byte more is refused.
    const QByteArray bytes = file.read(maxBytes + 1);
    file.close();
    if (bytes.size() > maxBytes)
        return Result::Fail(QStringLiteral("TO_picture_unreadable"), QStringLiteral("%1 is too large").arg(sourcePath));
    DecodedPicture picture = FileImportManager::DecodeForStore(bytes, maxAssetSize);
    if (!picture.ok)
        return Result::Fail(QStringLiteral("TO_picture_unreadable"), sourcePath + QStringLiteral(": ") + picture.detail);
    Result written = WritePng(target, picture.texture);
    // The decoded pixels are released before CleanMemory runs, as a long batch would otherwise
    // hold on to each large picture longer than needed.
    picture.texture = QImage();
    GameManager::CleanMemory();
    if (!written)
        return written;
    storedName = QFileInfo(target).fileName();
    return Result::Ok();
}

// Finds a PNG name not yet used in folder; nothing is reserved, so the file has to be written
// before the next name is asked for. Each number is added to the last candidate: if cat.png and
// cat(1).png exist, the next one tried is cat(1)(2).png. With an empty folder path the first
// candidate is returned untested.
QString AssetManager::FreeFileName(const QString& folder, const QString& sourcePath)
{
    QString stem = ProjectManager::FileNamePart(QFileInfo(sourcePath).completeBaseName());
    if (stem.isEmpty())
        stem = QStringLiteral("picture");
    QString candidate = stem + QStringLiteral(".png");
    for (int n = 1; !folder.isEmpty() && Exists(folder + QLatin1Char('/') + candidate); ++n) {
        // The limit below is measured in UTF-8 bytes, not characters, so accented names reach it
        // sooner.
        const QString next = QFileInfo(candidate).completeBaseName() + QStringLiteral("(%1).png").arg(n);
        // Names grow with every clash; past the file-name limit a fresh name is drawn.
        if (next.toUtf8().size() > 255) {
            candidate = QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".png");
            continue;
        }
        candidate = next;
    }
    return candidate;
}

namespace {

// Runs an import whose end callback must be called exactly once: a body that stops on the way
// (a failure thrown inside it) still ends the import, so no overlay waits for ever.
Task CallbackOnce(std::function<Task(std::function<void(const Result&)>)> start,
                  std::function<void(const Result&)> callback, std::weak_ptr<void> alive)
{
    // Shared rather than local, because copies of once may be held by the import and all of them
    // must see the same flag.
    auto called = std::make_shared<bool>(false);
    std::function<void(const Result&)> once = [called, callback, alive](const Result& result) {
        if (*called || alive.expired()) // a store going away tells no one
            return;
        *called = true;
        if (callback)
            callback(result);
    };
    Task inner = start(once);
    co_await inner;
    // Reached with the flag unset only if the import ended without reporting. The failure goes
    // through once as well, so a manager that is gone is still respected.
    if (!*called)
        once(Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("the import stopped before its end")));
}

} // namespace

// Looks for the folder with the packaged archives, the most specific place first: the environment
// variable, the build's own folder if compiled in, the folder beside the program, then the
// packaged data. The variable is taken as it stands, without a test that the folder exists; the
// last place is not tested either.
QString AssetManager::PackagedCorporaPath()
{
    const QByteArray overridden = qgetenv("VEXO_CORPORA_DIR");
    if (!overridden.isEmpty())
        return QString::fromLocal8Bit(overridden);
#ifdef VEXO_BUILD_CORPORA_DIR
    if (QFileInfo(QStringLiteral(VEXO_BUILD_CORPORA_DIR)).isDir())
        return QStringLiteral(VEXO_BUILD_CORPORA_DIR);
#endif
    // The program's folder can be asked for only once an application object exists.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/corpora");
        if (QFileInfo(beside).isDir())
            return beside;
    }
    return Platform::DataFolder::PackagedDataPath() + QStringLiteral("/corpora");
}

// Builds the list of corpora anew from the folders on disk, in name order, and tells the
// listeners. A folder without a Cluster.xml is passed over silently; one whose description cannot
// be read is logged and left out, so it does not hide the others.
void AssetManager::UpdateClusters()
{
    clustersList.clear();
    const QString global = GlobalPath();
    const QFileInfoList folders = QDir(global).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& folder : folders) {
        if (folder.fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString description = folder.filePath() + QStringLiteral("/Cluster.xml");
        const QFileInfo file(description);
        // A link that leads nowhere is not treated as absent: it goes on to Load, whose failure is
        // then logged.
        if (!file.exists() && !file.isSymLink())
            continue;
        auto cluster = std::make_shared<Serialization::ClusterSourceData>();
        if (Result r = SerialisationManager::Load(description, *cluster); !r) {
            Log::Warning(QStringLiteral("Failed to import Corpus, XML not valid: %1").arg(r.detail));
            continue;
        }
        clustersList.push_back(cluster);
    }
    OnClustersUpdated.Raise();
}

// Lets the user pick an archive and imports it behind the overlay, with a message for success or
// failure. As with pictures, a blank first path means that nothing was chosen.
void AssetManager::ImportNewCluster()
{
    auto start = [this, alive = std::weak_ptr<void>(lifetime)](const QStringList& paths) {
        if (alive.expired() || paths.isEmpty() || paths.first().trimmed().isEmpty())
            return;
        Overlay(true, [this, alive, paths] {
            if (alive.expired())
                return;
            // The callback uses this without a test of its own, since CallbackOnce drops the call
            // once lifetime has expired.
            ImportClusterFromArchiveAsync(paths, true, [this](const Result& result) {
                Overlay(false, {});
                // CommitCorpus only appends to clustersList, so a corpus imported a second time
                // would be listed twice until the list is rebuilt here.
                UpdateClusters();
                if (result) {
                    Toast(QStringLiteral("TO_corpus_imported"), false);
                } else {
                    Log::Warning(QStringLiteral("Corpus not imported: %1").arg(result.detail));
                    Toast(result.key, true);
                }
            });
        });
    };
    if (FileImportManager* importer = FileImportManager::Instance()) {
        importer->ImportZip(std::move(start));
    } else {
        FileImportManager picker;
        picker.ImportZip(std::move(start));
    }
}

// Wraps ArchiveImport in CallbackOnce, so the caller hears of one result even if the import stops
// early, and none once the manager is gone.
Task AssetManager::ImportClusterFromArchiveAsync(QStringList paths, bool showProgress, std::function<void(const Result&)> callback)
{
    return tasks.Start(CallbackOnce(
        [this, paths = std::move(paths), showProgress](std::function<void(const Result&)> once) {
            return ArchiveImport(paths, showProgress, std::move(once));
        },
        std::move(callback), lifetime));
}

Task AssetManager::ImportClusterFromSourceFolderAsync(QString folder, bool showProgress, std::function<void(const Result&)> callback)
{
    return tasks.Start(CallbackOnce(
        [this, folder = std::move(folder), showProgress](std::function<void(const Result&)> once) {
            return SourceFolderImport(folder, showProgress, std::move(once));
        },
        std::move(callback), lifetime));
}

// Not wrapped in CallbackOnce: FolderImport calls OnEnd itself, and the callback gets no result to
// look at.
Task AssetManager::AddClusterFromFolderAsync(QString path, bool showProgres, std::function<void()> OnEnd)
{
    return tasks.Start(FolderImport(std::move(path), showProgres, std::move(OnEnd)));
}

Task AssetManager::InitializeCoreClusterAsync(std::function<void()> callback)
{
    return tasks.Start(CoreClusters(std::move(callback)));
}

// Turns an archive into a corpus: name it, unpack it into a staging folder, then let ImportStaged
// do the rest. Each early failure reports through callback and ends after a frame.
Task AssetManager::ArchiveImport(QStringList paths, bool showProgress, std::function<void(const Result&)> callback)
{
    // Read from the frame after a wait: the store itself may be gone by then.
    const std::weak_ptr<void> alive = lifetime;
    QString name;
    Result named = paths.isEmpty() ? Result::Fail(QStringLiteral("TO_corpus_not_zip"), QStringLiteral("no archive given"))
                                   : CorpusImport::CorpusNameOf(paths.first(), name);
    const QString global = GlobalPath();
    if (named && !QFileInfo(global).isDir() && !QDir().mkpath(global))
        named = Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 cannot be made").arg(global));
    if (!named) {
        callback(named);
        co_await NextFrame();
        co_return;
    }
    // The staging folder lies in the global folder under a prefixed name, so the corpus of that
    // name stays untouched while unpacking. A leftover from an earlier attempt is removed first,
    // as its files would mix with the new ones.
    const QString staged = global + QLatin1Char('/') + QLatin1String(CorpusImport::StagingPrefix) + name;
    Result extracted = CorpusImport::RemoveFolder(staged) && QDir().mkpath(staged)
                           ? ZipExtractor::Extract(paths.first(), staged, archiveLimits)
                           : Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 cannot be made").arg(staged));
    if (!extracted) {
        // An archive refused halfway may already have written files, so the staging folder goes
        // with it.
        CorpusImport::RemoveFolder(staged);
        callback(extracted);
        co_await NextFrame();
        co_return;
    }
    auto result = std::make_shared<Result>();
    Task walk = ImportStaged(staged, name, showProgress, result);
    co_await walk;
    if (alive.expired())
        co_return;
    callback(*result);
    co_await NextFrame();
}

// Imports a plain folder by copying it to the staging folder and then following the same path as
// an archive. The source itself is only read.
Task AssetManager::SourceFolderImport(QString folder, bool showProgress, std::function<void(const Result&)> callback)
{
    // Read from the frame after a wait: the store itself may be gone by then.
    const std::weak_ptr<void> alive = lifetime;
    QString name;
    const QFileInfo source(folder);
    // The ending is added so that the folder's name passes the same checks as an archive's: a
    // folder Faune is judged as Faune.zip.
    Result named = source.isDir() && !source.isSymLink()
                       ? CorpusImport::CorpusNameOf(source.fileName() + QStringLiteral(".zip"), name)
                       : Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 is no folder").arg(folder));
    const QString global = GlobalPath();
    // A folder inside the global store is refused, since copying it would import a corpus from the
    // place where corpora are kept.
    if (named && NameValidator::IsInside(global, source.absoluteFilePath()))
        named = Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 is a corpus already").arg(folder));
    const QString staged = global + QLatin1Char('/') + QLatin1String(CorpusImport::StagingPrefix) + name;
    if (named && !(CorpusImport::RemoveFolder(staged) && QDir().mkpath(staged)))
        named = Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 cannot be made").arg(staged));
    // The levels an import reads, regular files only, within the archive caps.
    qint64 files = 0;
    qint64 bytes = 0;
    // The empty string stands for the folder itself. Only these three levels are copied; deeper or
    // other folders are ignored, and a level that is absent is skipped without an error.
    for (const QString& level : {QString(), QStringLiteral("/Highres"), QStringLiteral("/Thumbnails")}) {
        // The breaks in the inner loop leave only that loop, so a failure in one level has to be
        // noticed again here.
        if (!named)
            break;
        const QString from = source.absoluteFilePath() + level;
        const QFileInfo fromInfo(from);
        if (!fromInfo.isDir() || fromInfo.isSymLink())
            continue;
        if (!level.isEmpty())
            QDir().mkpath(staged + level);
        for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name)) {
            bytes += file.size();
            // Counts and sizes add up over all three levels, and the test comes before the copy.
            // With a limit of 100 entries the 101st file ends the import and is not copied.
            if (++files > archiveLimits.maxEntries || bytes > archiveLimits.maxTotalBytes) {
                named = Result::Fail(QStringLiteral("TO_corpus_archive_refused"), QStringLiteral("%1 holds too much").arg(folder));
                break;
            }
            if (!QFile::copy(file.filePath(), staged + level + QLatin1Char('/') + file.fileName())) {
                named = Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 cannot be copied").arg(file.filePath()));
                break;
            }
        }
    }
    if (!named) {
        // Without a name, staged is only the bare prefix and no folder was made for it, so there
        // is nothing to remove.
        if (!name.isEmpty())
            CorpusImport::RemoveFolder(staged);
        callback(named);
        co_await NextFrame();
        co_return;
    }
    auto result = std::make_shared<Result>();
    Task walk = ImportStaged(staged, name, showProgress, result);
    co_await walk;
    if (alive.expired())
        co_return;
    callback(*result);
    co_await NextFrame();
}

// The shared second half of both corpus imports: walk the staged files, swap the folder into
// place, then commit the entries. The order keeps an existing corpus of that name until the new
// one has been read in full. The outcome goes through result, as the awaited Task hands back no
// value.
Task AssetManager::ImportStaged(QString staged, QString name, bool showProgress, std::shared_ptr<Result> result)
{
    // Read from the frame after a wait: the store itself may be gone by then.
    const std::weak_ptr<void> alive = lifetime;
    auto outcome = std::make_shared<CorpusImport::Outcome>();
    Task walk = CorpusImport::Walk(*this, staged, name, showProgress, outcome);
    co_await walk;
    if (alive.expired())
        co_return; // the store is going; the staging folder is cleared at the next start
    // A walk that stopped early may not have set a result of its own, so its outcome is
    // overwritten with a failure.
    if (!walk.Done())
        outcome->result = Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("the walk of %1 stopped").arg(name));
    if (outcome->result)
        outcome->result = CorpusImport::SwapIntoPlace(staged, GlobalPath() + QLatin1Char('/') + name);
    // Covers a failed walk and a failed swap alike; in both cases nothing has been added to the
    // index.
    if (!outcome->result) {
        CorpusImport::RemoveFolder(staged);
        *result = outcome->result;
        co_return;
    }
    *result = CommitCorpus(name, outcome->cluster, outcome->entries);
    // Pictures left out by the walk do not fail the corpus; their number is only logged.
    if (outcome->skipped > 0)
        Log::Warning(QStringLiteral("Corpus %1: %2 pictures left out").arg(name).arg(outcome->skipped));
}

// Indexes a corpus folder that already lies in the global store, so there is neither staging nor a
// swap. Failures are logged and OnEnd is called all the same; only a manager that has gone away
// leaves it uncalled.
Task AssetManager::FolderImport(QString path, bool showProgress, std::function<void()> OnEnd)
{
    // Read from the frame after a wait: the store itself may be gone by then.
    const std::weak_ptr<void> alive = lifetime;
    const QFileInfo folder(path);
    // Links and folders outside the global store are refused, because entries are recorded under
    // the corpus's folder name and are looked up inside that store.
    if (folder.isDir() && !folder.isSymLink() && NameValidator::IsInside(GlobalPath(), folder.absoluteFilePath())) {
        const QString name = folder.fileName();
        auto outcome = std::make_shared<CorpusImport::Outcome>();
        Task walk = CorpusImport::Walk(*this, folder.absoluteFilePath(), name, showProgress, outcome);
        co_await walk;
        if (alive.expired())
            co_return;
        if (walk.Done() && outcome->result)
            outcome->result = CommitCorpus(name, outcome->cluster, outcome->entries);
        if (!outcome->result)
            Log::Warning(QStringLiteral("Corpus %1 not indexed: %2").arg(name, outcome->result.detail));
    } else {
        Log::Warning(QStringLiteral("%1 is no corpus folder").arg(path));
    }
    if (OnEnd)
        OnEnd();
    co_await NextFrame();
}

// Does the start's corpus work one at a time: first index again the folders kept by an upgrade,
// then import the packaged corpora whose folders are absent. callback runs once at the end, even
// if some imports failed.
Task AssetManager::CoreClusters(std::function<void()> callback)
{
    // Read from the frame after a wait: the store itself may be gone by then.
    const std::weak_ptr<void> alive = lifetime;
    isImportingCoreClusters = true;
    const QString global = GlobalPath();
    if (rebuildGlobalIndex) {
        // Cleared before the first wait, so a second run does not index the same folders again.
        rebuildGlobalIndex = false;
        for (const QFileInfo& folder : QDir(global).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            // Hidden folders and folders without a description are no corpora and are passed over.
            if (folder.fileName().startsWith(QLatin1Char('.')) || !QFileInfo(folder.filePath() + QStringLiteral("/Cluster.xml")).isFile())
                continue;
            Task again = FolderImport(folder.filePath(), false, {});
            co_await again;
            if (alive.expired())
                co_return;
        }
    }
    const QString packaged = PackagedCorporaPath();
    for (const QString& name : coreClusters) {
        QString folder;
        if (Result r = NameValidator::ChildPath(global, name, folder); !r) {
            Log::Error(QStringLiteral("Packaged corpus name %1 refused: %2").arg(name, r.detail));
            continue;
        }
        const QFileInfo there(folder);
        // Whatever already bears the name is left alone, a link that leads nowhere included.
        if (there.exists() || there.isSymLink())
            continue;
        auto result = std::make_shared<Result>();
        // Uses the wrapped import, so result is filled even when the import stops on the way.
        // Progress is turned off here.
        Task import = ImportClusterFromArchiveAsync({packaged + QLatin1Char('/') + name + QStringLiteral(".zip")}, false,
                                                    [result](const Result& r) { *result = r; });
        co_await import;
        if (alive.expired())
            co_return;
        // One failed corpus does not stop the others. As long as its folder is absent, Start finds
        // it missing again at the next run and repeats the import.
        if (!*result) {
            Log::Error(QStringLiteral("Packaged corpus %1 not imported: %2").arg(name, result->detail));
            Toast(result->key, true);
        }
    }
    isImportingCoreClusters = false;
    if (callback)
        callback();
    // The commits above only appended to the list, and corpora that were there before are not in
    // it yet, so it is read from the folders.
    UpdateClusters();
    co_await NextFrame();
}

// Puts a corpus's entries into the global index in place of its old ones and saves the index at
// once. The result is that of the save: on a failure the entries are in memory but not on disk.
Result AssetManager::CommitCorpus(const QString& name, const std::shared_ptr<Serialization::ClusterSourceData>& cluster,
                                  const std::vector<std::shared_ptr<AssetSourceData>>& entries)
{
    // A corpus imported again replaces its entries, so the index never grows without end.
    const QString prefix = name + QLatin1Char('/');
    // The ids are gathered first and removed afterwards, since removing while iterating would
    // disturb the loop. The slash in the prefix keeps similar names apart: Faune/ matches
    // Faune/lion.png but not Faune2/lion.png. Entries without a record are dropped too.
    std::vector<QUuid> stale;
    for (const auto& [id, record] : globalAssetsDictionary)
        if (!record || record->sourceAdress.startsWith(prefix))
            stale.push_back(id);
    for (const QUuid& id : stale)
        globalAssetsDictionary.Remove(id);
    for (const auto& entry : entries)
        globalAssetsDictionary.Set(entry->id, entry);
    if (cluster)
        clustersList.push_back(cluster);
    return SaveGlobalAssets();
}

// The toast hook, when set, receives the bare key and replaces the on-screen message; otherwise
// the key is turned into text first.
void AssetManager::Toast(const QString& key, bool alert) const
{
    if (toast) {
        toast(key, alert);
        return;
    }
    Utilities::ToastManager::Toast(GameManager::GetSafeTextForKey(key),
                                   alert ? Utilities::ToastManager::ToastStyle::Alert
                                         : Utilities::ToastManager::ToastStyle::Classic);
}

// Shows or hides the overlay and hands it the work to run. With neither a hook nor an overlay the
// work runs at once, before this returns, so callers must not count on a delay.
void AssetManager::Overlay(bool shown, std::function<void()> work) const
{
    if (loadingOverlay)
        loadingOverlay(shown, std::move(work));
    else if (auto* overlay = Utilities::LoadingManager::Instance())
        overlay->SetLoadingStatus(shown, std::move(work));
    else if (work)
        work();
}

// Expects a share from 0 to 1. Without a hook or an overlay the value is dropped.
void AssetManager::Progress(double progress) const
{
    if (loadingProgress)
        loadingProgress(progress);
    else if (auto* overlay = Utilities::LoadingManager::Instance())
        overlay->SetLoadingProgress(progress);
}

} // namespace VEXO::Navigation
