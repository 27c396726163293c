/*
 * LoadLocalizedText empties the table and starts the Load coroutine, which waits a frame, reads
 * the JSON file through ReadTable and raises OnLanguageChanged. Each load carries a ticket from
 * loads_, and one that is no longer current leaves without touching the table. The two lookups
 * read the same table and differ only in their answer for a missing key.
 */
#include "core/LocalizationManager.h"

#include "core/Log.h"
#include "platform/DataFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace VEXO::Utilities {

Event<> LocalizationManager::OnLanguageChanged;
bool LocalizationManager::isReady = false;

namespace {
LocalizationManager* instance = nullptr;
} // namespace

LocalizationManager::LocalizationManager()
{
    if (!instance)
        instance = this;
}

LocalizationManager::~LocalizationManager()
{
    // Load uses members after its wait, so running loads are cancelled before those members are
    // destroyed.
    tasks_.CancelAll();
    if (instance == this) {
        instance = nullptr;
        isReady = false;
    }
}

LocalizationManager* LocalizationManager::Instance() { return instance; }

bool LocalizationManager::GetIsReady() { return isReady; }

void LocalizationManager::LoadLocalizedText(const QString& fileName)
{
    localizedText = {};
    tableName_ = fileName;
    tasks_.Start(Load(fileName, loads_.Next()));
}

Task LocalizationManager::Load(QString fileName, uint64_t ticket)
{
    // The table arrives a frame later, as a packaged file read through the platform would.
    co_await NextFrame();
    if (!loads_.IsCurrent(ticket))
        co_return;
    const QString path = Platform::DataFolder::PackagedDataPath() + QLatin1Char('/') + fileName
                         + QStringLiteral(".json");
    // Filled apart from localizedText, which therefore stays empty when the read fails.
    QHash<QString, QString> table;
    QString error;
    if (ReadTable(path, table, &error))
        localizedText = std::move(table);
    else
        Log::Warning(QStringLiteral("Language table not loaded: %1 (%2)").arg(path, error));
    // Set on failure too, so code waiting for readiness is not stuck on a missing file, and set
    // before the raise so listeners already see it true.
    isReady = true;
    OnLanguageChanged.Raise();
}

bool LocalizationManager::ReadTable(const QString& path, QHash<QString, QString>& table, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()
        || !document.object().value(QStringLiteral("items")).isArray()) {
        if (error)
            *error = parse.error != QJsonParseError::NoError ? parse.errorString()
                                                             : QStringLiteral("no \"items\" list");
        return false;
    }
    const QJsonArray items = document.object().value(QStringLiteral("items")).toArray();
    for (const QJsonValue& item : items) {
        // An item that is not an object converts to an empty one, so its key is empty and it is
        // skipped below.
        const QJsonObject entry = item.toObject();
        const QString key = entry.value(QStringLiteral("key")).toString();
        // A missing value is stored as empty text, and the key then counts as present.
        if (!key.isEmpty())
            table.insert(key, entry.value(QStringLiteral("value")).toString());
    }
    return true;
}

QString LocalizationManager::GetLocalizedValue(const QString& key) const
{
    return localizedText.value(key, missingTextString);
}

QString LocalizationManager::GetProtectedLocalizedValue(const QString& key) const
{
    // Searching by iterator tells a missing key from one whose text is empty: the latter gives the
    // empty text, not the key.
    const auto it = localizedText.constFind(key);
    return it == localizedText.constEnd() ? key : *it;
}

} // namespace VEXO::Utilities
