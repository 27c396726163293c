/*
 * Turns a Document into one NRBF byte stream. The root goes first; a reference met on the way
 * either writes its target in place (strings, class objects marked as value types) or gives it an
 * id, writes that id and queues the target, so ordinary objects nest through the queue and not the
 * call stack. Objects, inline structs and libraries draw their ids from one counter. Bytes go into
 * a buffer sized ahead through raw pointers into it, so code that resizes the buffer must set both
 * pointers again.
 */
#include "core/serialization/NrbfWriter.h"

#include "core/Assert.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace VEXO::Serialization::Nrbf {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "primitives are copied to the stream as they lie");

namespace {

// Bytes of the last stream written on this thread: room for the next one, which is usually of
// the same kind (the undo ring's snapshots, the pages of a project).
thread_local qsizetype lastStreamSize = 0;

class Emitter {
public:
    explicit Emitter(const Document& document)
        : doc_(document), ids_(document.Objects().size(), 0), written_(document.Objects().size(), false)
    {
        // Only a guess, since Grow enlarges the buffer when it falls short. With 100 objects after
        // a stream of 10,000 bytes it is max(4000, 10000) + 256 = 10,256.
        out_.resize(std::max(qsizetype(document.Objects().size()) * 40, lastStreamSize) + 256);
        at_ = out_.data();
        end_ = at_ + out_.size();
    }

    QByteArray Run()
    {
        const Object* root = doc_.Find(doc_.rootId);
        VEXO_ASSERT(root, "document without its root");
        if (!root)
            return {};
        U8(quint8(RecordType::SerializedStreamHeader));
        // The header names the root's id before the root is written. The 1 holds because next_
        // starts at 1 and the root takes the first id below; then come header id -1 and version
        // 1.0.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        FileId(*root) = next_++;
        WriteTopLevel(*root);
        // A cycle through queued objects ends here: an object is queued only at the moment it gets
        // its id, and later references just repeat that id.
        while (!queue_.empty()) {
            const Object* o = queue_.front();
            queue_.pop_front();
            if (!Written(*o))
                WriteTopLevel(*o);
        }
        U8(quint8(RecordType::MessageEnd));
        out_.truncate(at_ - out_.data());
        lastStreamSize = out_.size();
        return out_;
    }

private:
    // Per object of the document, by its place in it: its id in the stream (0: none yet) and
    // whether it has been written.
    qint32& FileId(const Object& o) { return ids_[std::size_t(&o - doc_.Objects().data())]; }
    // The place is worked out from the address, as in FileId, so `o` must be an element of
    // doc_.Objects() and not a copy of one.
    bool Written(const Object& o) const { return written_[std::size_t(&o - doc_.Objects().data())]; }
    void MarkWritten(const Object& o) { written_[std::size_t(&o - doc_.Objects().data())] = true; }

    // Room for n more bytes at the end of what is written; `out_` is sized ahead and cut at the end.
    char* Grow(qsizetype n)
    {
        if (n > end_ - at_) [[unlikely]]
            Enlarge(n);
        // The pointer returned holds only until the next Grow, which may move the buffer.
        char* at = at_;
        at_ += n;
        return at;
    }
    [[gnu::noinline]] void Enlarge(qsizetype n)
    {
        // Kept as an offset because resize may move the bytes. Doubling keeps the number of moves
        // small, and used + n covers one large request: with 900 of 1,000 bytes used, 500 more
        // give 2,000 and 3,000 more give 3,900.
        const qsizetype used = at_ - out_.data();
        out_.resize(std::max(2 * out_.size(), used + n));
        at_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }
    void Append(const char* data, qsizetype n) { std::memcpy(Grow(n), data, size_t(n)); }
    void U8(quint8 v) { *Grow(1) = char(v); }
    template <class T>
    void Fixed(T v)
    {
        // Nothing in the stream is aligned, so the value is copied and not stored through a T
        // pointer.
        std::memcpy(Grow(qsizetype(sizeof(T))), &v, sizeof(T));
    }
    void LE(quint64 v, int n)
    {
        switch (n) {
        case 1: U8(quint8(v)); break;
        case 2: Fixed(quint16(v)); break;
        case 4: Fixed(quint32(v)); break;
        default: Fixed(v); break;
        }
    }
    void I32(qint32 v) { Fixed(v); }
    // Seven bits to a byte, lowest first, with the high bit set while more follow: 300 becomes AC
    // 02. The loop tests at its end so that a length of 0 still writes its one byte.
    void Length(quint32 n)
    {
        do {
            quint8 b = n & 0x7f;
            n >>= 7;
            if (n)
                b |= 0x80;
            U8(b);
        } while (n);
    }
    void String(const QString& s)
    {
        // Most texts are ASCII: narrowed straight into the stream, and written again as UTF-8
        // over the same place when a character turns out not to be.
        const char16_t* c = reinterpret_cast<const char16_t*>(s.constData());
        const qsizetype size = s.size();
        const qsizetype start = at_ - out_.data(); // the buffer may move as it grows
        // The character count is the byte count only if the text is ASCII, which is not known
        // until the loop below is done.
        Length(quint32(size));
        char* d = Grow(size);
        char16_t seen = 0;
        for (qsizetype i = 0; i < size; ++i) {
            seen |= c[i];
            d[i] = char(c[i]);
        }
        // The OR of all characters keeps each bit that was set in one of them, so a single
        // character from 0x80 up shows here.
        if (seen < 0x80)
            return;
        // Back to the length and not just the text, as the length itself may need more bytes: 100
        // characters of two bytes each make 200, which takes two length bytes where 100 took one.
        at_ = out_.data() + start;
        const QByteArray utf8 = s.toUtf8();
        Length(quint32(utf8.size()));
        Append(utf8.constData(), utf8.size());
    }

    // A string object's text: UTF-8 bytes in the document's source are copied as they are.
    void Text(const Object& o)
    {
        // A text that is not null wins over the source bytes. With neither, an empty string is
        // written.
        if (o.textAt < 0 || !o.text.isNull()) {
            String(o.text);
            return;
        }
        Length(quint32(o.textBytes));
        Append(doc_.Source().constData() + o.textAt, o.textBytes);
    }

    void Primitive(PrimitiveType t, quint64 bits)
    {
        // A Char has no fixed width: it is written as the UTF-8 of its code point, one byte for
        // 'A' and two for 'é', with no length before it.
        if (t == PrimitiveType::Char) {
            const char32_t c = char32_t(bits);
            const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
            Append(utf8.constData(), utf8.size());
            return;
        }
        LE(bits, PrimitiveSize(t));
    }

    // The id of the record that first wrote the members of `cls`, 0 for none yet. Each class
    // is written many times, so classes sit in a small table by address before the hash.
    qint32 ClassId(const ClassInfo& cls)
    {
        // Classes whose addresses differ by a multiple of 1,024 bytes share a slot and push each
        // other out; the hash still has the answer, so that costs time only. Classes are told
        // apart by address, so equal ones at two addresses count as two.
        KnownClass& slot = recentClasses_[(quintptr(&cls) >> 4) % std::size(recentClasses_)];
        if (slot.cls == &cls)
            return slot.id;
        const qint32 id = classIds_.value(&cls, 0);
        // A 0 is not kept: WriteClass registers the class right after such a miss, and a kept 0
        // would hide the new id and write the metadata again.
        if (id != 0)
            slot = {&cls, id};
        return id;
    }

    // On first use this writes a whole record, so call it between records and not after one has
    // been begun.
    qint32 Library(const QString& name)
    {
        if (const auto it = libraries_.constFind(name); it != libraries_.cend())
            return *it;
        const qint32 id = next_++;
        libraries_.insert(name, id);
        U8(quint8(RecordType::BinaryLibrary));
        I32(id);
        String(name);
        return id;
    }

    void AdditionalInfo(const MemberType& t)
    {
        switch (t.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            U8(quint8(t.primitive));
            break;
        case BinaryType::SystemClass:
            String(t.className);
            break;
        case BinaryType::Class:
            String(t.className);
            // Gives 0 for a library not yet written, so Library must have been called for it
            // before the record began.
            I32(libraries_.value(t.library));
            break;
        default:
            break;
        }
    }

    // The object needs its id by now, from Run or from ValueRecord.
    void WriteTopLevel(const Object& o)
    {
        MarkWritten(o);
        const qint32 fileId = FileId(o);
        switch (o.kind) {
        case Object::Kind::Class:
            WriteClass(o, fileId);
            break;
        case Object::Kind::String:
            U8(quint8(RecordType::BinaryObjectString));
            I32(fileId);
            Text(o);
            break;
        case Object::Kind::Array:
            WriteArray(o, fileId);
            break;
        }
    }

    // `fileId` is negative for a struct written inline. Values go out in member order, so
    // `o.values` must not be longer than the class's member types.
    void WriteClass(const Object& o, qint32 fileId)
    {
        const ClassInfo& cls = *o.cls;
        if (const qint32 metadataId = ClassId(cls); metadataId != 0) {
            U8(quint8(RecordType::ClassWithId));
            I32(fileId);
            I32(metadataId);
        } else {
            // Library records come before the first record that names them.
            if (!cls.IsSystem())
                Library(cls.library);
            for (const MemberType& t : cls.memberTypes)
                if (t.type == BinaryType::Class)
                    Library(t.library);
            // Later objects of the class name this id as the holder of their metadata, even when
            // it is the negative id of an inline struct.
            classIds_.insert(&cls, fileId);
            U8(quint8(cls.IsSystem() ? RecordType::SystemClassWithMembersAndTypes
                                     : RecordType::ClassWithMembersAndTypes));
            I32(fileId);
            String(cls.name);
            I32(qint32(cls.memberNames.size()));
            for (const QString& name : cls.memberNames)
                String(name);
            for (const MemberType& t : cls.memberTypes)
                U8(quint8(t.type));
            // The format wants the type bytes of all members together and then their details in
            // the same order, hence two loops.
            for (const MemberType& t : cls.memberTypes)
                AdditionalInfo(t);
            if (!cls.IsSystem())
                I32(libraries_.value(cls.library));
        }
        for (size_t i = 0; i < o.values.size(); ++i) {
            const Value& v = o.values[i];
            // A member declared primitive is written bare, since the metadata already tells its
            // type and size; other members need a record of their own.
            if (cls.memberTypes[i].type == BinaryType::Primitive)
                Primitive(cls.memberTypes[i].primitive, v.bits);
            else
                ValueRecord(v);
        }
    }

    void ValueRecord(const Value& v)
    {
        switch (v.kind) {
        case Value::Kind::Null:
            U8(quint8(RecordType::ObjectNull));
            return;
        // The slot is not declared as primitive here, so the type has to go along with the value.
        case Value::Kind::Primitive:
            U8(quint8(RecordType::MemberPrimitiveTyped));
            U8(quint8(v.primitive));
            Primitive(v.primitive, v.bits);
            return;
        case Value::Kind::Ref:
            break;
        }
        const Object* target = doc_.Find(v.ref);
        VEXO_ASSERT(target, "reference to a missing object");
        // A null record still fills the slot, so the records after it keep their places.
        if (!target) {
            U8(quint8(RecordType::ObjectNull));
            return;
        }
        // Tested before the known id, because a struct is copied out at each reference and not
        // referred to. Each copy takes a fresh negative id, such as -7 when next_ is 7. Structs
        // within structs recurse through WriteClass.
        if (target->valueType && target->kind == Object::Kind::Class) {
            WriteClass(*target, -(next_++));
            return;
        }
        if (const qint32 known = FileId(*target); known != 0) {
            U8(quint8(RecordType::MemberReference));
            I32(known);
            return;
        }
        const qint32 fileId = next_++;
        // Set before the target is written, so that a reference back to it finds the id and does
        // not queue it twice.
        FileId(*target) = fileId;
        if (target->kind == Object::Kind::String) {
            MarkWritten(*target);
            U8(quint8(RecordType::BinaryObjectString));
            I32(fileId);
            Text(*target);
            return;
        }
        queue_.push_back(target);
        U8(quint8(RecordType::MemberReference));
        I32(fileId);
    }

    // Needs an element type. Primitive elements follow bare; for other types each element is a
    // record or part of a run of nulls.
    void WriteArray(const Object& o, qint32 fileId)
    {
        const MemberType& et = *o.elementType;
        const qint32 length = qint32(o.values.size());
        switch (et.type) {
        case BinaryType::Primitive:
            U8(quint8(RecordType::ArraySinglePrimitive));
            I32(fileId);
            I32(length);
            U8(quint8(et.primitive));
            for (const Value& v : o.values)
                Primitive(et.primitive, v.bits);
            return;
        case BinaryType::String:
            U8(quint8(RecordType::ArraySingleString));
            I32(fileId);
            I32(length);
            break;
        case BinaryType::Object:
            U8(quint8(RecordType::ArraySingleObject));
            I32(fileId);
            I32(length);
            break;
        default:
            if (et.type == BinaryType::Class)
                Library(et.library);
            U8(quint8(RecordType::BinaryArray));
            I32(fileId);
            U8(0); // single-dimensional
            // The rank, followed by one length for each dimension.
            I32(1);
            I32(length);
            U8(quint8(et.type));
            AdditionalInfo(et);
            break;
        }
        // Nulls are counted and written as one record when the run ends: A, null, null, null, B
        // gives A, a run of 3, B.
        qint32 nulls = 0;
        for (const Value& v : o.values) {
            if (v.IsNull()) {
                ++nulls;
                continue;
            }
            FlushNulls(nulls);
            ValueRecord(v);
        }
        // A run at the end of the array has no value after it to write it out; without this the
        // stream would hold fewer elements than the length says.
        FlushNulls(nulls);
    }

    // Picks the shortest record: one byte for a single null, two for 2 to 255, five from 256 up,
    // nothing for 0. Sets the caller's count back to 0 for the next run.
    void FlushNulls(qint32& nulls)
    {
        if (nulls == 1) {
            U8(quint8(RecordType::ObjectNull));
        } else if (nulls > 1 && nulls < 256) {
            U8(quint8(RecordType::ObjectNullMultiple256));
            U8(quint8(nulls));
        } else if (nulls >= 256) {
            U8(quint8(RecordType::ObjectNullMultiple));
            I32(nulls);
        }
        nulls = 0;
    }

    const Document& doc_;
    QByteArray out_;
    char* at_ = nullptr; // the end of what is written, in out_
    char* end_ = nullptr;
    qint32 next_ = 1;
    std::vector<qint32> ids_;
    std::vector<bool> written_;
    QHash<QString, qint32> libraries_;
    QHash<const ClassInfo*, qint32> classIds_;
    struct KnownClass {
        const ClassInfo* cls = nullptr;
        qint32 id = 0;
    };
    KnownClass recentClasses_[64];
    std::deque<const Object*> queue_;
};

} // namespace

// Each call has its own Emitter; between calls only the size of the last stream is kept, per
// thread. A document without its root gives an empty array.
QByteArray NrbfWriter::Write(const Document& document)
{
    return Emitter(document).Run();
}

} // namespace VEXO::Serialization::Nrbf
