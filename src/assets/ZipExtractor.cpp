/*
 * Checks a zip archive against a set of limits and unpacks it into an existing folder. Check and
 * Extract both run Inspect, which compares the byte spans found by ReadSpans with libzip's view of
 * the archive, then tests each entry's name, type and declared sizes. Extract begins writing only
 * after the whole archive has passed, using the same open handle. WriteEntry then counts the bytes
 * that really come out, against the entry's declared size and against a budget shared by all
 * entries of the call.
 */
#include "assets/ZipExtractor.h"

#include "core/NameValidator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <zip.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace VEXO {

namespace {

// Refused marks an archive that breaks a rule or limit; Unreadable marks one that is damaged or
// cannot be opened. Failures on the writing side carry "TO_save_failed" instead.
const QString Refused = QStringLiteral("TO_corpus_archive_refused");
const QString Unreadable = QStringLiteral("TO_corpus_archive_unreadable");

// zip_discard closes the archive without writing anything back, which suits a handle opened
// read-only.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// Zip numbers are little-endian. Putting them together byte by byte makes the result independent
// of the host's byte order and of alignment: the bytes 50 4B give 0x4B50.
quint16 U16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }
quint32 U32(const uchar* p) { return quint32(U16(p)) | (quint32(U16(p + 2)) << 16); }
quint64 U64(const uchar* p) { return quint64(U32(p)) | (quint64(U32(p + 4)) << 32); }

bool ReadAt(QFile& file, qint64 offset, qint64 length, QByteArray& out)
{
    // The length is compared with what remains after `offset`, not added to it, so large values
    // cannot overflow the sum. A short read also counts as failure.
    if (offset < 0 || length < 0 || offset > file.size() || length > file.size() - offset)
        return false;
    if (!file.seek(offset))
        return false;
    out = file.read(length);
    return out.size() == length;
}

// The byte span each entry takes in the file, from its local header to the end of its data,
// read from the central directory ourselves: libzip does not tell where entries lie, and two
// entries sharing data is how the smallest zip bombs multiply their output.
struct Span {
    // `begin` is included and `end` is not, so one entry may start exactly where the previous one
    // ends.
    quint64 begin = 0;
    quint64 end = 0;
};

// Finds the end record in the file's tail, takes the directory's place from it or from its zip64
// counterpart, then walks the directory and checks that each entry has a local header and ends
// before the directory starts. Spans come out in directory order.
Result ReadSpans(const QString& path, std::vector<Span>& spans)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::Fail(Unreadable, QStringLiteral("%1 cannot be opened").arg(path));
    const qint64 size = file.size();
    // The end record has 22 fixed bytes and a comment of at most 65535, so it must start within
    // this tail.
    const qint64 tailLength = std::min<qint64>(size, 65535 + 22);
    QByteArray tail;
    if (tailLength < 22 || !ReadAt(file, size - tailLength, tailLength, tail))
        return Result::Fail(Unreadable, QStringLiteral("no end of central directory"));
    const auto* t = reinterpret_cast<const uchar*>(tail.constData());
    qint64 eocd = -1;
    // Searches from the back, starting at the last position where the 22 fixed bytes still fit.
    for (qint64 i = tailLength - 22; i >= 0; --i)
        if (U32(t + i) == 0x06054b50u) {
            eocd = i;
            break;
        }
    if (eocd < 0)
        return Result::Fail(Unreadable, QStringLiteral("no end of central directory"));
    quint64 count = U16(t + eocd + 10);
    quint64 directorySize = U32(t + eocd + 12);
    quint64 directoryOffset = U32(t + eocd + 16);
    // A field filled with ones means that its real value did not fit and stands in the zip64
    // record, which is then used for all three values.
    if (count == 0xFFFF || directorySize == 0xFFFFFFFFu || directoryOffset == 0xFFFFFFFFu) {
        // The zip64 locator is the 20 bytes just before the end record. In a file of 100,000 bytes
        // the tail starts at 34,443; an end record at 65,535 within it lies at 99,978 in the file,
        // and the locator at 99,958.
        const qint64 locator = size - tailLength + eocd - 20;
        QByteArray l;
        if (locator < 0 || !ReadAt(file, locator, 20, l) || U32(reinterpret_cast<const uchar*>(l.constData())) != 0x07064b50u)
            return Result::Fail(Unreadable, QStringLiteral("damaged zip64 locator"));
        // The locator holds the record's file offset at byte 8. It is compared with the file size
        // while still unsigned, so a huge value cannot turn negative in the cast.
        const quint64 record = U64(reinterpret_cast<const uchar*>(l.constData()) + 8);
        QByteArray r;
        if (record > quint64(size) || !ReadAt(file, qint64(record), 56, r) ||
            U32(reinterpret_cast<const uchar*>(r.constData())) != 0x06064b50u)
            return Result::Fail(Unreadable, QStringLiteral("damaged zip64 directory record"));
        const auto* z = reinterpret_cast<const uchar*>(r.constData());
        count = U64(z + 32);
        directorySize = U64(z + 40);
        directoryOffset = U64(z + 48);
    }
    // The directory is read into memory whole, so its declared size is capped at 64 MiB first.
    constexpr quint64 maxDirectory = quint64(64) << 20;
    QByteArray directory;
    if (directorySize > maxDirectory || directoryOffset > quint64(size) ||
        !ReadAt(file, qint64(directoryOffset), qint64(directorySize), directory))
        return Result::Fail(Unreadable, QStringLiteral("central directory out of the file"));
    const auto* d = reinterpret_cast<const uchar*>(directory.constData());
    const quint64 length = quint64(directory.size());
    spans.clear();
    // `count` comes from the file and may be enormous, so it reserves room for at most 1,048,576
    // spans. The loop itself ends with an error as soon as the directory runs out of entries.
    spans.reserve(size_t(std::min<quint64>(count, 1u << 20)));
    quint64 at = 0;
    for (quint64 n = 0; n < count; ++n) {
        // A directory entry has 46 fixed bytes; they must all be present before the fields below
        // are read.
        if (at + 46 > length || U32(d + at) != 0x02014b50u)
            return Result::Fail(Unreadable, QStringLiteral("damaged central directory entry %1").arg(n));
        quint64 compressed = U32(d + at + 20);
        quint64 uncompressed = U32(d + at + 24);
        const quint64 nameLength = U16(d + at + 28);
        const quint64 extraLength = U16(d + at + 30);
        const quint64 commentLength = U16(d + at + 32);
        quint64 offset = U32(d + at + 42);
        // Name, extra field and comment follow the fixed part. Checking their end here keeps the
        // extra field scan inside the buffer.
        const quint64 next = at + 46 + nameLength + extraLength + commentLength;
        if (next > length)
            return Result::Fail(Unreadable, QStringLiteral("damaged central directory entry %1").arg(n));
        // The zip64 extra field holds the 64-bit values of those saturated above, in order.
        for (quint64 e = at + 46 + nameLength; e + 4 <= at + 46 + nameLength + extraLength;) {
            // Each extra field is a 2-byte id, a 2-byte length and then that many bytes of data.
            const quint16 id = U16(d + e);
            const quint16 fieldLength = U16(d + e + 2);
            quint64 f = e + 4;
            const quint64 fieldEnd = f + fieldLength;
            if (fieldEnd > at + 46 + nameLength + extraLength)
                break;
            if (id == 0x0001) {
                // A value is present only when its 32-bit slot is saturated, so `f` advances only
                // past those found. If only the offset is saturated, it sits in the first 8 bytes.
                // The uncompressed size is not part of the span, but has to be stepped over to
                // reach the others.
                if (uncompressed == 0xFFFFFFFFu && f + 8 <= fieldEnd) {
                    uncompressed = U64(d + f);
                    f += 8;
                }
                if (compressed == 0xFFFFFFFFu && f + 8 <= fieldEnd) {
                    compressed = U64(d + f);
                    f += 8;
                }
                if (offset == 0xFFFFFFFFu && f + 8 <= fieldEnd)
                    offset = U64(d + f);
            }
            // Steps by the declared length, whatever was read; even an empty field advances 4
            // bytes, so the scan ends.
            e = fieldEnd;
        }
        QByteArray local;
        if (offset > quint64(size) || !ReadAt(file, qint64(offset), 30, local) ||
            U32(reinterpret_cast<const uchar*>(local.constData())) != 0x04034b50u)
            return Result::Fail(Unreadable, QStringLiteral("entry %1 has no local header where the directory says").arg(n));
        const auto* h = reinterpret_cast<const uchar*>(local.constData());
        // The name and extra lengths are taken from the local header, because they may differ from
        // the directory's. An entry at 0 with a 5-byte name, no extra field and 100 bytes of data
        // ends at 135.
        const quint64 dataEnd = offset + 30 + U16(h + 26) + U16(h + 28) + compressed;
        // The first test catches a sum that wrapped around 64 bits; the second keeps entry data
        // out of the directory.
        if (dataEnd < offset || dataEnd > directoryOffset)
            return Result::Fail(Unreadable, QStringLiteral("entry %1 runs past its data area").arg(n));
        spans.push_back({offset, dataEnd});
        at = next;
    }
    return Result::Ok();
}

// What is left of an entry after Inspect: `index` is libzip's number for it, `name` keeps the
// trailing slash of a folder, and `size` is the exact number of bytes WriteEntry must produce.
struct Entry {
    zip_uint64_t index = 0;
    QString name;
    bool folder = false;
    qint64 size = 0;
};

// Judges the name as text, without touching the disk, and sets `folder` from a trailing slash.
// "a/b/" is a folder of depth 2, "a/b/c.png" a file of depth 3.
Result CheckName(const QString& name, int maxDepth, bool& folder)
{
    auto refuse = [&name](const QString& why) {
        return Result::Fail(Refused, QStringLiteral("entry \"%1\": %2").arg(name, why));
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("empty name"));
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name[1] == QLatin1Char(':')))
        return refuse(QStringLiteral("absolute path"));
    if (name.contains(QLatin1Char('\\')))
        return refuse(QStringLiteral("backslash in the path"));
    folder = name.endsWith(QLatin1Char('/'));
    // Just one slash is cut from a folder name, so "a//" still leaves an empty component and is
    // refused below.
    const QStringList parts = (folder ? name.chopped(1) : name).split(QLatin1Char('/'));
    if (parts.size() > maxDepth)
        return refuse(QStringLiteral("too deep"));
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return refuse(QStringLiteral("\"..\" in the path"));
        if (part.isEmpty() || part == QLatin1String("."))
            return refuse(QStringLiteral("empty or \".\" component"));
        if (Result r = NameValidator::Check(part); !r)
            return refuse(QStringLiteral("component \"%1\" is not a safe name").arg(part));
        // Requiring the normal form means that two names with the same normal form are the same
        // string, so the clash test in Inspect can compare plain text.
        if (NameValidator::Normalized(part) != part)
            return refuse(QStringLiteral("component \"%1\" is not in normal form").arg(part));
    }
    return Result::Ok();
}

// On success `handle` owns the open archive and `entries` lists what to create, in archive order.
// Folders already known are left out of the list.
Result Inspect(const QString& path, const ZipExtractor::Limits& limits, ZipHandle& handle, std::vector<Entry>& entries)
{
    if (!QFileInfo(path).isFile())
        return Result::Fail(Unreadable, QStringLiteral("%1 is not a file").arg(path));
    int error = 0;
    zip_t* opened = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!opened) {
        zip_error_t detail;
        zip_error_init_with_code(&detail, error);
        // The text belongs to `detail`, so it is copied into a QString before zip_error_fini
        // releases it.
        const QString why = QString::fromUtf8(zip_error_strerror(&detail));
        zip_error_fini(&detail);
        return Result::Fail(Unreadable, QStringLiteral("%1: %2").arg(path, why));
    }
    // Owned from here on, so each later return closes the archive.
    handle.reset(opened);
    const zip_int64_t count = zip_get_num_entries(opened, 0);
    if (count < 0)
        return Result::Fail(Unreadable, QStringLiteral("no entry count"));
    if (count > limits.maxEntries)
        return Result::Fail(Refused, QStringLiteral("%1 entries, more than %2").arg(count).arg(limits.maxEntries));

    std::vector<Span> spans;
    if (Result r = ReadSpans(path, spans); !r)
        return r;
    // Both counts must agree; otherwise the spans would describe a different set of entries from
    // the one libzip unpacks.
    if (qint64(spans.size()) != count)
        return Result::Fail(Unreadable, QStringLiteral("the directory lists %1 entries, libzip %2").arg(spans.size()).arg(count));
    // Once sorted by start, comparing neighbours is enough to find an overlap. Spans 0 to 135 and
    // 135 to 200 pass; 0 to 135 and 100 to 200 are refused.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    for (size_t i = 1; i < spans.size(); ++i)
        if (spans[i].begin < spans[i - 1].end)
            return Result::Fail(Refused, QStringLiteral("two entries share bytes of the archive"));

    // Both sets hold paths without a trailing slash; `folders` also gets the parents that entries
    // merely imply.
    QSet<QString> files;
    QSet<QString> folders;
    qint64 total = 0;
    entries.clear();
    entries.reserve(size_t(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(opened, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return Result::Fail(Unreadable, QStringLiteral("entry %1 cannot be read").arg(i));
        Entry entry;
        entry.index = zip_uint64_t(i);
        entry.name = QString::fromUtf8(stat.name);
        if (Result r = CheckName(entry.name, limits.maxDepth, entry.folder); !r)
            return r;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return Result::Fail(Refused, QStringLiteral("entry \"%1\" is encrypted").arg(entry.name));
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(opened, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // Unix tools store the file mode in the upper 16 bits. A symbolic link with mode
            // 0120777 gives type 0120000 and is refused. Type 0 means none was recorded; otherwise
            // the type must agree with the trailing slash.
            const zip_uint32_t type = (attributes >> 16) & 0170000u;
            const bool plain = type == 0 || (type == 0100000u && !entry.folder) || (type == 0040000u && entry.folder);
            if (!plain)
                return Result::Fail(Refused, QStringLiteral("entry \"%1\" is a link, a device or a pipe").arg(entry.name));
        }
        // Capped at 2^62 so that the cast to a signed number stays positive, leaving -1 free to
        // mean that no size is given.
        const qint64 size = (stat.valid & ZIP_STAT_SIZE) ? qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 62)) : -1;
        const qint64 packed = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(std::min<zip_uint64_t>(stat.comp_size, zip_uint64_t(1) << 62)) : -1;
        if (size < 0 || packed < 0)
            return Result::Fail(Unreadable, QStringLiteral("entry \"%1\" has no size").arg(entry.name));
        if (entry.folder && size != 0)
            return Result::Fail(Refused, QStringLiteral("folder entry \"%1\" holds data").arg(entry.name));
        if (size > limits.maxEntryBytes)
            return Result::Fail(Refused, QStringLiteral("entry \"%1\" unpacks to %2 bytes").arg(entry.name).arg(size));
        // Small entries may compress at any ratio, since the limit starts above `ratioFloor`. A
        // packed size of 0 counts as 1, which also keeps the division in the message valid.
        if (size > limits.ratioFloor && double(size) > limits.maxRatio * double(std::max<qint64>(packed, 1)))
            return Result::Fail(Refused, QStringLiteral("entry \"%1\" is compressed %2 times").arg(entry.name).arg(size / std::max<qint64>(packed, 1)));
        total += size;
        if (total > limits.maxTotalBytes)
            return Result::Fail(Refused, QStringLiteral("the archive unpacks to more than %1 bytes").arg(limits.maxTotalBytes));
        entry.size = size;

        // One name, one entry; no file where another entry needs a folder.
        const QString key = entry.folder ? entry.name.chopped(1) : entry.name;
        // Catches a repeated file, a folder named like an earlier file, and a file named like a
        // folder already listed or implied. Without the slash, "a" and "a/" share one key.
        if (files.contains(key) || (!entry.folder && folders.contains(key)))
            return Result::Fail(Refused, QStringLiteral("entry \"%1\" clashes with another entry").arg(entry.name));
        if (entry.folder && folders.contains(key))
            continue; // a folder named twice adds nothing
        const QStringList parts = key.split(QLatin1Char('/'));
        QString prefix;
        // Records the parents of an entry: "a/b/c.png" adds "a" and "a/b". A file "a" is caught
        // here when it came earlier, and by the test above when it comes later.
        for (int p = 0; p + 1 < parts.size(); ++p) {
            prefix += (p ? QStringLiteral("/") : QString()) + parts[p];
            if (files.contains(prefix))
                return Result::Fail(Refused, QStringLiteral("entry \"%1\" lies inside a file").arg(entry.name));
            folders.insert(prefix);
        }
        (entry.folder ? folders : files).insert(key);
        entries.push_back(std::move(entry));
    }
    return Result::Ok();
}

Result WriteEntry(zip_t* archive, const Entry& entry, const QString& target, qint64& budget)
{
    const QString path = target + QLatin1Char('/') + entry.name;
    // An archive need not list its folders, so the parent is made here whatever entries came
    // before.
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("%1 cannot be made").arg(folder));
    std::unique_ptr<zip_file_t, ZipFileCloser> source(zip_fopen_index(archive, entry.index, 0));
    if (!source)
        return Result::Fail(Unreadable, QStringLiteral("entry \"%1\": %2").arg(entry.name, QString::fromUtf8(zip_strerror(archive))));
    QFile out(path);
    // NewOnly fails when the path already exists, so nothing is overwritten, even where the file
    // system takes two different names for the same file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("%1 cannot be written").arg(path));
    static thread_local std::vector<char> buffer(1 << 16);
    qint64 written = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(source.get(), buffer.data(), buffer.size());
        if (read < 0)
            return Result::Fail(Unreadable, QStringLiteral("entry \"%1\": %2").arg(entry.name, QString::fromUtf8(zip_file_strerror(source.get()))));
        if (read == 0)
            break;
        // Both counts are updated and checked before the block is written, so bytes beyond the
        // declared size do not reach the disk.
        written += read;
        budget -= read;
        // The sizes checked are those the archive declares; the data may lie about them.
        if (written > entry.size || budget < 0)
            return Result::Fail(Refused, QStringLiteral("entry \"%1\" unpacks to more than it declares").arg(entry.name));
        if (out.write(buffer.data(), read) != read)
            return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("%1: %2").arg(path, out.errorString()));
    }
    if (written != entry.size)
        return Result::Fail(Unreadable, QStringLiteral("entry \"%1\" is shorter than it declares").arg(entry.name));
    // QFile buffers its writes, so an error such as a full disk may show up only at the flush;
    // close() returns no result to check.
    if (!out.flush())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("%1: %2").arg(path, out.errorString()));
    out.close();
    return Result::Ok();
}

} // namespace

// Runs the same inspection as Extract and writes nothing; the archive is closed on return.
Result ZipExtractor::Check(const QString& archive, const Limits& limits)
{
    ZipHandle handle;
    std::vector<Entry> entries;
    return Inspect(archive, limits, handle, entries);
}

Result ZipExtractor::Extract(const QString& archive, const QString& target, const Limits& limits)
{
    ZipHandle handle;
    std::vector<Entry> entries;
    if (Result r = Inspect(archive, limits, handle, entries); !r)
        return r;
    const QFileInfo folder(target);
    // isDir() follows links, so a link to a folder needs its own test to be turned down.
    if (!folder.isDir() || folder.isSymLink())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("%1 is not a folder").arg(target));
    qint64 budget = limits.maxTotalBytes;
    for (const Entry& entry : entries) {
        if (entry.folder) {
            if (!QDir().mkpath(target + QLatin1Char('/') + entry.name))
                return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("folder %1 cannot be made").arg(entry.name));
            continue;
        }
        // The first failure ends the extraction. Nothing is removed here, so whatever was already
        // written stays in `target` for the caller to deal with.
        if (Result r = WriteEntry(handle.get(), entry, target, budget); !r)
            return r;
    }
    return Result::Ok();
}

} // namespace VEXO
