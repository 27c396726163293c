#include "core/serialization/NrbfReader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace VEXO::Serialization::Nrbf {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "primitives are copied from the stream as they lie");

namespace {

// Inline records (structs inside structs, arrays inside members) nest at most this deep; real
// files nest three levels (a Guid inside a KeyValuePair inside an array).
constexpr int kMaxDepth = 64;

enum class Context { TopLevel, Member, ArrayElement };

bool IsValidPrimitive(quint8 t)
{
    return (t >= 1 && t <= 16 && t != 4);
}

class Parser {
public:
    Parser(const QByteArray& bytes, Document& document)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(bytes.size()), doc_(document)
    {
        // Object arrays may hold runs of nulls that cost a few bytes however long they are, so
        // the elements of all arrays together are bounded by a budget that grows with the input.
        // A list written by .NET has at most about twice as many slots as items, and every item
        // costs at least five bytes; the constant leaves room for cleared lists.
        budget_ = (qint64(1) << 16) + 2 * qint64(size_);
        // Our objects average over 20 bytes; a rough reservation saves most regrowth.
        doc_.Reserve(size_t(size_ / 24));
    }

    Result Run()
    {
        if (!ReadHeader() || !ReadTopLevel() || !Validate())
            return Result::Fail(QStringLiteral("ER_file_unreadable"), error_);
        return Result::Ok();
    }

private:
    // Failures are rare and their messages costly: kept out of line, away from the reading paths.
    [[gnu::cold, gnu::noinline]] bool Fail(const QString& what)
    {
        if (error_.isEmpty())
            error_ = QStringLiteral("%1 (at byte %2)").arg(what).arg(pos_);
        return false;
    }
    [[gnu::cold, gnu::noinline]] bool Truncated() { return Fail(QStringLiteral("truncated stream")); }

    qsizetype Remaining() const { return size_ - pos_; }

    bool Need(qsizetype n)
    {
        if (n < 0 || n > Remaining()) [[unlikely]]
            return Truncated();
        return true;
    }

    // A fixed-size value as it lies: the stream is little-endian, as is the host.
    template <class T>
    bool ReadFixed(T& out)
    {
        if (qsizetype(sizeof(T)) > Remaining()) [[unlikely]] {
            out = T{};
            return Truncated();
        }
        std::memcpy(&out, data_ + pos_, sizeof(T));
        pos_ += qsizetype(sizeof(T));
        return true;
    }

    bool ReadLE(int n, quint64& out)
    {
        out = 0;
        switch (n) {
        case 1: { quint8 v; if (!ReadFixed(v)) return false; out = v; return true; }
        case 2: { quint16 v; if (!ReadFixed(v)) return false; out = v; return true; }
        case 4: { quint32 v; if (!ReadFixed(v)) return false; out = v; return true; }
        default: return ReadFixed(out);
        }
    }

    bool ReadU8(quint8& out) { return ReadFixed(out); }
    bool ReadI32(qint32& out) { return ReadFixed(out); }

    bool ReadCount(qint32& out, const char* what)
    {
        if (!ReadI32(out))
            return false;
        if (out < 0)
            return Fail(QStringLiteral("negative %1").arg(QLatin1String(what)));
        return true;
    }

    // The length of a string whose bytes follow, all of them within the stream.
    bool ReadLength(quint32& length)
    {
        length = 0;
        if (pos_ < size_ && data_[pos_] < 0x80) { // texts under 128 bytes: one length byte
            length = data_[pos_++];
        } else if (!ReadLongLength(length)) {
            return false;
        }
        if (qsizetype(length) > Remaining()) [[unlikely]]
            return Truncated();
        return true;
    }

    bool ReadString(QString& out)
    {
        quint32 length = 0;
        if (!ReadLength(length))
            return false;
        out = QString::fromUtf8(reinterpret_cast<const char*>(data_ + pos_), qsizetype(length));
        pos_ += qsizetype(length);
        return true;
    }

    bool ReadLongLength(quint32& length)
    {
        for (int shift = 0;; shift += 7) {
            quint8 b;
            if (!ReadU8(b))
                return false;
            if (shift == 28 && b > 0x07)
                return Fail(QStringLiteral("bad string length"));
            length |= quint32(b & 0x7f) << shift;
            if (!(b & 0x80))
                break;
            if (shift == 28)
                return Fail(QStringLiteral("bad string length"));
        }
        return true;
    }

    bool ReadPrimitiveType(PrimitiveType& out)
    {
        quint8 t;
        if (!ReadU8(t))
            return false;
        if (!IsValidPrimitive(t))
            return Fail(QStringLiteral("unknown primitive type %1").arg(t));
        out = PrimitiveType(t);
        if (out == PrimitiveType::Decimal)
            return Fail(QStringLiteral("decimal values are not supported"));
        return true;
    }

    bool ReadPrimitive(PrimitiveType t, Value& out)
    {
        quint64 bits = 0;
        if (t == PrimitiveType::Char) {
            quint8 lead;
            if (!ReadU8(lead))
                return false;
            const int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2
                                              : (lead & 0xf8) == 0xf0 ? 3 : -1;
            if (extra < 0)
                return Fail(QStringLiteral("bad character"));
            quint32 code = extra == 0 ? lead : lead & (0x3f >> extra);
            for (int i = 0; i < extra; ++i) {
                quint8 b;
                if (!ReadU8(b))
                    return false;
                if ((b & 0xc0) != 0x80)
                    return Fail(QStringLiteral("bad character"));
                code = (code << 6) | (b & 0x3f);
            }
            bits = code;
        } else {
            const int n = PrimitiveSize(t);
            if (n == 0)
                return Fail(QStringLiteral("unsupported primitive type %1").arg(int(t)));
            if (!ReadLE(n, bits))
                return false;
        }
        out = Value::Raw(t, bits);
        return true;
    }

    bool ReadHeader()
    {
        quint8 type;
        qint32 rootId, headerId, major, minor;
        if (!ReadU8(type))
            return false;
        if (type != quint8(RecordType::SerializedStreamHeader))
            return Fail(QStringLiteral("not a binary object graph (no stream header)"));
        if (!ReadI32(rootId) || !ReadI32(headerId) || !ReadI32(major) || !ReadI32(minor))
            return false;
        if (major != 1 || minor != 0)
            return Fail(QStringLiteral("unsupported format version %1.%2").arg(major).arg(minor));
        doc_.rootId = rootId;
        return true;
    }

    bool ReadLibrary()
    {
        qint32 id;
        QString name;
        if (!ReadI32(id) || !ReadString(name))
            return false;
        if (!libraries_.emplace(id, std::move(name)).second)
            return Fail(QStringLiteral("library id %1 defined twice").arg(id));
        return true;
    }

    bool ClaimId(qint32 id)
    {
        if (id == 0)
            return Fail(QStringLiteral("object id 0"));
        if (doc_.PositionOf(id) >= 0)
            return Fail(QStringLiteral("object id %1 defined twice").arg(id));
        return true;
    }

    // The new object of a class or string record, entered under its id; null (after a failure)
    // when the id is 0 or taken.
    Object* EnterObject(qint32 id)
    {
        Object* o = id != 0 ? doc_.EmplaceIfFree(id) : nullptr;
        if (!o) [[unlikely]]
            ClaimId(id);
        return o;
    }

    // Objects enter the document once read whole, so an id claimed again inside an object still
    // being read is caught here.
    bool Store(Object&& o)
    {
        const qint32 id = o.id;
        if (!doc_.Add(std::move(o)))
            return Fail(QStringLiteral("object id %1 defined twice").arg(id));
        return true;
    }

    bool ReadTopLevel()
    {
        for (;;) {
            quint8 type;
            if (!ReadU8(type))
                return false;
            if (type == quint8(RecordType::MessageEnd))
                return true;
            Value ignored;
            qint64 nulls = 0;
            if (!ReadRecordOfType(type, 0, Context::TopLevel, ignored, nulls))
                return false;
        }
    }

    bool ReadRecord(int depth, Context context, Value& out, qint64& nulls)
    {
        quint8 type;
        if (!ReadU8(type))
            return false;
        return ReadRecordOfType(type, depth, context, out, nulls);
    }

    bool ReadRecordOfType(quint8 type, int depth, Context context, Value& out, qint64& nulls)
    {
        if (depth > kMaxDepth)
            return Fail(QStringLiteral("records nested too deep"));
        // Library records may precede any record.
        while (type == quint8(RecordType::BinaryLibrary)) {
            if (!ReadLibrary() || !ReadU8(type))
                return false;
            if (context == Context::TopLevel && type == quint8(RecordType::MessageEnd)) {
                --pos_; // let the top-level loop see the end
                return true;
            }
        }
        out = Value::Null();
        nulls = 0;
        const bool inline_ = context != Context::TopLevel;
        switch (RecordType(type)) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClass(RecordType(type), depth, out);
        case RecordType::BinaryObjectString: {
            // Nothing nests in a string, so it may enter the document before its text is read.
            qint32 id;
            if (!ReadI32(id))
                return false;
            Object* o = EnterObject(id);
            if (!o)
                return false;
            o->kind = Object::Kind::String;
            // Left undecoded: the archive decodes it into the record that keeps it.
            quint32 length = 0;
            if (!ReadLength(length))
                return false;
            o->textAt = qint32(pos_);
            o->textBytes = qint32(length);
            pos_ += qsizetype(length);
            out = Value::Ref(id);
            return true;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ReadArray(RecordType(type), depth, out);
        case RecordType::MemberPrimitiveTyped: {
            if (!inline_)
                break;
            PrimitiveType t;
            return ReadPrimitiveType(t) && ReadPrimitive(t, out);
        }
        case RecordType::MemberReference: {
            if (!inline_)
                break;
            qint32 id;
            if (!ReadI32(id))
                return false;
            out = Value::Ref(id);
            return true;
        }
        case RecordType::ObjectNull:
            if (!inline_)
                break;
            if (context == Context::ArrayElement)
                nulls = 1;
            return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (context != Context::ArrayElement)
                break;
            if (RecordType(type) == RecordType::ObjectNullMultiple256) {
                quint8 n;
                if (!ReadU8(n))
                    return false;
                nulls = n;
            } else {
                qint32 n;
                if (!ReadI32(n))
                    return false;
                nulls = n;
            }
            if (nulls < 1)
                return Fail(QStringLiteral("empty run of nulls"));
            return true;
        }
        default:
            return Fail(QStringLiteral("unknown record type %1").arg(type));
        }
        return Fail(QStringLiteral("record type %1 is not allowed here").arg(type));
    }

    bool ReadMemberTypes(ClassInfo& info)
    {
        const size_t n = info.memberNames.size();
        info.memberTypes.resize(n);
        for (size_t i = 0; i < n; ++i) {
            quint8 t;
            if (!ReadU8(t))
                return false;
            if (t > quint8(BinaryType::PrimitiveArray))
                return Fail(QStringLiteral("unknown member type %1").arg(t));
            info.memberTypes[i].type = BinaryType(t);
        }
        for (size_t i = 0; i < n; ++i)
            if (!ReadAdditionalInfo(info.memberTypes[i], &namedLibraries_))
                return false;
        return true;
    }

    // How the members of the class's objects are read, worked out once per class record.
    static void PlanMembers(ClassInfo& info)
    {
        const size_t n = info.memberNames.size();
        info.wire.assign(n, MemberWire{});
        qint64 fixed = 0;
        for (size_t i = 0; i < n && info.hasTypes; ++i) {
            const MemberType& t = info.memberTypes[i];
            if (t.type != BinaryType::Primitive)
                continue;
            MemberWire& w = info.wire[i];
            w.primitive = t.primitive;
            w.size = t.primitive == PrimitiveType::Char ? MemberWire::kCharacter : quint8(PrimitiveSize(t.primitive));
            if (w.size != MemberWire::kCharacter)
                fixed += w.size;
        }
        const bool allFixed = std::all_of(info.wire.begin(), info.wire.end(), [](const MemberWire& w) {
            return w.size != 0 && w.size != MemberWire::kCharacter;
        });
        info.fixedBytes = allFixed && fixed <= std::numeric_limits<qint32>::max() ? qint32(fixed) : -1;
    }

    static quint64 Load(const uchar* at, quint8 size)
    {
        switch (size) { // constant sizes, so each copy is one load
        case 1:
            return *at;
        case 2: {
            quint16 v;
            std::memcpy(&v, at, 2);
            return v;
        }
        case 4: {
            quint32 v;
            std::memcpy(&v, at, 4);
            return v;
        }
        default: {
            quint64 v;
            std::memcpy(&v, at, 8);
            return v;
        }
        }
    }

    // `named`: where to note the library a class type names, with its id.
    bool ReadAdditionalInfo(MemberType& type, std::vector<std::pair<qint32, QString>>* named = nullptr)
    {
        switch (type.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            return ReadPrimitiveType(type.primitive);
        case BinaryType::SystemClass:
            return ReadString(type.className);
        case BinaryType::Class: {
            qint32 library;
            if (!ReadString(type.className) || !ReadI32(library))
                return false;
            const auto it = libraries_.find(library);
            if (it == libraries_.end())
                return Fail(QStringLiteral("unknown library id %1").arg(library));
            type.library = it->second;
            if (named)
                named->emplace_back(library, it->second);
            return true;
        }
        default:
            return true;
        }
    }

    bool ReadClass(RecordType type, int depth, Value& out)
    {
        qint32 id;
        if (!ReadI32(id))
            return false;
        if (id == 0)
            return ClaimId(id);
        std::shared_ptr<const ClassInfo> cls;
        if (type == RecordType::ClassWithId) {
            qint32 metadataId;
            if (!ReadI32(metadataId))
                return false;
            if (const Object* earlier = doc_.Find(metadataId); earlier && earlier->kind == Object::Kind::Class) {
                cls = earlier->cls;
            } else if (const auto it = metadata_.find(metadataId); it != metadata_.end()) {
                cls = it->second;
            } else {
                return Fail(QStringLiteral("class metadata %1 not defined").arg(metadataId));
            }
        } else {
            std::shared_ptr<const ClassInfo> info = KnownMetadata(type);
            if (!info && !(info = ReadMetadata(type)))
                return false;
            cls = doc_.KeepClass(std::move(info));
            metadata_.emplace(id, cls);
        }
        const ClassInfo& info = *cls; // kept alive by the metadata table or the earlier object
        const size_t count = info.memberNames.size();
        // The object enters the document before its members are read (an id claimed again by
        // an object inside it is then caught by ClaimId). Objects inside it may move it in the
        // document's table, but not its member values, which stay where they were allocated.
        Object* entered = EnterObject(id);
        if (!entered)
            return false;
        Object& o = *entered;
        o.kind = Object::Kind::Class;
        o.valueType = id < 0;
        o.cls = std::move(cls);
        o.values.resize(count);
        Value* values = o.values.data();
        const MemberWire* wire = info.wire.data();
        if (info.fixedBytes >= 0 && info.fixedBytes <= Remaining()) {
            // Only fixed-size primitives (vectors, colours, GUIDs): one bounds check for all.
            const uchar* at = data_ + pos_;
            for (size_t i = 0; i < count; ++i) {
                values[i] = Value::Raw(wire[i].primitive, Load(at, wire[i].size));
                at += wire[i].size;
            }
            pos_ += info.fixedBytes;
            out = Value::Ref(id);
            return true;
        }
        for (size_t i = 0; i < count; ++i) {
            const MemberWire w = wire[i];
            if (w.size == 0) {
                // Links and nulls, the commonest records in a member, are read here directly.
                if (Remaining() >= 5 && data_[pos_] == quint8(RecordType::MemberReference)) {
                    qint32 ref;
                    std::memcpy(&ref, data_ + pos_ + 1, 4);
                    pos_ += 5;
                    values[i] = Value::Ref(ref);
                    continue;
                }
                if (Remaining() >= 1 && data_[pos_] == quint8(RecordType::ObjectNull)) {
                    ++pos_;
                    continue; // values start null
                }
                // Read straight into the member (the values stay where they were allocated): a
                // copy through a local stalls on reading back what the callee just stored.
                qint64 nulls = 0;
                if (!ReadRecord(depth + 1, Context::Member, values[i], nulls))
                    return false;
            } else if (w.size != MemberWire::kCharacter && w.size <= Remaining()) {
                values[i] = Value::Raw(w.primitive, Load(data_ + pos_, w.size));
                pos_ += w.size;
            } else if (!ReadPrimitive(w.primitive, values[i])) {
                return false;
            }
        }
        out = Value::Ref(id);
        return true;
    }

    // The metadata of a class record (its name, members, their types and its library), from
    // the stream.
    std::shared_ptr<const ClassInfo> ReadMetadata(RecordType type)
    {
        const qsizetype start = pos_;
        namedLibraries_.clear();
        auto info = std::make_shared<ClassInfo>();
        qint32 count;
        if (!ReadString(info->name) || !ReadCount(count, "member count"))
            return nullptr;
        if (count > Remaining()) {
            Fail(QStringLiteral("member count %1 beyond the end of the stream").arg(count));
            return nullptr;
        }
        info->memberNames.resize(size_t(count));
        for (auto& name : info->memberNames)
            if (!ReadString(name))
                return nullptr;
        info->hasTypes = type == RecordType::SystemClassWithMembersAndTypes
                         || type == RecordType::ClassWithMembersAndTypes;
        if (info->hasTypes && !ReadMemberTypes(*info))
            return nullptr;
        PlanMembers(*info);
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            qint32 library;
            if (!ReadI32(library))
                return nullptr;
            const auto it = libraries_.find(library);
            if (it == libraries_.end()) {
                Fail(QStringLiteral("unknown library id %1").arg(library));
                return nullptr;
            }
            info->library = it->second;
            if (info->library.isEmpty()) {
                Fail(QStringLiteral("empty library name"));
                return nullptr;
            }
            namedLibraries_.emplace_back(library, it->second);
        }
        RememberMetadata(type, start, info);
        return info;
    }

    // The metadata records of a stream repeat from one file to the next (every page names the
    // same classes), and building one takes a dozen small blocks and the decoding of every
    // name. The thread keeps the last ones read: the same bytes, naming libraries of the same
    // names under the same ids, always read as the same metadata.
    struct KnownClass {
        RecordType type;
        quint64 head; // the first bytes, to rule most entries out at once
        QByteArray bytes;
        std::vector<std::pair<qint32, QString>> libraries;
        std::shared_ptr<const ClassInfo> info;
    };
    static constexpr std::size_t kKnownClasses = 64;
    static constexpr qsizetype kKnownClassBytes = 4096;
    struct KnownClasses {
        std::vector<KnownClass> entries;
        std::size_t next = 0; // the entry replaced when all are taken
    };
    static KnownClasses& ThreadKnownClasses()
    {
        static thread_local KnownClasses known;
        return known;
    }
    quint64 HeadAt(qsizetype at) const
    {
        quint64 head = 0;
        std::memcpy(&head, data_ + at, size_t(std::min<qsizetype>(8, size_ - at)));
        return head;
    }
    // The metadata of a class record whose bytes start here, when the thread read the same ones
    // before; the stream then stands past them.
    std::shared_ptr<const ClassInfo> KnownMetadata(RecordType type)
    {
        const quint64 head = HeadAt(pos_);
        for (const KnownClass& k : ThreadKnownClasses().entries) {
            if (k.type != type || k.head != head || k.bytes.size() > Remaining()
                || std::memcmp(k.bytes.constData(), data_ + pos_, size_t(k.bytes.size())) != 0)
                continue;
            const bool sameLibraries = std::all_of(k.libraries.begin(), k.libraries.end(), [&](const auto& l) {
                const auto it = libraries_.find(l.first);
                return it != libraries_.end() && it->second == l.second;
            });
            if (!sameLibraries)
                continue;
            pos_ += k.bytes.size();
            return k.info;
        }
        return nullptr;
    }
    void RememberMetadata(RecordType type, qsizetype start, const std::shared_ptr<const ClassInfo>& info)
    {
        const qsizetype size = pos_ - start;
        if (size > kKnownClassBytes)
            return;
        KnownClasses& known = ThreadKnownClasses();
        KnownClass entry{type, HeadAt(start), QByteArray(reinterpret_cast<const char*>(data_ + start), size),
                         namedLibraries_, info};
        if (known.entries.size() < kKnownClasses) {
            known.entries.push_back(std::move(entry));
        } else {
            known.entries[known.next] = std::move(entry);
            known.next = (known.next + 1) % kKnownClasses;
        }
    }

    // The shared element type of an array whose elements name no class, or null.
    static const MemberType* ElementsWithoutClass(const MemberType& t)
    {
        switch (t.type) {
        case BinaryType::Primitive:
            return Object::PrimitiveElements(t.primitive);
        case BinaryType::String:
            return &Object::StringElements();
        case BinaryType::Object:
            return &Object::ObjectElements();
        default:
            return nullptr;
        }
    }

    bool ReadArray(RecordType type, int depth, Value& out)
    {
        Object o = doc_.NewObject();
        o.kind = Object::Kind::Array;
        qint32 length = 0;
        if (!ReadI32(o.id) || !ClaimId(o.id))
            return false;
        switch (type) {
        case RecordType::BinaryArray: {
            quint8 shape;
            qint32 rank;
            if (!ReadU8(shape) || !ReadI32(rank))
                return false;
            // Only one-dimensional arrays (and arrays of arrays) occur in record files.
            if ((shape != 0 && shape != 1) || rank != 1)
                return Fail(QStringLiteral("unsupported array shape %1 of rank %2").arg(shape).arg(rank));
            if (!ReadCount(length, "array length"))
                return false;
            quint8 t;
            if (!ReadU8(t))
                return false;
            if (t > quint8(BinaryType::PrimitiveArray))
                return Fail(QStringLiteral("unknown array element type %1").arg(t));
            MemberType element;
            element.type = BinaryType(t);
            if (!ReadAdditionalInfo(element))
                return false;
            const MemberType* shared = element.className.isEmpty() ? ElementsWithoutClass(element) : nullptr;
            o.elementType = shared ? shared : doc_.KeepElementType(std::move(element));
            break;
        }
        case RecordType::ArraySinglePrimitive: {
            if (!ReadCount(length, "array length"))
                return false;
            PrimitiveType p;
            if (!ReadPrimitiveType(p))
                return false;
            o.elementType = Object::PrimitiveElements(p);
            break;
        }
        case RecordType::ArraySingleObject:
            if (!ReadCount(length, "array length"))
                return false;
            o.elementType = &Object::ObjectElements();
            break;
        default:
            if (!ReadCount(length, "array length"))
                return false;
            o.elementType = &Object::StringElements();
            break;
        }
        if (length > budget_)
            return Fail(QStringLiteral("array of %1 elements is too large").arg(length));
        budget_ -= length;

        if (o.elementType->type == BinaryType::Primitive) {
            const PrimitiveType primitive = o.elementType->primitive;
            const int size = PrimitiveSize(primitive);
            if (qint64(length) * size > Remaining())
                return Fail(QStringLiteral("array of %1 elements beyond the end of the stream").arg(length));
            o.values.resize(size_t(length));
            for (auto& v : o.values)
                if (!ReadPrimitive(primitive, v))
                    return false;
        } else {
            o.values.reserve(size_t(std::min<qint64>(length, Remaining())));
            while (qint64(o.values.size()) < length) {
                qint64 nulls = 0;
                // Into its place, as for members; nothing read inside it touches this array.
                if (!ReadRecord(depth + 1, Context::ArrayElement, o.values.emplace_back(), nulls))
                    return false;
                if (nulls > 0) {
                    o.values.pop_back();
                    if (nulls > length - qint64(o.values.size()))
                        return Fail(QStringLiteral("run of nulls past the end of the array"));
                    o.values.insert(o.values.end(), size_t(nulls), Value::Null());
                }
            }
        }
        out = Value::Ref(o.id);
        return Store(std::move(o));
    }

    bool Validate()
    {
        if (!doc_.Find(doc_.rootId))
            return Fail(QStringLiteral("root object %1 missing").arg(doc_.rootId));
        for (const Object& o : doc_.Objects()) {
            // Objects of fixed-size members and arrays of primitives hold no links.
            if ((o.kind == Object::Kind::Class && o.cls && o.cls->fixedBytes >= 0)
                || (o.kind == Object::Kind::Array && o.elementType && o.elementType->type == BinaryType::Primitive))
                continue;
            for (const Value& v : o.values)
                if (v.IsRef() && !doc_.Find(v.ref))
                    return Fail(QStringLiteral("reference to missing object %1").arg(v.ref));
        }
        return true;
    }

    const uchar* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    qint64 budget_;
    Document& doc_;
    QString error_;
    // Small tables of small blocks: a block of a kilobyte or more, as a QHash takes for its
    // first entries, makes the allocator merge every block freed since, the whole graph read
    // before, on each read.
    struct IdHash {
        std::size_t operator()(qint32 id) const { return std::size_t(quint64(quint32(id)) * 0x9e3779b97f4a7c15ull >> 17); }
    };
    std::unordered_map<qint32, QString, IdHash> libraries_;
    std::unordered_map<qint32, std::shared_ptr<const ClassInfo>, IdHash> metadata_;
    // The libraries the metadata being read names, by id.
    std::vector<std::pair<qint32, QString>> namedLibraries_;
};

} // namespace

Result NrbfReader::Read(const QByteArray& bytes, Document& document)
{
    document.Clear(document.Objects().capacity());
    document.KeepSource(bytes);
    Parser parser(bytes, document);
    return parser.Run();
}

bool SplitGenericName(const QString& name, QString& base, std::vector<QString>& arguments)
{
    arguments.clear();
    const qsizetype open = name.indexOf(QLatin1String("[["));
    if (open < 0) {
        base = name;
        return true;
    }
    base = name.left(open);
    // Arguments are "[Type, Library]" groups separated by commas inside the outer brackets.
    qsizetype i = open + 1;
    for (;;) {
        if (i >= name.size() || name[i] != QLatin1Char('['))
            return false;
        int depth = 0;
        const qsizetype start = i + 1;
        qsizetype typeEnd = -1;
        for (; i < name.size(); ++i) {
            const QChar c = name[i];
            if (c == QLatin1Char('['))
                ++depth;
            else if (c == QLatin1Char(']')) {
                if (--depth == 0)
                    break;
            } else if (c == QLatin1Char(',') && depth == 1 && typeEnd < 0)
                typeEnd = i;
        }
        if (i >= name.size())
            return false;
        arguments.push_back(name.mid(start, (typeEnd < 0 ? i : typeEnd) - start).trimmed());
        ++i; // past ']'
        if (i < name.size() && name[i] == QLatin1Char(',')) {
            ++i;
            continue;
        }
        if (i < name.size() && name[i] == QLatin1Char(']')) {
            base += name.mid(i + 1); // keeps an array suffix such as "[]"
            return true;
        }
        return false;
    }
}

} // namespace VEXO::Serialization::Nrbf
