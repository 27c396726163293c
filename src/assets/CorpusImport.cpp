/*
 * Turns a corpus folder into store entries and a saved "Cluster.xml", and does the folder moves
 * that put such a corpus in place. Walk works from the folder's description when it lists pictures
 * and from the picture files otherwise, one picture per frame, and hands everything back through
 * the shared Outcome without touching the store's dictionaries. SwapIntoPlace then renames the
 * staged folder over the old corpus, going through a folder named with ReplacedPrefix.
 * RemoveStaleFolders reads that prefix and StagingPrefix to tell what an interrupted import left
 * behind.
 */
#include "assets/CorpusImport.h"

#include "assets/AssetManager.h"
#include "assets/FileImportManager.h"
#include "core/GameManager.h"
#include "core/Log.h"
#include "core/NameValidator.h"
#include "core/serialization/SerialisationManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUuid>

#include <cmath>

namespace VEXO::Navigation {

namespace {

using Serialization::AssetSourceData;
using Serialization::ClusterAssetData;
using Serialization::ClusterSourceData;
using Serialization::SerialisationManager;

const QString ClusterFile = QStringLiteral("Cluster.xml");
const QString Highres = QStringLiteral("Highres");
const QString Thumbnails = QStringLiteral("Thumbnails");

bool IsRegularFile(const QString& path)
{
    // QFileInfo looks through links, so isFile() is also true for a link to a file; the second
    // test is what keeps links out.
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

bool IsPlainFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// Cuts the last suffix only: "a.b.jpg" gives "a.b".
QString Stem(const QString& fileName) { return QFileInfo(fileName).completeBaseName(); }

// A picture header that says PNG with sides the decoder accepts; the pixels are read when shown.
bool LooksLikePng(const QString& path)
{
    QImageReader reader(path, "png");
    const QSize size = reader.size();
    return reader.canRead() && size.isValid() && size.width() <= FileImportManager::MaxSide &&
           size.height() <= FileImportManager::MaxSide;
}

bool SavePng(const QImage& picture, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Zlib level 1 (Qt's quality 85): corpora are imported behind the overlay, speed first.
    if (!picture.save(&file, "PNG", 85) || !file.flush())
        return false;
    // close() returns nothing, so a failure while closing shows only in error().
    file.close();
    return file.error() == QFileDevice::NoError;
}

// Addresses start with the corpus name and not with `folder`, so they stay valid once a staged
// folder is renamed. `folder` only serves to look for the thumbnail, which must be on disk before
// this call or the entry gets no thumbnail address.
std::shared_ptr<AssetSourceData> Entry(const QString& corpus, const QString& folder, const QString& stem)
{
    auto entry = std::make_shared<AssetSourceData>();
    entry->id = QUuid::createUuid();
    entry->sourceAdress = corpus + QLatin1Char('/') + Highres + QLatin1Char('/') + stem + QStringLiteral(".png");
    if (IsRegularFile(folder + QLatin1Char('/') + Thumbnails + QLatin1Char('/') + stem + QStringLiteral(".png")))
        entry->thumbnailAdress = corpus + QLatin1Char('/') + Thumbnails + QLatin1Char('/') + stem + QStringLiteral(".png");
    entry->isLorvane = false;
    return entry;
}

// Pictures of one folder level, by name so every run walks them in one order; links are left out.
QStringList PictureFiles(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name))
        if (CorpusImport::IsPictureName(info.fileName()))
            names << info.fileName();
    return names;
}

// A `filename` of "Cluster.xml" names a file of the picture folder only as a bare, safe name.
bool IsBareName(const QString& name)
{
    // A separator could lead the path out of "Highres". A name that Normalized would change is
    // refused and not corrected, because the file is looked up under the exact name given.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           NameValidator::Check(name) && NameValidator::Normalized(name) == name;
}

} // namespace

bool CorpusImport::IsPictureName(const QString& name)
{
    // The comparison is case-sensitive, and so are the ".png" tests in Walk that choose between
    // keeping and converting a file.
    return name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".jpeg")) ||
           name.endsWith(QLatin1String(".jpg"));
}

QSize CorpusImport::ThumbnailSize(QSize size, int longest)
{
    const int side = std::max(size.width(), size.height());
    if (side <= longest || side <= 0)
        return size;
    // With `longest` 160, 1600 x 900 gives 160 x 90. A strip of 4000 x 5 would round to 160 x 0,
    // so each side is held at 1 or more.
    const double scale = double(longest) / double(side);
    return {std::max(1, int(std::lround(size.width() * scale))), std::max(1, int(std::lround(size.height() * scale)))};
}

QSize CorpusImport::TopLevelSize(QSize size, int maxArea)
{
    const double area = double(size.width()) * double(size.height());
    if (area < double(maxArea) || area <= 0)
        return size;
    const float factor = float(double(maxArea) / area);
    return {std::max(1, int(std::lround(size.width() * factor))), std::max(1, int(std::lround(size.height() * factor)))};
}

// `name` is written on success only. Four characters are cut for ".zip", so "Alps.v2.zip" is
// checked as "Alps.v2".
Result CorpusImport::CorpusNameOf(const QString& archivePath, QString& name)
{
    const QString file = QFileInfo(archivePath).fileName();
    if (!file.endsWith(QLatin1String(".zip")))
        return Result::Fail(QStringLiteral("TO_corpus_not_zip"), QStringLiteral("%1 is not a .zip file").arg(file));
    const QString stem = NameValidator::Normalized(file.chopped(4));
    if (stem.startsWith(QLatin1Char('.')))
        return Result::Fail(QStringLiteral("TO_corpus_name_refused"), QStringLiteral("\"%1\" gives no corpus name").arg(file));
    if (Result r = NameValidator::Check(stem); !r)
        return Result::Fail(QStringLiteral("TO_corpus_name_refused"), QStringLiteral("\"%1\": %2").arg(file, r.detail));
    name = stem;
    return Result::Ok();
}

bool CorpusImport::RemoveFolder(const QString& path)
{
    // exists() is false for a link whose target is gone, so links are tested before the missing
    // case. A path that is not there counts as removed, and callers need not look first.
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path); // a link goes, never what it points to
    if (!info.exists())
        return true;
    // QDir::removeRecursively unlinks links it meets instead of entering them.
    return QDir(path).removeRecursively();
}

// The old corpus is moved aside, the staged one renamed in, and the old one deleted last. If the
// run stops between the two renames, no folder bears the corpus name, but the one set aside still
// holds it whole and RemoveStaleFolders can put it back.
Result CorpusImport::SwapIntoPlace(const QString& staged, const QString& target)
{
    const QFileInfo place(target);
    const QString aside = place.path() + QLatin1Char('/') + QLatin1String(ReplacedPrefix) + place.fileName();
    const bool replacing = place.exists() || place.isSymLink();
    if (replacing) {
        // A leftover of an earlier swap would make the rename below fail.
        RemoveFolder(aside);
        if (!QDir().rename(target, aside))
            return Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 cannot be moved aside").arg(target));
    }
    if (!QDir().rename(staged, target)) {
        // The old corpus gets its name back, so a failed swap leaves things as they were.
        if (replacing)
            QDir().rename(aside, target);
        return Result::Fail(QStringLiteral("TO_corpus_import_failed"), QStringLiteral("%1 cannot be put in place").arg(target));
    }
    // The new corpus is already in place, so a failed delete is only logged; RemoveStaleFolders
    // tries it again.
    if (replacing && !RemoveFolder(aside))
        Log::Warning(QStringLiteral("The replaced corpus %1 could not be removed").arg(aside));
    return Result::Ok();
}

// Each staging folder found is deleted whatever its age, so this must not run while an import is
// still using one.
void CorpusImport::RemoveStaleFolders(const QString& global)
{
    const QFileInfoList found = QDir(global).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System |
                                                         QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : found) {
        const QString name = info.fileName();
        if (name.startsWith(QLatin1String(StagingPrefix))) {
            Log::Info(QStringLiteral("Removing the unfinished import %1").arg(name));
            RemoveFolder(info.filePath());
        } else if (name.startsWith(QLatin1String(ReplacedPrefix))) {
            const QString original = global + QLatin1Char('/') + name.mid(int(qstrlen(ReplacedPrefix)));
            const QFileInfo place(original);
            // A missing original means the swap stopped halfway and the folder set aside is the
            // only copy, so it is renamed back. If the original is there, the swap had finished
            // and the copy is just a remainder to delete.
            if (!place.exists() && !place.isSymLink() && IsPlainFolder(info.filePath()) &&
                QDir().rename(info.filePath(), original)) {
                Log::Info(QStringLiteral("Corpus %1 put back after an interrupted import").arg(place.fileName()));
                continue;
            }
            RemoveFolder(info.filePath());
        }
    }
}

// The strings are taken by value because the coroutine outlives the call that starts it; `store`
// is a reference and must live until the walk ends. Walk only ever turns `outcome->result` into a
// failure and never resets it, so it has to come in as a success.
Task CorpusImport::Walk(AssetManager& store, QString folder, QString corpusName, bool showProgress,
                        std::shared_ptr<Outcome> outcome)
{
    const QString highres = folder + QLatin1Char('/') + Highres;
    const QString thumbnails = folder + QLatin1Char('/') + Thumbnails;
    const QString clusterPath = folder + QLatin1Char('/') + ClusterFile;
    // Both limits are read once, so a change made between two frames cannot split one corpus over
    // two settings.
    const int maxThumbnail = store.maxThumbnailSize;
    const int maxArea = store.maxAssetSize;
    auto progress = [&store, showProgress](double value) {
        if (showProgress)
            store.Progress(value);
    };

    // Stays null when the description is missing or unreadable. That does not fail the import: the
    // walk falls back to the picture files.
    std::shared_ptr<ClusterSourceData> document;
    if (IsRegularFile(clusterPath)) {
        auto read = std::make_shared<ClusterSourceData>();
        if (Result r = SerialisationManager::Load(clusterPath, *read); r)
            document = read;
        else
            Log::Warning(QStringLiteral("Invalid cluster.xml file: %1").arg(r.detail));
    }
    progress(0.0);

    auto cluster = std::make_shared<ClusterSourceData>();
    if (document && document->assets && !document->assets->empty()) {
        // The description is authoritative: its pictures, its credits, its text areas.
        cluster = document;
        const auto& assets = *document->assets;
        for (size_t i = 0; i < assets.size(); ++i) {
            const std::shared_ptr<ClusterAssetData>& asset = assets[i];
            const QString name = asset ? asset->filename : QString();
            const QString path = highres + QLatin1Char('/') + name;
            bool usable = asset && IsBareName(name) && IsPictureName(name) && IsRegularFile(path);
            const QString stem = Stem(name);
            // A PNG is used where it lies after a look at its header. A JPEG is decoded in full
            // and written again as PNG, since entries address ".png" files; the original stays
            // because the description still names it.
            if (usable && name.endsWith(QLatin1String(".png"))) {
                usable = LooksLikePng(path);
            } else if (usable) {
                DecodedPicture picture = FileImportManager::ConvertFile(path);
                usable = picture.ok && SavePng(picture.texture, highres + QLatin1Char('/') + stem + QStringLiteral(".png"));
            }
            if (usable) {
                auto entry = Entry(corpusName, folder, stem);
                entry->title = asset->title;
                entry->author = asset->author;
                entry->arklink = asset->arkLink;
                entry->bubbleData = asset->bubbleData;
                // The new id also goes into the description, so the "Cluster.xml" saved at the end
                // and the store entry agree on it.
                asset->id = entry->id;
                outcome->entries.push_back(entry);
            } else {
                ++outcome->skipped;
                Log::Warning(QStringLiteral("Corpus %1: \"%2\" skipped (missing, unsafe name or no picture)").arg(corpusName, name));
            }
            progress(double(i) / double(assets.size()));
            // Gives the frame back after each picture, skipped ones included, so the overlay can
            // redraw.
            co_await NextFrame();
        }
    } else {
        // A description that was read but lists no pictures still gives the corpus its name.
        cluster->name = document && !document->name.isEmpty() ? document->name : corpusName;
        cluster->assets.emplace();
        // Both folders are tested before mkpath makes them; afterwards the tests could no longer
        // tell a corpus that came with them from one that did not.
        const bool topLevel = !IsPlainFolder(highres);
        const bool thumbnailsExisted = IsPlainFolder(thumbnails);
        if (topLevel && !QDir().mkpath(highres))
            outcome->result = Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("%1 cannot be made").arg(highres));
        if (!thumbnailsExisted && !QDir().mkpath(thumbnails))
            outcome->result = Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("%1 cannot be made").arg(thumbnails));
        const QString source = topLevel ? folder : highres;
        // After a failed mkpath the list is empty, so no picture is converted or deleted and no
        // description is saved.
        const QStringList files = outcome->result ? PictureFiles(source) : QStringList();
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString& name = files[i];
            const QString path = source + QLatin1Char('/') + name;
            const QString stem = Stem(name);
            const QString stored = highres + QLatin1Char('/') + stem + QStringLiteral(".png");
            const QString thumbnail = thumbnails + QLatin1Char('/') + stem + QStringLiteral(".png");
            DecodedPicture picture = FileImportManager::ConvertFile(path);
            bool usable = picture.ok;
            if (usable && topLevel) {
                const QSize size = TopLevelSize(picture.texture.size(), maxArea);
                // An unchanged size means the picture is within the limit and is stored without
                // resampling.
                const QImage kept = size == picture.texture.size() ? picture.texture : FileImportManager::Resize(picture.texture, size);
                usable = SavePng(kept, stored);
                // The source goes only once its PNG is written, so a failed save loses no picture.
                if (usable)
                    QFile::remove(path);
            } else if (usable && !name.endsWith(QLatin1String(".png"))) {
                usable = SavePng(picture.texture, stored);
                if (usable)
                    QFile::remove(path);
            }
            // For "Highres/a.png", a "Thumbnails/a.png" that came with the corpus is kept.
            // Pictures taken from the top level get a new thumbnail each time, made from the full
            // decoded picture and not from the reduced copy.
            if (usable && !(thumbnailsExisted && !topLevel && IsRegularFile(thumbnails + QLatin1Char('/') + name))) {
                const QSize size = ThumbnailSize(picture.texture.size(), maxThumbnail);
                usable = SavePng(size == picture.texture.size() ? picture.texture : FileImportManager::Resize(picture.texture, size), thumbnail);
            }
            // Lets go of the decoded pixels before CleanMemory and the wait for the next frame, so
            // they are not held while the coroutine is suspended.
            picture.texture = QImage();
            if (usable) {
                // Comes after the thumbnail is saved, because Entry looks for that file on disk.
                auto entry = Entry(corpusName, folder, stem);
                auto asset = std::make_shared<ClusterAssetData>();
                asset->id = entry->id;
                asset->filename = name;
                cluster->assets->push_back(asset);
                outcome->entries.push_back(entry);
            } else {
                ++outcome->skipped;
                Log::Warning(QStringLiteral("Corpus %1: \"%2\" is no picture, left as it is").arg(corpusName, name));
            }
            GameManager::CleanMemory();
            progress(double(i) / double(files.size()));
            co_await NextFrame();
        }
        progress(1.0);
    }
    // Saved last, when the ids are all set. Skipped pictures do not prevent it; they only raise
    // `skipped`.
    if (outcome->result) {
        if (Result r = SerialisationManager::Save(clusterPath, *cluster); !r)
            outcome->result = Result::Fail(QStringLiteral("TO_corpus_import_failed"), r.detail);
    }
    // Set after a failure too, so `outcome->result` has to be tested before the cluster is used.
    outcome->cluster = cluster;
}

} // namespace VEXO::Navigation
