#pragma once

#include <QString>

namespace VEXO::Platform {

// The per-application persistent data folder: QStandardPaths::AppDataLocation, or the folder
// named by the environment variable VEXO_DATA_DIR when it is set (tests always set it).
class DataFolder {
public:
    static QString Path();
    // The read-only folder of data packaged with the application (language tables, corpora).
    static QString PackagedDataPath();
};

} // namespace VEXO::Platform
