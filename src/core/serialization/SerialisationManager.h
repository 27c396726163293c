#pragma once

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/Result.h"
#include "core/records/Dictionary.h"
#include "core/serialization/BinaryFormatter.h"
#include "core/serialization/RecordFile.h"
#include "core/serialization/XmlSerializer.h"

#include <QString>

#include <memory>

namespace VEXO {
class SystemInfo;
}

namespace VEXO::Serialization {

class AssetSourceData;
class CharacterData;
class ClusterSourceData;
class PageData;
class ProjectData;
class UserData;
namespace Script {
class ScriptData;
}

// The most bytes a record file of each type may hold; a larger file is refused unread. Projects
// and scripts keep the XML reader's own cap. The small records are a few hundred bytes to a few
// kilobytes; a corpus description lists every picture of its corpus. Pages leave room for an
// endless page of hundreds of panels (a page of 12 panels of 14 items is about 50 KB), indexes
// for tens of thousands of pictures (5,000 take about 1.5 MB).
template <class T>
struct RecordFileCap {
    static constexpr qint64 Bytes = XmlDetail::MaxDocumentBytes;
};
template <>
struct RecordFileCap<SystemInfo> {
    static constexpr qint64 Bytes = 64 * 1024;
};
template <>
struct RecordFileCap<UserData> {
    static constexpr qint64 Bytes = 64 * 1024;
};
template <>
struct RecordFileCap<CharacterData> {
    static constexpr qint64 Bytes = 1024 * 1024;
};
template <>
struct RecordFileCap<ClusterSourceData> {
    static constexpr qint64 Bytes = 4 * 1024 * 1024;
};
template <>
struct RecordFileCap<PageData> {
    static constexpr qint64 Bytes = 32 * 1024 * 1024;
};
template <>
struct RecordFileCap<Dictionary<QUuid, std::shared_ptr<AssetSourceData>>> {
    static constexpr qint64 Bytes = 64 * 1024 * 1024;
};

// Reads and writes every record file. Writes are atomic (AtomicFile): a failed write keeps the
// previous file and returns a failure. Reads take regular files only, within the cap of their
// record type; a missing, odd, oversized or malformed file returns a failure, never throws.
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
        if (Result r = ReadAll(path, bytes, RecordFileCap<T>::Bytes); !r)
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
        if (Result r = ReadAll(path, bytes, RecordFileCap<T>::Bytes); !r)
            return r;
        return Report(BinaryFormatter::Deserialize(bytes, target), "Binary Load", path);
    }

    static Result SaveProject(const QString& path, const ProjectData& project);
    // A project read without an id takes its name as id.
    static Result LoadProject(const QString& path, ProjectData& project);
    static Result SaveScript(const QString& path, const Script::ScriptData& script);
    static Result LoadScript(const QString& path, Script::ScriptData& script);

private:
    // Reads the whole file when it is a regular file of at most `maxBytes`.
    static Result ReadAll(const QString& path, QByteArray& bytes, qint64 maxBytes);
    static Result Report(Result result, const char* operation, const QString& path = {});
};

} // namespace VEXO::Serialization
