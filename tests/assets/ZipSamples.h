/*
 * Writes zip archives for tests. WriteZip and WriteZeroBomb hand sources to libzip and report
 * success only when closing the archive works, since that is when the file is written. RawZip puts
 * together headers, directory and end record by hand, which allows offsets that contradict each
 * other. There the caller must keep the order of the format: local headers with their data, then
 * the directory, then the end record.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace VEXO::Testing {

// Archives made by the tests: through libzip for the ordinary ones, byte by byte for those
// libzip would never write.
struct ZipEntry {
    QString name;
    QByteArray data;
    quint32 unixMode = 0; // 0: no Unix attributes
};

inline bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever the file held, so a path can be reused.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const ZipEntry& entry : entries) {
        const QByteArray name = entry.name.toUtf8();
        zip_int64_t index = -1;
        // A trailing slash makes the entry a directory, and its data is ignored.
        if (name.endsWith('/')) {
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument 0 leaves the bytes owned by the caller. libzip reads them at
            // zip_close, so `entries` must stay alive and unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, entry.data.constData(), zip_uint64_t(entry.data.size()), 0);
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            // The archive takes over the source only when adding succeeds; after a failure it
            // still has to be freed here.
            if (index < 0)
                zip_source_free(source);
        }
        if (index < 0) {
            zip_discard(archive);
            return false;
        }
        // The Unix mode belongs in the upper 16 bits of the attributes: 0100644 is 0x81A4 and is
        // stored as 0x81A40000.
        if (entry.unixMode)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entry.unixMode << 16);
    }
    return zip_close(archive) == 0;
}

// One entry of `bytes` zero bytes, deflated as the data streams by (never all in memory).
inline bool WriteZeroBomb(const QString& path, zip_uint64_t bytes)
{
    struct State {
        zip_uint64_t total;
        zip_uint64_t done = 0;
    };
    // The callback captures nothing, so that it converts to the function pointer libzip expects;
    // its state therefore has static storage. It is per thread, and is set anew on each call.
    static thread_local State state{0};
    state = State{bytes};
    auto callback = [](void*, void* data, zip_uint64_t length, zip_source_cmd_t command) -> zip_int64_t {
        switch (command) {
        case ZIP_SOURCE_OPEN:
            state.done = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Hands out at most what is left. With a total of 10000 and requests of 8192 bytes the
            // reads return 8192, 1808 and then 0, which marks the end.
            const zip_uint64_t n = std::min(length, state.total - state.done);
            std::memset(data, 0, size_t(n));
            state.done += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = state.total;
            // Marks the size as the one field that is filled in.
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, -1);
        default:
            return -1;
        }
    };
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    zip_source_t* source = zip_source_function(archive, callback, nullptr);
    const zip_int64_t index = zip_file_add(archive, "Highres/zeros.png", source, 0);
    if (index < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    return zip_close(archive) == 0;
}

namespace RawZip {

// Low byte first, as the zip format requires: 0x1234 becomes 34 12. Put32 builds on this with the
// low half first, so 0x04034b50 becomes the bytes 50 4b 03 04.
inline void Put16(QByteArray& out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); }
inline void Put32(QByteArray& out, quint32 v)
{
    Put16(out, quint16(v & 0xffff));
    Put16(out, quint16(v >> 16));
}

// Returns 30 fixed bytes and the name; the caller appends the data. The two sizes are equal
// because the data is stored uncompressed.
inline QByteArray LocalHeader(const QByteArray& name, const QByteArray& data)
{
    QByteArray out;
    Put32(out, 0x04034b50);
    Put16(out, 20); // version needed
    Put16(out, 0);  // flags
    Put16(out, 0);  // stored
    Put16(out, 0);
    Put16(out, 0); // time, date
    Put32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()))));
    Put32(out, quint32(data.size()));
    Put32(out, quint32(data.size()));
    Put16(out, quint16(name.size()));
    Put16(out, 0);
    out.append(name);
    return out;
}

// The directory's record of one entry, 46 fixed bytes and the name. Checksum, sizes and name have
// to match those in the local header, which starts `offset` bytes into the file.
inline QByteArray DirectoryEntry(const QByteArray& name, const QByteArray& data, quint32 offset)
{
    QByteArray out;
    Put32(out, 0x02014b50);
    Put16(out, 20);
    Put16(out, 20);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()))));
    Put32(out, quint32(data.size()));
    Put32(out, quint32(data.size()));
    Put16(out, quint16(name.size()));
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, 0);
    Put32(out, offset);
    out.append(name);
    return out;
}

inline QByteArray End(quint16 count, quint32 directorySize, quint32 directoryOffset)
{
    QByteArray out;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The count goes in twice: entries on this disk and entries in total.
    Put16(out, count);
    Put16(out, count);
    Put32(out, directorySize);
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

// Two stored entries where the second lies inside the data of the first: reading both gives
// the second's bytes twice, the way overlapping zip bombs multiply their output.
inline QByteArray Overlapping()
{
    const QByteArray innerName = "Highres/b.png";
    const QByteArray innerData(4096, 'b');
    const QByteArray inner = LocalHeader(innerName, innerData) + innerData;
    const QByteArray outerName = "Highres/a.png";
    // The outer entry's data is the whole inner entry, header included. The outer header is 30 +
    // 13 = 43 bytes, so the inner header starts at offset 43, and the inner entry is 43 + 4096 =
    // 4139 bytes. Reading both entries yields 4139 + 4096 = 8235 bytes from a file of 4322.
    const QByteArray outerHeader = LocalHeader(outerName, inner);
    QByteArray file = outerHeader + inner;
    const quint32 directoryOffset = quint32(file.size());
    const QByteArray directory =
        DirectoryEntry(outerName, inner, 0) + DirectoryEntry(innerName, innerData, quint32(outerHeader.size()));
    file += directory;
    file += End(2, quint32(directory.size()), directoryOffset);
    return file;
}

} // namespace RawZip

} // namespace VEXO::Testing
