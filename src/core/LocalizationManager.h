#pragma once

#include "core/Event.h"
#include "core/Generation.h"
#include "core/Task.h"
#include "core/TaskScope.h"

#include <QHash>
#include <QString>

#include <functional>

namespace VEXO::Utilities {

// Loads one language table at a time ("content-EN", "content-FR" in the packaged data folder)
// and answers text keys. One instance lives on the start-up manager.
class LocalizationManager {
public:
    using LanguageChanged = std::function<void()>;

    // Raised when a table load ends, also when the file was missing or unreadable.
    static Event<> OnLanguageChanged;

    LocalizationManager();
    ~LocalizationManager();
    LocalizationManager(const LocalizationManager&) = delete;
    LocalizationManager& operator=(const LocalizationManager&) = delete;

    // The first live manager; null when none exists.
    static LocalizationManager* Instance();

    // Empties the table at once, then reads packaged_data/<fileName>.json on the next frame.
    // A newer load supersedes an older one that has not ended yet, so tables never mix.
    void LoadLocalizedText(const QString& fileName);

    // The key's text, or missingTextString (empty) when missing or no table is loaded.
    QString GetLocalizedValue(const QString& key) const;
    // The key's text, or the key itself when missing.
    QString GetProtectedLocalizedValue(const QString& key) const;

    // False until the first table load of the instance has ended; never set back while it lives.
    static bool GetIsReady();

    // The file name of the last table asked for ("content-EN"), empty before any load.
    const QString& TableName() const { return tableName_; }
    int Count() const { return localizedText.size(); }

    // Reads one table file into `table` (file order; a repeated key keeps its last value).
    // Returns false when the file cannot be read or is not a table.
    static bool ReadTable(const QString& path, QHash<QString, QString>& table, QString* error = nullptr);

private:
    Task Load(QString fileName, uint64_t ticket);

    QHash<QString, QString> localizedText;
    static bool isReady;
    QString missingTextString;
    QString tableName_;
    Generation loads_;
    TaskScope tasks_;
};

} // namespace VEXO::Utilities
