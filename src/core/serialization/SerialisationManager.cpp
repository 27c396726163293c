/*
 * Binds the generic save and load to projects and scripts, and holds the reading and logging steps
 * that the templates share. A failed read is logged in ReadAll and a failed parse in Report, so a
 * failed load is logged once and still returned to the caller.
 */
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
    // Only after a successful load, so a failed one does not touch the id here. The test is for
    // null, not for empty.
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
    Result r = RecordFile::Read(path, maxBytes, bytes);
    if (!r)
        Log::Error(QStringLiteral("Cannot read %1: %2").arg(path, r.detail));
    return r;
}

Result SerialisationManager::Report(Result result, const char* operation, const QString& path)
{
    if (!result)
        Log::Error(QStringLiteral("%1 failed %2: %3").arg(QLatin1String(operation), path, result.detail));
    return result;
}

} // namespace VEXO::Serialization
