#pragma once

#include "core/Result.h"
#include "core/Task.h"
#include "core/records/AssetSourceData.h"
#include "core/records/ClusterSourceData.h"

#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace VEXO::Navigation {

class AssetManager;

// Turning a corpus folder into global entries, and the folder moves around it. A folder is
// walked where it lies (a staging folder for an archive, the corpus folder itself when the index
// is rebuilt), but its entries address the corpus by `corpusName`, the folder it ends up in;
// they reach the global store only through Commit, so a walk that fails adds nothing.
class CorpusImport {
public:
    // Folders of the global folder whose names start with these are an import's own: a staging
    // folder being filled and a corpus being replaced. Corpus names never start with a dot.
    static constexpr const char* StagingPrefix = ".import-";
    static constexpr const char* ReplacedPrefix = ".replaced-";

    struct Outcome {
        Result result = Result::Ok();
        std::shared_ptr<Serialization::ClusterSourceData> cluster;
        std::vector<std::shared_ptr<Serialization::AssetSourceData>> entries;
        int skipped = 0; // pictures or descriptions left out (missing, unsafe name, no picture)
    };

    // Walks `folder` one picture per frame in the layout it holds (a "Cluster.xml" listing
    // pictures, a "Highres" folder, or pictures at the top level), converts and thumbnails the
    // pictures as the layout asks and rewrites its "Cluster.xml" with the new ids. A picture that
    // does not decode is left on disk and makes no entry.
    static Task Walk(AssetManager& store, QString folder, QString corpusName, bool showProgress,
                     std::shared_ptr<Outcome> outcome);

    // The corpus folder name of an archive: its file name without ".zip" (case-sensitive), when
    // that is a safe name not starting with a dot. Refusals carry "TO_corpus_name_refused" or
    // "TO_corpus_not_zip".
    static Result CorpusNameOf(const QString& archivePath, QString& name);

    // Puts the finished `staged` folder at `target`: an existing corpus is first moved aside,
    // then removed once the new one is in place; failing the second move, it is put back.
    static Result SwapIntoPlace(const QString& staged, const QString& target);

    // Removes what an interrupted import left in `global`: staging folders go; a corpus moved
    // aside goes back to its place when that place is empty, else it goes too.
    static void RemoveStaleFolders(const QString& global);

    // Removes a folder with everything inside it (or a file), never following a link out of it.
    static bool RemoveFolder(const QString& path);

    // Size of a corpus thumbnail: longer side at most `longest`, never enlarged.
    static QSize ThumbnailSize(QSize size, int longest);
    // Size of a top-level picture as stored: when w x h >= maxArea each side is scaled by
    // maxArea / (w x h) and rounded.
    static QSize TopLevelSize(QSize size, int maxArea);
    // A picture file by its extension, compared case-sensitively: ".png", ".jpeg" or ".jpg".
    static bool IsPictureName(const QString& name);
};

} // namespace VEXO::Navigation
