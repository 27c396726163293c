#include "core/serialization/SerialisationManager.h"

#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"

namespace VEXO::Serialization {

Result SerialisationManager::SaveProject(const QString& path, const ProjectData& project)
{
    return Save(path, project);
}

Result SerialisationManager::LoadProject(const QString& path, ProjectData& project)
{
    Result r = Load(path, project);
    if (r && project.id.isNull())
        project.id = project.name;
    return r;
}

Result SerialisationManager::SaveScript(const QString& path, const Script::ScriptData& script)
{
    return Save(path, script);
}

Result SerialisationManager::LoadScript(const QString& path, Script::ScriptData& script)
{
    return Load(path, script);
}

Result SerialisationManager::ReadAll(const QString& path, QByteArray& bytes, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Log::Error(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return Result::Fail(QStringLiteral("ER_file_unreadable"),
                            QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    }
    if (maxBytes > 0 && file.size() > maxBytes) {
        Log::Error(QStringLiteral("Cannot read %1: %2 bytes is above the limit").arg(path).arg(file.size()));
        return Result::Fail(QStringLiteral("ER_file_unreadable"),
                            QStringLiteral("%1 is too large (%2 bytes)").arg(path).arg(file.size()));
    }
    bytes = file.readAll();
    return Result::Ok();
}

Result SerialisationManager::Report(Result result, const char* operation, const QString& path)
{
    if (!result)
        Log::Error(QStringLiteral("%1 failed %2: %3").arg(QLatin1String(operation), path, result.detail));
    return result;
}

} // namespace VEXO::Serialization
