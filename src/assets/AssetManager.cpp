#include "assets/AssetManager.h"

#include "assets/AssetAddress.h"
#include "assets/FileImportManager.h"
#include "core/AtomicFile.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"
#include "ui/LoadingManager.h"
#include "ui/ToastManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace VEXO::Navigation {

namespace {

using Serialization::AssetSourceData;
using Serialization::SerialisationManager;

bool IsBubbleName(const QString& name)
{
    const QString upper = name.toUpper();
    return upper.contains(QLatin1String("VIRGULE")) || upper.contains(QLatin1String("BULLE"));
}

QImage Blank()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

bool IsOpaque(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return true;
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
    QString target = path + QLatin1String(AssetManager::UnreadableSuffix);
    for (int n = 1; QFileInfo(target).exists() || QFileInfo(target).isSymLink(); ++n) {
        if (n > 1000)
            return false;
        target = path + QLatin1String(AssetManager::UnreadableSuffix) + QLatin1Char('.') + QString::number(n);
    }
    return QFile::rename(path, target);
}

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

AssetManager::AssetManager()
{
    if (!instance)
        instance = this;
}

AssetManager::~AssetManager()
{
    tasks.CancelAll();
    if (!IsInstalled())
        return;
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

void AssetManager::Start()
{
    if (!IsInstalled())
        return;
    InitialiseGlobalAssets();
    projectOpened = ProjectManager::OnProjectOpened.Subscribe([this](const Serialization::ProjectData&) {
        if (Result r = InitialiseLocalAssets(); !r)
            Log::Error(QStringLiteral("Project pictures not loaded: %1").arg(r.detail));
    });
    projectClosed = ProjectManager::OnProjectClosed.Subscribe([this](const Serialization::ProjectData&) {
        if (Result r = SaveLocalAssets(); !r)
            Log::Error(QStringLiteral("Project picture index not saved on closing: %1").arg(r.detail));
        ClearLocalAssetMemory();
    });
    ProjectManager::SaveLocalAssets = [this] { return SaveLocalAssets(); };
    ProjectManager::AddNewLocalAsset = [this](const AssetSourceData& record, const QImage& texture) {
        AssetSourceData copy = record;
        return AddNewLocalAsset(copy, texture);
    };
}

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

bool AssetManager::IsProjectActive() const
{
    const UserManager* users = UserManager::Instance();
    const ProjectManager* projects = ProjectManager::Instance();
    return users && users->IsUserSelected() && projects && projects->IsProjectSelected();
}

std::shared_ptr<AssetSourceData> AssetManager::FindLocalAsset(const QUuid& id) const
{
    const auto* found = localAssetsDictionary.Find(id);
    return found ? *found : nullptr;
}

Result AssetManager::LoadIndex(const QString& path, AssetDictionary& store, bool& blocked, const char* which)
{
    blocked = false;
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
    Toast(QStringLiteral("TO_assets_unreadable"), true);
    return r;
}

Result AssetManager::SaveIndex(const QString& path, const AssetDictionary& store, bool blocked)
{
    if (blocked)
        return Result::Fail(QStringLiteral("TO_save_failed"),
                            QStringLiteral("%1 could not be read earlier and is kept as it is").arg(path));
    return SerialisationManager::SaveBinary(path, store);
}

void AssetManager::InitialiseGlobalAssets()
{
    const QString workspace = UserManager::Root() + QStringLiteral("/VEXOProjects");
    if (!QFileInfo(workspace).isDir())
        return;
    const QString global = GlobalPath();
    if (!QFileInfo(global).isDir())
        QDir().mkpath(global);
    const GameManager* game = GameManager::Instance();
    if (game && game->globalAssetUpgrade) {
        // Older data: the global store and the packaged corpora are rebuilt from scratch.
        QDir(global).removeRecursively();
        QDir().mkpath(global);
    }
    const QString index = global + QLatin1Char('/') + QLatin1String(GlobalIndexName);
    globalAssetsDictionary.Clear();
    globalIndexBlocked = false;
    if (Exists(index))
        LoadIndex(index, globalAssetsDictionary, globalIndexBlocked, GlobalIndexName);
}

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
    OnLocalAssetUpdated.Raise();
    OnProjectInitialized.Raise();
    return result;
}

Result AssetManager::SaveGlobalAssets()
{
    const QString global = GlobalPath();
    if (!QFileInfo(global).isDir())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no folder %1").arg(global));
    return SaveIndex(global + QLatin1Char('/') + QLatin1String(GlobalIndexName), globalAssetsDictionary,
                     globalIndexBlocked);
}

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

void AssetManager::ClearLocalAssetMemory()
{
    for (auto& [id, record] : localAssetsDictionary)
        if (record)
            record->Clear();
}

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
    auto sprite = std::make_shared<Serialization::AssetSprite>();
    sprite->texture = picture.texture;
    sprite->bilinear = picture.bilinear;
    record->SetSprite(sprite);
    texture = picture.texture;
    return Result::Ok();
}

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

void AssetManager::ImportNewLocalAsset(std::function<void(const std::vector<QUuid>&)> done)
{
    auto start = [this, alive = std::weak_ptr<void>(lifetime), done = std::move(done)](const QStringList& paths) {
        if (alive.expired())
            return;
        const int free = Slots();
        if (free >= 0 && free < paths.size()) {
            Toast(QStringLiteral("TO_too_many_images"), true);
            return;
        }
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

Task AssetManager::ImportBehindOverlay(QStringList paths, std::function<void(const std::vector<QUuid>&)> done)
{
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

Task AssetManager::AddLocalAssetsAsync(QStringList paths, std::function<void(const std::vector<QUuid>&)> done)
{
    return tasks.Start(DeviceImport(std::move(paths), std::move(done)));
}

Task AssetManager::AddLocalAssetsAsync(std::vector<QStringList> rows, std::function<void()> callback)
{
    return tasks.Start(CorpusCopy(std::move(rows), std::move(callback)));
}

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
        const Result r = AddAssetFile(source, FreeFileName(LocalPath(), source), stored);
        if (r) {
            record->sourceAdress = stored;
            localAssetsDictionary.Add(record->id, record);
            added.push_back(record->id);
        } else {
            ++failures;
            Log::Warning(QStringLiteral("Picture %1 not imported: %2").arg(source, r.detail));
        }
        Progress(double(i + 1) / double(paths.size()));
        co_await NextFrame();
    }
    OnLocalAssetUpdated.Raise();
    if (added.size() > 1)
        Toast(QStringLiteral("TO_images"), false);
    else if (added.size() == 1)
        Toast(QStringLiteral("TO_image"), false);
    if (failures > 0)
        Toast(QStringLiteral("TO_picture_unreadable"), true);
    if (Result r = SaveLocalAssets(); !r)
        Log::Error(QStringLiteral("Project picture index not saved after an import: %1").arg(r.detail));
    isAddingAssets = false;
    if (done)
        done(added);
    co_await NextFrame();
}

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
            if (!row[3].isEmpty()) {
                record->isLorvane = true;
                record->arklink = row[3];
            }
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

Result AssetManager::AddAssetFile(const QString& sourcePath, const QString& fileName, QString& storedName)
{
    storedName.clear();
    const QString folder = LocalPath();
    if (folder.isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no open project"));
    QString target;
    if (Result r = AssetAddress::Resolve(folder, fileName, target); !r)
        return r;
    QFile file(sourcePath);
    const QFileInfo info(sourcePath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return Result::Fail(QStringLiteral("TO_picture_unreadable"), QStringLiteral("%1 cannot be read").arg(sourcePath));
    constexpr qint64 maxBytes = qint64(512) * 1024 * 1024;
    const QByteArray bytes = file.read(maxBytes + 1);
    file.close();
    if (bytes.size() > maxBytes)
        return Result::Fail(QStringLiteral("TO_picture_unreadable"), QStringLiteral("%1 is too large").arg(sourcePath));
    DecodedPicture picture = FileImportManager::DecodeForStore(bytes, maxAssetSize);
    if (!picture.ok)
        return Result::Fail(QStringLiteral("TO_picture_unreadable"), sourcePath + QStringLiteral(": ") + picture.detail);
    Result written = WritePng(target, picture.texture);
    picture.texture = QImage();
    GameManager::CleanMemory();
    if (!written)
        return written;
    storedName = QFileInfo(target).fileName();
    return Result::Ok();
}

QString AssetManager::FreeFileName(const QString& folder, const QString& sourcePath)
{
    QString stem = ProjectManager::FileNamePart(QFileInfo(sourcePath).completeBaseName());
    if (stem.isEmpty())
        stem = QStringLiteral("picture");
    QString candidate = stem + QStringLiteral(".png");
    for (int n = 1; !folder.isEmpty() && Exists(folder + QLatin1Char('/') + candidate); ++n) {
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

void AssetManager::Overlay(bool shown, std::function<void()> work) const
{
    if (loadingOverlay)
        loadingOverlay(shown, std::move(work));
    else if (auto* overlay = Utilities::LoadingManager::Instance())
        overlay->SetLoadingStatus(shown, std::move(work));
    else if (work)
        work();
}

void AssetManager::Progress(double progress) const
{
    if (loadingProgress)
        loadingProgress(progress);
    else if (auto* overlay = Utilities::LoadingManager::Instance())
        overlay->SetLoadingProgress(progress);
}

} // namespace VEXO::Navigation
