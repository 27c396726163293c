#pragma once

#include "assets/ZipExtractor.h"
#include "core/Event.h"
#include "core/Result.h"
#include "core/Task.h"
#include "core/TaskScope.h"
#include "core/records/AssetSourceData.h"
#include "core/records/ClusterSourceData.h"
#include "core/records/Dictionary.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

namespace VEXO::Navigation {

// The two picture stores: the global store of every corpus picture ("VEXOProjects"/
// "GlobalAssets", index "GlobalAssets.bin") and the open project's store (its "LocalAssets"
// folder, index "LocalAssets.bin"). Every picture shown in a panel is an entry of the project
// store; pictures enter it only through here. Entries are keyed by id; a project entry's
// `sourceAdress` is the bare name of its PNG in LocalPath() (AssetAddress resolves it).
//
// Events are raised after the store has changed and never while it is being walked, so a
// handler may read, add or remove entries. The project and profile stores are asked through
// their single instances at each use, so the store never holds a pointer to one that is gone.
class AssetManager {
public:
    using AssetSourceData = Serialization::AssetSourceData;
    using AssetDictionary = Serialization::Dictionary<QUuid, std::shared_ptr<AssetSourceData>>;
    using AssetEvent = Event<>;

    static constexpr const char* GlobalIndexName = "GlobalAssets.bin";
    static constexpr const char* LocalIndexName = "LocalAssets.bin";
    // An index that exists but cannot be read is moved aside under its name plus this.
    static constexpr const char* UnreadableSuffix = ".unreadable";

    // Set when the scene is built; these are the defaults.
    int maxAssetSize = 1048576;  // area limit of a stored picture, in pixels
    int maxThumbnailSize = 160;  // longer side of a corpus thumbnail
    int maxLocalAsset = 20;      // entries of the project store; negative: no limit
    QStringList coreClusters;    // corpora packaged with the application

    // Installs itself as the single instance unless one exists (then IsInstalled() is false).
    AssetManager();
    ~AssetManager(); // saves the global index, and the project's while one is open
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    static AssetManager* Instance();
    bool IsInstalled() const { return Instance() == this; }

    // Loads the global store and listens to projects opening (load their store) and closing
    // (save it, free the pictures). Installs ProjectManager's SaveLocalAssets and
    // AddNewLocalAsset hooks.
    void Start();

    // Free places in the project store: -1 without a limit, else never below 0.
    int Slots() const;
    QString GlobalPath() const;
    // The open project's "LocalAssets" folder (made when missing); empty without a project.
    QString LocalPath() const;
    bool IsProjectActive() const;
    bool IsAddingAssets() const { return isAddingAssets; }

    const AssetDictionary& GlobalAssetsDictionary() const { return globalAssetsDictionary; }
    const AssetDictionary& LocalAssetsDictionary() const { return localAssetsDictionary; }
    const std::vector<std::shared_ptr<Serialization::ClusterSourceData>>& ClustersList() const { return clustersList; }
    // The project entry of `id`, or nullptr.
    std::shared_ptr<AssetSourceData> FindLocalAsset(const QUuid& id) const;

    void InitialiseGlobalAssets();
    // Loads the open project's store and raises OnLocalAssetUpdated, then OnProjectInitialized.
    // A missing index gives an empty store written at once; an unreadable one is moved aside
    // (LocalIndexName + UnreadableSuffix), the store starts empty, the user is told, and
    // failing the move, saves stay refused so the only copy is never overwritten.
    Result InitialiseLocalAssets();
    Result UpdateLocalAssets() { return InitialiseLocalAssets(); }
    Result SaveGlobalAssets();
    // Writes "LocalAssets.bin" while a project is open and its folder exists; otherwise nothing.
    Result SaveLocalAssets();
    // Frees the cached pictures of the project entries; the entries stay.
    void ClearLocalAssetMemory();

    // The entry's picture (cached after the first read). An unknown id fails with the detail
    // "texture not founded"; a refused address or a missing or undecodable file fails too, and
    // `texture` then holds a blank picture a display can still draw.
    Result GetLocalAssetTexture(const QUuid& id, QImage& texture);
    // Writes `texture` as PNG over the entry's file; false for an unknown id or a failed write.
    Result ChangeLocalAssetTexture(const QUuid& id, const QImage& texture);
    // Enters a finished picture: `record.sourceAdress` is its file name (chosen by the caller),
    // written as PNG into LocalPath(); the record gets a new id (stored into `record.id`) and a
    // copy of the picture as its cache. No slot test, no name-clash test.
    Result AddNewLocalAsset(AssetSourceData& record, const QImage& texture);
    // Removes the entry, its file and rewrites the index; an unknown id only logs.
    Result RemoveLocalAsset(const QUuid& id);

    // The library's "add" button: one picture from the gallery imported behind the loading
    // overlay. `done` (may be empty) gets the ids of the entries made, once the import ends;
    // it is not called on a cancel, a refusal for want of slots, or while another import runs.
    void ImportNewLocalAsset(std::function<void(const std::vector<QUuid>& added)> done = {});
    // Device import: decodes, downscales and stores each file, one per frame. A file that does
    // not decode makes no entry and no file; the user is told at the end.
    Task AddLocalAssetsAsync(QStringList paths, std::function<void(const std::vector<QUuid>& added)> done = {});
    // Corpus copy: each row holds the picture's absolute path, author, title, archive link and
    // the global entry's id; rows of fewer than five texts are skipped.
    Task AddLocalAssetsAsync(std::vector<QStringList> rows, std::function<void()> callback);
    // Decodes the picture at `sourcePath`, downscales it to about maxAssetSize pixels and writes
    // it as PNG to LocalPath()/`fileName`; `storedName` gets the name written. Nothing is
    // written when the file does not decode or the name is refused.
    Result AddAssetFile(const QString& sourcePath, const QString& fileName, QString& storedName);

    // The naming rule: stem + ".png", then while taken previous stem + "(n).png", n = 1, 2, ...
    // so photo.jpg gives photo.png, photo(1).png, photo(1)(2).png.
    static QString FreeFileName(const QString& folder, const QString& sourcePath);

    // How the store tells the user: `key` is a language-table key, `alert` the toast style.
    // Defaults to the toast layer; tests replace it.
    std::function<void(const QString& key, bool alert)> toast;
    // Shows (true) or hides the loading overlay; a show runs `work` once it is up, and
    // `progress` moves its bar. Default to the overlay layer when there is one, else the work
    // runs at once.
    std::function<void(bool shown, std::function<void()> work)> loadingOverlay;
    std::function<void(double progress)> loadingProgress;

    // Corpora. Every corpus is a folder of GlobalPath() holding "Cluster.xml", "Highres" and
    // "Thumbnails"; its pictures are global entries addressed below GlobalPath().
    //
    // Rebuilds ClustersList() from the corpus folders (by name) and raises OnClustersUpdated.
    void UpdateClusters();
    // The browser's import button: one ".zip" from the file browser, imported behind the
    // overlay; the user hears how it ended.
    void ImportNewCluster();
    // Imports the first path's archive as the corpus named after it. The archive is checked and
    // extracted into a staging folder, walked there, and only then swapped in for the corpus of
    // that name, whose old entries leave the store; any failure leaves the old corpus whole.
    // `callback` runs exactly once with how it ended, whatever happens on the way.
    Task ImportClusterFromArchiveAsync(QStringList paths, bool showProgress, std::function<void(const Result&)> callback);
    // A corpus made from a folder the user chose elsewhere: its top level, "Highres" and
    // "Thumbnails" (regular files only) are copied into a staging folder and imported as an
    // archive is. The corpus is named after the folder.
    Task ImportClusterFromSourceFolderAsync(QString folder, bool showProgress, std::function<void(const Result&)> callback);
    // Turns a corpus folder of GlobalPath() into global entries where it lies.
    Task AddClusterFromFolderAsync(QString path, bool showProgres, std::function<void()> OnEnd);
    // Imports the packaged corpora whose folders are missing (and first, after a data upgrade,
    // rebuilds the index from the corpus folders that remain), then runs `callback` and
    // UpdateClusters. Failures are told to the user and the next corpus is tried.
    Task InitializeCoreClusterAsync(std::function<void()> callback);
    bool IsImportingCoreClusters() const { return isImportingCoreClusters; }
    // Where the packaged corpus archives lie: the build's output folder in a development build,
    // else "corpora" beside the executable, else in the packaged data folder.
    static QString PackagedCorporaPath();
    // How the corpus imports check archives; tests lower the caps.
    ZipExtractor::Limits archiveLimits;

    static inline AssetEvent OnLocalAssetUpdated;
    static inline AssetEvent OnProjectInitialized;
    static inline AssetEvent OnClustersUpdated;
    static inline AssetEvent OnAssetRemoved;

private:
    friend class CorpusImport;
    Task ArchiveImport(QStringList paths, bool showProgress, std::function<void(const Result&)> callback);
    Task SourceFolderImport(QString folder, bool showProgress, std::function<void(const Result&)> callback);
    Task FolderImport(QString path, bool showProgress, std::function<void()> OnEnd);
    Task CoreClusters(std::function<void()> callback);
    // Walks `staged` for the corpus `name` and swaps it in; the staging folder never stays.
    Task ImportStaged(QString staged, QString name, bool showProgress, std::shared_ptr<Result> result);
    // Replaces the entries of corpus `name` in the global store by `entries` and saves the index.
    Result CommitCorpus(const QString& name, const std::shared_ptr<Serialization::ClusterSourceData>& cluster,
                        const std::vector<std::shared_ptr<AssetSourceData>>& entries);
    // Loads `path` into `store`; an unreadable file is moved aside. `blocked` is set when it
    // could not be moved, so no save replaces it.
    Result LoadIndex(const QString& path, AssetDictionary& store, bool& blocked, const char* toastKey);
    Result SaveIndex(const QString& path, const AssetDictionary& store, bool blocked);
    Task DeviceImport(QStringList paths, std::function<void(const std::vector<QUuid>&)> done);
    Task CorpusCopy(std::vector<QStringList> rows, std::function<void()> callback);
    Task ImportBehindOverlay(QStringList paths, std::function<void(const std::vector<QUuid>&)> done);
    void Toast(const QString& key, bool alert) const;
    void Overlay(bool shown, std::function<void()> work) const;
    void Progress(double progress) const;

    static inline AssetManager* instance = nullptr;

    std::vector<std::shared_ptr<Serialization::ClusterSourceData>> clustersList;
    AssetDictionary globalAssetsDictionary;
    AssetDictionary localAssetsDictionary;
    bool isAddingAssets = false;
    bool isImportingCoreClusters = false;
    bool rebuildGlobalIndex = false; // a data upgrade emptied the index; the folders refill it
    bool globalIndexBlocked = false;
    bool localIndexBlocked = false;
    Subscription projectOpened;
    Subscription projectClosed;
    TaskScope tasks;
    std::shared_ptr<void> lifetime = std::make_shared<int>(0); // expires with the store
};

} // namespace VEXO::Navigation
