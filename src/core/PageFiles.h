#pragma once

#include <QString>
#include <QUuid>

namespace VEXO::Utilities {

// Where a page's files lie in its project folder. Both names come from the page id alone
// (hyphenated, lower case), never from text read from a file, so they stay inside the folder.
class PageFiles {
public:
    // "<id>.vexo", the page file under "Pages".
    static QString PageFileName(const QUuid& pageId);
    // "<project>/Exports/Thumbnails/<id>.png", the thumbnail the export rig writes and the page
    // lists show; empty without a folder or an id.
    static QString ThumbnailPath(const QString& projectFolder, const QUuid& pageId);
};

} // namespace VEXO::Utilities
