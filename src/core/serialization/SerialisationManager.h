#pragma once

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/Result.h"
#include "core/serialization/BinaryFormatter.h"
#include "core/serialization/XmlSerializer.h"

#include <QFile>
#include <QString>

namespace VEXO::Serialization {

class ProjectData;
namespace Script {
class ScriptData;
}

// Reads and writes every record file. Writes are atomic: a failed write keeps the previous file
// and returns a failure; reads of a missing or malformed file return a failure, never throw.
class SerialisationManager {
public:
    template <class T>
    static Result Save(const QString& path, const T& source)
    {
        const QByteArray bytes = XmlSerializer::Write(source);
        return Report(AtomicFile::Write(path, bytes), "XML Save");
    }

    template <class T>
    static Result Load(const QString& path, T& target)
    {
        QByteArray bytes;
        if (Result r = ReadAll(path, bytes, XmlDetail::MaxDocumentBytes); !r)
            return r;
        return Report(XmlSerializer::Read(bytes, target), "XML Load", path);
    }

    template <class T>
    static Result SaveBinary(const QString& path, const T& source)
    {
        QByteArray bytes;
        if (Result r = BinaryFormatter::Serialize(source, bytes); !r) {
            Log::Error(QStringLiteral("Binary Save - Serialisation error: %1").arg(r.detail));
            return r;
        }
        return Report(AtomicFile::Write(path, bytes), "Binary Save");
    }

    template <class T>
    static Result LoadBinary(const QString& path, T& target)
    {
        QByteArray bytes;
        if (Result r = ReadAll(path, bytes); !r)
            return r;
        return Report(BinaryFormatter::Deserialize(bytes, target), "Binary Load", path);
    }

    static Result SaveProject(const QString& path, const ProjectData& project);
    // A project read without an id takes its name as id.
    static Result LoadProject(const QString& path, ProjectData& project);
    static Result SaveScript(const QString& path, const Script::ScriptData& script);
    static Result LoadScript(const QString& path, Script::ScriptData& script);

private:
    // Reads the whole file; a file above `maxBytes` (when positive) is refused unread.
    static Result ReadAll(const QString& path, QByteArray& bytes, qint64 maxBytes = 0);
    static Result Report(Result result, const char* operation, const QString& path = {});
};

} // namespace VEXO::Serialization
