/*
 * Converts C++ field values to and from the object graph of the .NET binary format, choosing a
 * codec at compile time from the field's type. Codecs nest: a list or dictionary codec calls the
 * codecs of its items, down to primitives, texts and links to records. To write, a codec builds an
 * Nrbf::Object, fills its values and hands it to the archive, which answers with the value to
 * store in the parent. To read, it resolves the value with Target, checks the class, then fetches
 * members by name or position. Failures are reported through archive.Fail, and a false result must
 * be passed up by the caller.
 */
#pragma once

#include "core/records/Dictionary.h"
#include "core/records/FieldOptions.h"
#include "core/serialization/BinaryClassRegistry.h"
#include "core/serialization/BinaryReadArchive.h"
#include "core/serialization/BinaryWriteArchive.h"

#include <QUuid>

#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// How each field type maps to the binary form. Every codec gives:
//   Member()   the declared type of a member (or array element) of this type;
//   TypeName() the .NET type name (for generic arguments and array classes);
//   Library()  the library of that type, empty for the system library;
//   Write(archive, value) -> Nrbf::Value and Read(archive, value, out) -> bool.
namespace VEXO::Serialization {

namespace BinaryDetail {

// Generic arguments inside a .NET type name carry their assembly, so container codecs pass their
// item names through here before building their own.
inline QString AssemblyQualified(const QString& typeName, const QString& library)
{
    // With an empty library, System.Int32 becomes "System.Int32, " followed by kSystemAssembly; a
    // record class gets kRecordLibrary instead, because its codec returns that from Library().
    return typeName + QStringLiteral(", ")
           + (library.isEmpty() ? QString::fromLatin1(Nrbf::kSystemAssembly) : library);
}

inline QString RecordLibrary() { return QString::fromLatin1(Nrbf::kRecordLibrary); }

// The library alone decides between the two class forms: empty gives SystemClass, anything else
// gives Class. A codec whose Library() wrongly returned empty would therefore declare its members
// as system types.
inline Nrbf::MemberType ClassMember(const QString& name, const QString& library)
{
    Nrbf::MemberType t;
    t.type = library.isEmpty() ? Nrbf::BinaryType::SystemClass : Nrbf::BinaryType::Class;
    t.className = name;
    t.library = library;
    return t;
}

// The declared type of an array of T (a member holding T[]).
template <class T>
Nrbf::MemberType ArrayMember()
{
    // The element codec's own declared type selects the array form. For example int declares
    // Primitive with Int32, so int[] becomes PrimitiveArray with Int32, while QString becomes
    // StringArray.
    const Nrbf::MemberType element = BinaryCodec<T>::Member();
    Nrbf::MemberType t;
    switch (element.type) {
    case Nrbf::BinaryType::String:
        t.type = Nrbf::BinaryType::StringArray;
        break;
    case Nrbf::BinaryType::Primitive:
        t.type = Nrbf::BinaryType::PrimitiveArray;
        t.primitive = element.primitive;
        break;
    // Both class forms append "[]" to the element name and keep its library, so an array of a
    // system type stays a SystemClass: QUuid gives "System.Guid[]" with no library.
    case Nrbf::BinaryType::SystemClass:
    case Nrbf::BinaryType::Class:
        t = ClassMember(BinaryCodec<T>::TypeName() + QStringLiteral("[]"), element.library);
        break;
    // Elements that are arrays themselves end here: an array of int[] has element type
    // PrimitiveArray, which has no case of its own, and is declared as ObjectArray.
    default:
        t.type = Nrbf::BinaryType::ObjectArray;
        break;
    }
    return t;
}

// Checks that a system class object is the generic class `base` over the given arguments; each
// class of a stream is checked once per codec.
template <class Codec>
bool IsGeneric(BinaryReadArchive& archive, const Nrbf::Object& o, const char* base,
               const std::vector<QString>& arguments)
{
    // The base name is part of the key because the dictionary codec checks two different classes,
    // the dictionary and its pairs, under the same TypeKey.
    if (archive.Verified(o.cls.get(), base, BinaryReadArchive::TypeKey<Codec>()))
        return true;
    QString actualBase;
    std::vector<QString> actualArguments;
    // The expected arguments are bare type names from TypeName(), without an assembly. Their
    // number and order must match too, so a dictionary from int to text is refused where one from
    // text to int belongs.
    if (!Nrbf::SplitGenericName(o.cls->name, actualBase, actualArguments) || actualBase != QLatin1String(base)
        || actualArguments != arguments)
        return archive.Fail(QStringLiteral("a %1 where a %2 over %3 belongs")
                                .arg(o.cls->name, QLatin1String(base), arguments.empty() ? QString() : arguments[0]));
    // Marked only after the full comparison succeeds, so a mismatching class is compared and
    // refused again if it turns up later.
    archive.MarkVerified(o.cls.get(), base, BinaryReadArchive::TypeKey<Codec>());
    return true;
}

// `hint`: the index the member has in the files we and .NET write.
inline const Nrbf::Value* MemberValue(BinaryReadArchive& archive, const Nrbf::Object& o, const char* name,
                                      bool optional = false, int hint = -1)
{
    // The hint is a guess at the position and -1 gives none; members are identified by name, so a
    // caller need not know the order used by the stream.
    const int i = archive.MemberIndex(*o.cls, name, hint);
    if (i < 0) {
        // A null result has two meanings: for an optional member it is plain absence with no
        // failure recorded, for a required one the archive has already been told. Callers of the
        // required form can simply return false.
        if (!optional)
            archive.Fail(QStringLiteral("member %1 missing from %2").arg(QLatin1String(name), o.cls->name));
        return nullptr;
    }
    // Points into the object's own values, so it stays valid only while that vector is left
    // unchanged.
    return &o.values[size_t(i)];
}

// Writes `items` as an array object of T.
template <class T, class Range>
Nrbf::Value WriteArray(BinaryWriteArchive& archive, const Range& items)
{
    // The array object stores a pointer to this description, not a copy, so it has to outlive the
    // function; hence the static.
    static const Nrbf::MemberType element = BinaryCodec<T>::Member();
    Nrbf::Object array = archive.NewObject();
    array.kind = Nrbf::Object::Kind::Array;
    array.elementType = &element;
    array.values.reserve(std::size(items));
    // Items pass through their codecs before the array is handed to AddObject, so objects nested
    // in the items are added ahead of the array that holds them.
    for (const auto& item : items)
        Nrbf::AppendValue(array.values, BinaryCodec<T>::Write(archive, item));
    return archive.AddObject(std::move(array));
}

// Reads the first `count` elements of an array object (count < 0: all of them).
template <class T, class Vector>
bool ReadArray(BinaryReadArchive& archive, const Nrbf::Value& value, Vector& out, qint64 count = -1)
{
    // Used for both plain arrays and the backing array of a list. Failures up to and including
    // Enter leave `out` untouched; after an unreadable item it holds the items read before that
    // one.
    const Nrbf::Object* array = archive.Target(value, Nrbf::Object::Kind::Array, "array");
    if (!array)
        return false;
    if (count < 0)
        count = qint64(array->values.size());
    // A .NET list may have spare capacity, so fewer items than array elements is normal: _size 3
    // over an array of 4 reads three and ignores the last. A size of 5 over the same array fails.
    if (count > qint64(array->values.size()))
        return archive.Fail(QStringLiteral("list size %1 beyond its %2 items").arg(count).arg(array->values.size()));
    // Both calls come before the reserve, so a refused count allocates nothing. Once Enter
    // succeeds, each way out below must call Leave, including the failing one.
    if (!archive.Spend(count) || !archive.Enter())
        return false;
    out.clear();
    out.reserve(size_t(count));
    for (qint64 i = 0; i < count; ++i) {
        // A fresh value-initialised item per turn keeps anything left by the previous element from
        // showing in the next, and allows it to be moved into the vector.
        T item{};
        if (!BinaryCodec<T>::Read(archive, array->values[size_t(i)], item)) {
            archive.Leave();
            return archive.Fail(QStringLiteral("unreadable item %1").arg(i));
        }
        out.push_back(std::move(item));
    }
    archive.Leave();
    return true;
}

// HashSize of a .NET Dictionary after `count` additions: its bucket count.
inline qint32 DictionaryHashSize(qint32 count)
{
    // Ascending order matters: the search below takes the first entry that is large enough, which
    // is the smallest only because the table is sorted.
    static constexpr qint32 primes[] = {
        3,      7,      11,     17,     23,     29,     37,     47,      59,      71,      89,      107,
        131,    163,    197,    239,    293,    353,    431,    521,     631,     761,     919,     1103,
        1327,   1597,   1931,   2333,   2801,   3371,   4049,   4861,    5839,    7013,    8419,    10103,
        12143,  14591,  17519,  21023,  25229,  30293,  36353,  43627,   52361,   62851,   75431,   90523,
        108631, 130363, 156437, 187751, 225307, 270371, 324449, 389357,  467237,  560689,  672827,  807403,
        968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
    // Returns the smallest table entry not below `min`. Past the last entry it falls back to `min`
    // itself, made odd.
    auto prime = [](qint64 min) {
        for (qint32 p : primes)
            if (p >= min)
                return p;
        return qint32(min | 1);
    };
    // With nothing added there are no buckets yet, so the size is 0 and not the first prime.
    if (count <= 0)
        return 0;
    // The result depends on the growth path, not just on the count: the size starts at 3 and each
    // step takes the first prime not below twice the old size. For 18 entries it goes 3, 7, 17,
    // 37, so the answer is 37 although 23 would hold them. The doubling is done in 64 bits so that
    // it cannot overflow.
    qint32 size = prime(0);
    while (count > size)
        size = prime(2 * qint64(size));
    return size;
}

} // namespace BinaryDetail

// ---- primitives

#define VEXO_BINARY_PRIMITIVE(CppType, Prim, NetName, MakeValue, GetValue)                                      \
    template <>                                                                                                 \
    struct BinaryCodec<CppType> {                                                                               \
        static Nrbf::MemberType Member() { return {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Prim, {}, {}}; } \
        static QString TypeName() { return QStringLiteral(NetName); }                                           \
        static QString Library() { return {}; }                                                                 \
        static Nrbf::Value Write(BinaryWriteArchive&, const CppType& v) { return Nrbf::Value::MakeValue(v); }   \
        static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, CppType& out)                    \
        {                                                                                                       \
            if (!value.Is(Nrbf::PrimitiveType::Prim))                                                           \
                return archive.Fail(QStringLiteral("not a " NetName));                                          \
            out = value.GetValue();                                                                             \
            return true;                                                                                        \
        }                                                                                                       \
    };

// Each of these lines expands to a full codec. Reading demands the exact primitive type and
// converts nothing: an Int32 in the stream fails for a qint64 field, and a Single fails for a
// double. Changing the C++ type of a field therefore changes what it can read.
VEXO_BINARY_PRIMITIVE(bool, Boolean, "System.Boolean", Boolean, AsBoolean)
VEXO_BINARY_PRIMITIVE(int, Int32, "System.Int32", Int32, AsInt32)
VEXO_BINARY_PRIMITIVE(float, Single, "System.Single", Single, AsSingle)
VEXO_BINARY_PRIMITIVE(double, Double, "System.Double", Double, AsDouble)
VEXO_BINARY_PRIMITIVE(qint64, Int64, "System.Int64", Int64, AsInt64)

#undef VEXO_BINARY_PRIMITIVE

// ---- text: a null QString is a missing text

template <>
struct BinaryCodec<QString> {
    static Nrbf::MemberType Member() { return {Nrbf::BinaryType::String, Nrbf::PrimitiveType::None, {}, {}}; }
    static QString TypeName() { return QStringLiteral("System.String"); }
    static QString Library() { return {}; }
    static Nrbf::Value Write(BinaryWriteArchive& archive, const QString& v)
    {
        // Only a null QString becomes a null value. An empty but non-null text goes through
        // AddString, which keeps "missing" and "empty" apart in the stream.
        return v.isNull() ? Nrbf::Value::Null() : archive.AddString(v);
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, QString& out)
    {
        // Reset first, so that a null value, and also a failed read, leaves the field as a missing
        // text and not with its former content.
        out = QString();
        if (value.IsNull())
            return true;
        const Nrbf::Object* o = archive.Target(value, Nrbf::Object::Kind::String, "System.String");
        if (!o)
            return false;
        out = archive.Text(*o);
        // The value was not null, so the text exists. If Text yields a null QString it is replaced
        // by an empty non-null one; otherwise an empty text would read back as missing and be
        // written as null next time.
        if (out.isNull())
            out = QStringLiteral("");
        return true;
    }
};

// ---- System.Guid, a struct written inline

template <>
struct BinaryCodec<QUuid> {
    static Nrbf::MemberType Member() { return BinaryDetail::ClassMember(TypeName(), {}); }
    static QString TypeName() { return QStringLiteral("System.Guid"); }
    static QString Library() { return {}; }
    // Splits the identifier into the parts of the .NET struct: one Int32, two Int16 and eight
    // bytes, 16 bytes in all. The order of names, types and values must agree, since values are
    // matched to members by index.
    static Nrbf::Value Write(BinaryWriteArchive& archive, const QUuid& v)
    {
        using P = Nrbf::PrimitiveType;
        static const std::vector<QString> names = {"_a", "_b", "_c", "_d", "_e", "_f", "_g", "_h", "_i", "_j", "_k"};
        // All eleven start as Byte, then the first three are widened; a lambda lets the table be
        // built once and stay const.
        static const std::vector<Nrbf::MemberType> types = [] {
            std::vector<Nrbf::MemberType> t(11, {Nrbf::BinaryType::Primitive, P::Byte, {}, {}});
            t[0].primitive = P::Int32;
            t[1].primitive = t[2].primitive = P::Int16;
            return t;
        }();
        // The class description is the same for all Guids, so it is built on first use and shared
        // by later objects.
        static const auto info = BinaryWriteArchive::MakeClass(TypeName(), {}, names, types);
        Nrbf::Object o = archive.NewObject();
        // Marks the object as a struct, which is written in place in its holder and not as a
        // separately referenced object.
        o.valueType = true;
        o.cls = BinaryWriteArchive::Static(info);
        o.values.resize(11);
        Nrbf::Value* parts = o.values.data(); // built in place, not copied from a local table
        // QUuid's parts are unsigned and the .NET fields signed. The casts keep the bits: a data1
        // of 0xFFFFFFFF is stored as -1, and reading turns -1 back into 0xFFFFFFFF.
        parts[0] = Nrbf::Value::Int32(qint32(v.data1));
        parts[1] = Nrbf::Value::Int16(qint16(v.data2));
        parts[2] = Nrbf::Value::Int16(qint16(v.data3));
        for (int i = 0; i < 8; ++i)
            parts[3 + i] = Nrbf::Value::Byte(v.data4[i]);
        return archive.AddObject(std::move(o));
    }
    // Has a quick path by position for the usual layout and a slower one by name for any other.
    // Both fill the same table of part pointers, and `out` is assigned only after all eleven have
    // passed their type check.
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, QUuid& out)
    {
        const Nrbf::Object* o = archive.Target(value, Nrbf::Object::Kind::Class, "System.Guid");
        if (!o)
            return false;
        static const char* names[] = {"_a", "_b", "_c", "_d", "_e", "_f", "_g", "_h", "_i", "_j", "_k"};
        // Every writer names the class and lays the eleven parts out in order; a class that does
        // is checked once, and its objects' parts are then read by position.
        const bool usual = archive.Remember(*o->cls, names, [&] {
            // Name, member count and each member name in order must all match, because the quick
            // path relies on position i being names[i].
            if (o->cls->name != QLatin1String("System.Guid") || o->cls->memberNames.size() != 11)
                return false;
            for (int i = 0; i < 11; ++i)
                if (o->cls->memberNames[size_t(i)] != QLatin1String(names[i]))
                    return false;
            return true;
        });
        const Nrbf::Value* parts[11];
        // The remembered answer concerns the class, not this object, so the number of values is
        // checked for each object before it is indexed.
        if (usual && o->values.size() == 11) [[likely]] {
            for (int i = 0; i < 11; ++i)
                parts[i] = &o->values[size_t(i)];
        } else {
            // Accepts members in another order or with extras beside them, as long as all eleven
            // names are found; the loop index serves as the position hint.
            if (!archive.IsClass(*o->cls, "System.Guid"))
                return archive.Fail(QStringLiteral("a %1 where a System.Guid belongs").arg(o->cls->name));
            for (int i = 0; i < 11; ++i)
                if (!(parts[i] = BinaryDetail::MemberValue(archive, *o, names[i], false, i)))
                    return false;
        }
        // The usual case folds all type checks into one flag without leaving early. The accessors
        // below are reached only when every part has its expected type.
        bool typed = parts[0]->Is(Nrbf::PrimitiveType::Int32) && parts[1]->Is(Nrbf::PrimitiveType::Int16)
                     && parts[2]->Is(Nrbf::PrimitiveType::Int16);
        for (int i = 3; i < 11; ++i)
            typed &= parts[i]->Is(Nrbf::PrimitiveType::Byte);
        // Runs only to find which part was wrong, for the message. As `typed` is false, at least
        // one part differs and the loop returns.
        if (!typed) [[unlikely]] {
            for (int i = 0; i < 11; ++i) {
                const auto want = i == 0 ? Nrbf::PrimitiveType::Int32
                                  : i < 3 ? Nrbf::PrimitiveType::Int16
                                          : Nrbf::PrimitiveType::Byte;
                if (!parts[i]->Is(want))
                    return archive.Fail(QStringLiteral("bad System.Guid part %1").arg(QLatin1String(names[i])));
            }
        }
        // The signed fields go back through unsigned types of the same width, the reverse of the
        // casts in Write.
        out = QUuid(uint(quint32(parts[0]->AsInt32())), ushort(parts[1]->AsInt16()), ushort(parts[2]->AsInt16()),
                    parts[3]->AsByte(), parts[4]->AsByte(), parts[5]->AsByte(), parts[6]->AsByte(),
                    parts[7]->AsByte(), parts[8]->AsByte(), parts[9]->AsByte(), parts[10]->AsByte());
        return true;
    }
};

// ---- enumerations with EnumTraits: boxed as a class with the member "value__"

template <class E>
    requires std::is_enum_v<E> && requires { EnumTraits<E>::ClassName; }
// Applies only to enumerations whose EnumTraits has a ClassName; an enumeration without one
// matches no codec here and fails to compile as a field.
struct BinaryCodec<E> {
    static Nrbf::MemberType Member() { return BinaryDetail::ClassMember(TypeName(), Library()); }
    static QString TypeName() { return QString::fromLatin1(EnumTraits<E>::ClassName); }
    static QString Library() { return BinaryDetail::RecordLibrary(); }
    static Nrbf::Value Write(BinaryWriteArchive& archive, const E& v)
    {
        // The stored number is an Int32 whatever the C++ underlying type is, and reading insists
        // on Int32 as well.
        static const auto info = BinaryWriteArchive::MakeClass(
            TypeName(), Library(), {QStringLiteral("value__")},
            {{Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, {}}});
        Nrbf::Object o = archive.NewObject();
        o.valueType = true;
        o.cls = BinaryWriteArchive::Static(info);
        Nrbf::AssignValues(o.values, Nrbf::Value::Int32(qint32(v)));
        return archive.AddObject(std::move(o));
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, E& out)
    {
        const Nrbf::Object* o = archive.Target(value, Nrbf::Object::Kind::Class, EnumTraits<E>::ClassName);
        if (!o)
            return false;
        // Target has only established that this is a class object; this confirms that it is the
        // right enumeration, so a number from another one is not taken over.
        if (!archive.IsClass(*o->cls, EnumTraits<E>::ClassName))
            return archive.Fail(QStringLiteral("a %1 where a %2 belongs").arg(o->cls->name, TypeName()));
        const Nrbf::Value* v = BinaryDetail::MemberValue(archive, *o, "value__", false, 0);
        if (!v)
            return false;
        if (!v->Is(Nrbf::PrimitiveType::Int32))
            return archive.Fail(QStringLiteral("bad value of %1").arg(TypeName()));
        // The valid range comes from the number of Names: with three names 0, 1 and 2 are
        // accepted, 3 and -1 are refused. This requires enumerators numbered from 0 without gaps,
        // in the order of Names. The check precedes the cast, so `out` keeps its old value on
        // failure.
        const qint32 n = v->AsInt32();
        // Only named members: the XML form writes enumerations by name.
        if (n < 0 || n >= qint32(std::size(EnumTraits<E>::Names)))
            return archive.Fail(QStringLiteral("%1 has no member %2").arg(TypeName()).arg(n));
        out = E(n);
        return true;
    }
};

// ---- links to record objects

template <class T>
concept BinaryExternalClass = requires { BinaryExternal<T>::ClassName; };

// Shared by the pointer and by-value codecs of a record class. All of them declare the same member
// type, so changing how a field holds its record does not change the declared type in the stream.
template <class T>
struct BinaryRecordCodecBase {
    static Nrbf::MemberType Member() { return BinaryDetail::ClassMember(TypeName(), Library()); }
    static QString TypeName() { return QString::fromLatin1(T::ClassName); }
    static QString Library() { return BinaryDetail::RecordLibrary(); }
};

// Excluding external classes keeps this specialisation from competing with the registry-based one
// below for the same shared_ptr type.
template <class T>
    requires BinaryRecordClass<T> && (!BinaryExternalClass<T>)
struct BinaryCodec<std::shared_ptr<T>> : BinaryRecordCodecBase<T> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::shared_ptr<T>& v)
    {
        // The address of the record is passed, not its content, so two shared_ptr fields holding
        // the same record give the archive the same address.
        return archive.WriteReference(v.get());
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::shared_ptr<T>& out)
    {
        return archive.ReadShared(value, out);
    }
};

// Writes just like the shared form; the difference lies in reading, where ReadUnique must deliver
// a record with a single owner.
template <class T>
    requires BinaryRecordClass<T>
struct BinaryCodec<std::unique_ptr<T>> : BinaryRecordCodecBase<T> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::unique_ptr<T>& v)
    {
        return archive.WriteReference(v.get());
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::unique_ptr<T>& out)
    {
        return archive.ReadUnique(value, out);
    }
};

// The codec adds no ownership of its own: Write passes the pointer on as it is and Read lets
// ReadRaw set it.
template <class T>
    requires BinaryRecordClass<T>
struct BinaryCodec<T*> : BinaryRecordCodecBase<T> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, T* const& v) { return archive.WriteReference(v); }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, T*& out)
    {
        return archive.ReadRaw(value, out);
    }
};

// A record held by value: written as an object of its own (as a .NET class field is), read back
// into the member.
template <class T>
    requires BinaryRecordClass<T> && (!BinaryExternalClass<T>)
struct BinaryCodec<T> : BinaryRecordCodecBase<T> {
    // Passes the address of the member itself, not of a copy, so a pointer elsewhere to this same
    // member gives the archive the same address.
    static Nrbf::Value Write(BinaryWriteArchive& archive, const T& v) { return archive.WriteReference(&v); }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, T& out)
    {
        return archive.ReadValue(value, out);
    }
};

// A class that core cannot see (the page graph), mapped once its library registers it. Without
// the registration only null can be written or read: anything else fails rather than drop data.
template <class T>
    requires BinaryExternalClass<T>
struct BinaryCodec<std::shared_ptr<T>> {
    static Nrbf::MemberType Member() { return BinaryDetail::ClassMember(TypeName(), Library()); }
    static QString TypeName() { return QString::fromLatin1(BinaryExternal<T>::ClassName); }
    static QString Library() { return BinaryDetail::RecordLibrary(); }
    // Null is answered before the registry is asked, which is why an empty field can be written
    // without any registration.
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::shared_ptr<T>& v)
    {
        if (!v)
            return Nrbf::Value::Null();
        BinaryClassRegistry::Entry entry;
        if (!BinaryClassRegistry::Find(BinaryExternal<T>::ClassName, entry)) {
            // Write has no success flag, so the null returned here merely fills the place. The
            // recorded failure is what tells the caller that the output is not usable.
            archive.Fail(QStringLiteral("no binary mapping registered for %1").arg(TypeName()));
            return Nrbf::Value::Null();
        }
        // The type is erased here and restored by the registered function, so the class registered
        // under this name must be exactly T.
        return entry.write(archive, static_cast<const void*>(v.get()));
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::shared_ptr<T>& out)
    {
        // Cleared first, so a null value and a failure both leave the field empty.
        out.reset();
        if (value.IsNull())
            return true;
        BinaryClassRegistry::Entry entry;
        if (!BinaryClassRegistry::Find(BinaryExternal<T>::ClassName, entry))
            return archive.Fail(QStringLiteral("no binary mapping registered for %1").arg(TypeName()));
        std::shared_ptr<void> object;
        if (!entry.read(archive, value, object))
            return false;
        // Restores the type erased by the registered reader while sharing ownership with it. The
        // cast is unchecked: the class name is the sole link between the two sides, so one name
        // must not be registered for a different class.
        out = std::static_pointer_cast<T>(object);
        return true;
    }
};

// ---- System.Collections.Generic.List`1: a list object over an array of capacity _size

template <class T>
struct BinaryListCodec {
    static Nrbf::MemberType Member() { return BinaryDetail::ClassMember(TypeName(), {}); }
    static QString TypeName()
    {
        // For int this gives List`1[[System.Int32, ...]] with the system assembly in place of the
        // dots. The list itself reports an empty Library() even when its items are record classes,
        // since List`1 belongs to the system library.
        return QStringLiteral("System.Collections.Generic.List`1[[%1]]")
            .arg(BinaryDetail::AssemblyQualified(BinaryCodec<T>::TypeName(), BinaryCodec<T>::Library()));
    }
    static QString Library() { return {}; }
    static Nrbf::Value WriteList(BinaryWriteArchive& archive, const std::vector<T>& items)
    {
        // The positions used here are the hints ReadList passes: _items at 0 and _size at 1.
        static const auto info = BinaryWriteArchive::MakeClass(
            TypeName(), {}, {QStringLiteral("_items"), QStringLiteral("_size"), QStringLiteral("_version")},
            {BinaryDetail::ArrayMember<T>(),
             {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, {}},
             {Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, {}}});
        Nrbf::Object o = archive.NewObject();
        o.cls = BinaryWriteArchive::Static(info);
        // Serves twice: as _size, which equals the array length because no spare capacity is
        // written, and as _version, the count that .NET would reach after adding the items one by
        // one. Reading ignores _version.
        const qint32 n = qint32(items.size());
        Nrbf::AssignValues(o.values, BinaryDetail::WriteArray<T>(archive, items), Nrbf::Value::Int32(n),
                           Nrbf::Value::Int32(n));
        return archive.AddObject(std::move(o));
    }
    // Expects a value that is not null; the Read functions of both list codecs deal with null
    // before calling, as they give it different meanings.
    static bool ReadList(BinaryReadArchive& archive, const Nrbf::Value& value, std::vector<T>& out)
    {
        const Nrbf::Object* o = archive.Target(value, Nrbf::Object::Kind::Class, "System.Collections.Generic.List`1");
        // Only the item's type name is compared, so the assembly given in the stream plays no part
        // in the match.
        static const std::vector<QString> arguments = {BinaryCodec<T>::TypeName()};
        if (!o || !BinaryDetail::IsGeneric<BinaryListCodec>(archive, *o, "System.Collections.Generic.List`1", arguments))
            return false;
        const Nrbf::Value* items = BinaryDetail::MemberValue(archive, *o, "_items", false, 0);
        const Nrbf::Value* size = BinaryDetail::MemberValue(archive, *o, "_size", false, 1);
        if (!items || !size)
            return false;
        // A negative size has to be stopped here: ReadArray takes a negative count to mean all
        // elements and would accept it silently.
        if (!size->Is(Nrbf::PrimitiveType::Int32) || size->AsInt32() < 0)
            return archive.Fail(QStringLiteral("bad list size"));
        // A list object whose array is null counts as empty, provided _size is 0 as well; any
        // other size contradicts the missing array and fails.
        if (items->IsNull()) {
            out.clear();
            return size->AsInt32() == 0 || archive.Fail(QStringLiteral("list without items"));
        }
        return BinaryDetail::ReadArray<T>(archive, *items, out, size->AsInt32());
    }
};

// Keeps three states apart: no value is null, an empty vector is a list object of size 0, and a
// filled one has its items. Use it where a missing list must survive a round trip.
template <class T>
struct BinaryCodec<std::optional<std::vector<T>>> : BinaryListCodec<T> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::optional<std::vector<T>>& v)
    {
        return v ? BinaryListCodec<T>::WriteList(archive, *v) : Nrbf::Value::Null();
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::optional<std::vector<T>>& out)
    {
        out.reset();
        if (value.IsNull())
            return true;
        // The vector is created before reading so that it can be filled in place. After a failure
        // the optional is therefore engaged and may hold part of the items.
        out.emplace();
        return BinaryListCodec<T>::ReadList(archive, value, *out);
    }
};

// A list that is never missing: written as a List`1, a null list reads as empty.
template <class T>
struct BinaryCodec<std::vector<T>> : BinaryListCodec<T> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::vector<T>& v)
    {
        return BinaryListCodec<T>::WriteList(archive, v);
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::vector<T>& out)
    {
        out.clear();
        // A null list becomes an empty vector, and Write then produces a list object, so the
        // difference between null and empty is lost on a round trip.
        return value.IsNull() || BinaryListCodec<T>::ReadList(archive, value, out);
    }
};

// ---- fixed arrays: an array record, no list object

template <class T>
struct BinaryCodec<std::optional<ArrayOf<T>>> {
    // Declared as an array, not as a class: for int it is PrimitiveArray and no List`1 appears in
    // the stream. Changing a field between this and a vector changes its stored form.
    static Nrbf::MemberType Member() { return BinaryDetail::ArrayMember<T>(); }
    static QString TypeName() { return BinaryCodec<T>::TypeName() + QStringLiteral("[]"); }
    static QString Library() { return BinaryCodec<T>::Library(); }
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::optional<ArrayOf<T>>& v)
    {
        return v ? BinaryDetail::WriteArray<T>(archive, *v) : Nrbf::Value::Null();
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::optional<ArrayOf<T>>& out)
    {
        out.reset();
        if (value.IsNull())
            return true;
        out.emplace();
        // No count is passed, so every element is read; unlike a list, an array has no separate
        // size that could be smaller.
        return BinaryDetail::ReadArray<T>(archive, value, *out);
    }
};

// ---- System.Collections.Generic.Dictionary`2

template <class K, class V>
struct BinaryDictionaryCodec {
    // The assembly-qualified names serve to build type names. ReadDictionary compares against the
    // bare TypeName() values instead.
    static QString KeyName() { return BinaryDetail::AssemblyQualified(BinaryCodec<K>::TypeName(), BinaryCodec<K>::Library()); }
    static QString ValueName() { return BinaryDetail::AssemblyQualified(BinaryCodec<V>::TypeName(), BinaryCodec<V>::Library()); }
    static Nrbf::MemberType Member() { return BinaryDetail::ClassMember(TypeName(), {}); }
    static QString TypeName()
    {
        // Both names are given to one arg call, which replaces them in a single pass, so the text
        // of the key name is not searched for placeholders.
        return QStringLiteral("System.Collections.Generic.Dictionary`2[[%1],[%2]]").arg(KeyName(), ValueName());
    }
    static QString Library() { return {}; }
    // Must use the same argument names in the same order as TypeName(), because reading checks the
    // dictionary and its pairs against one argument list.
    static QString PairName()
    {
        return QStringLiteral("System.Collections.Generic.KeyValuePair`2[[%1],[%2]]").arg(KeyName(), ValueName());
    }

    // Works for any map with a size and key-value iteration, here Dictionary and std::map; entries
    // are written in iteration order.
    template <class Map>
    static Nrbf::Value WriteDictionary(BinaryWriteArchive& archive, const Map& d)
    {
        const Nrbf::MemberType int32{Nrbf::BinaryType::Primitive, Nrbf::PrimitiveType::Int32, {}, {}};
        // The comparer's type depends on the key alone, so dictionaries with the same key type but
        // different values share this name.
        static const QString comparerName =
            QStringLiteral("System.Collections.Generic.GenericEqualityComparer`1[[%1]]").arg(KeyName());
        static const auto comparerInfo = BinaryWriteArchive::MakeClass(comparerName, {}, {}, {});
        // Order matters three times: the types below, the values stored in the object, and the
        // hint 3 for KeyValuePairs in ReadDictionary all follow it.
        static const std::vector<QString> names = {QStringLiteral("Version"), QStringLiteral("Comparer"),
                                                   QStringLiteral("HashSize"), QStringLiteral("KeyValuePairs")};
        static const std::vector<Nrbf::MemberType> types = {
            int32, BinaryDetail::ClassMember(comparerName, {}), int32,
            BinaryDetail::ClassMember(PairName() + QStringLiteral("[]"), {})};
        // Like .NET, an empty dictionary has no pair array.
        static const auto emptyInfo = BinaryWriteArchive::MakeClass(TypeName(), {}, {names.begin(), names.end() - 1},
                                                                    {types.begin(), types.end() - 1});
        // The same class name thus has two layouts, three members when empty and four when not;
        // the choice below must agree with the number of values added.
        static const auto info = BinaryWriteArchive::MakeClass(TypeName(), {}, names, types);
        static const auto pairInfo =
            BinaryWriteArchive::MakeClass(PairName(), {}, {QStringLiteral("key"), QStringLiteral("value")},
                                          {BinaryCodec<K>::Member(), BinaryCodec<V>::Member()});

        // One comparer object serves all dictionaries of this key type in an archive. A slot of 0
        // means none exists yet; because the slot is held by reference, the id stored below is
        // found by the next dictionary.
        qint32& comparer = archive.SharedObject(comparerName);
        if (comparer == 0) {
            Nrbf::Object c = archive.NewObject();
            c.cls = BinaryWriteArchive::Static(comparerInfo);
            comparer = archive.AddObject(std::move(c)).ref;
        }
        const qint32 count = qint32(std::size(d));
        Nrbf::Object o = archive.NewObject();
        o.cls = BinaryWriteArchive::Static(count > 0 ? info : emptyInfo);
        // Three values for the first three members; the fourth is appended further down only when
        // there are entries, in step with the layout just chosen. The count also fills Version,
        // which reading ignores.
        o.values = {Nrbf::Value::Int32(count), Nrbf::Value::Ref(comparer),
                    Nrbf::Value::Int32(BinaryDetail::DictionaryHashSize(count))};
        if (count > 0) {
            Nrbf::Object pairs = archive.NewObject();
            pairs.kind = Nrbf::Object::Kind::Array;
            // Static because the array object keeps a pointer to it after this block has ended.
            static const Nrbf::MemberType pairType = BinaryDetail::ClassMember(PairName(), {});
            pairs.elementType = &pairType;
            pairs.values.reserve(size_t(count));
            for (const auto& [key, value] : d) {
                Nrbf::Object pair = archive.NewObject();
                pair.valueType = true;
                pair.cls = BinaryWriteArchive::Static(pairInfo);
                // C++ does not fix the order in which call arguments are evaluated. Writing the
                // key into a local first ensures that its objects are added before those of the
                // value.
                const Nrbf::Value k = BinaryCodec<K>::Write(archive, key); // keys before values, in order
                Nrbf::AssignValues(pair.values, k, BinaryCodec<V>::Write(archive, value));
                Nrbf::AppendValue(pairs.values, archive.AddObject(std::move(pair)));
            }
            Nrbf::AppendValue(o.values, archive.AddObject(std::move(pairs)));
        }
        return archive.AddObject(std::move(o));
    }

    // `insert(key, value)` answers false for a key already present; `reserve(n)` is told how
    // many entries the stream holds, before the first.
    template <class Insert, class Reserve = void (*)(qsizetype)>
    static bool ReadDictionary(BinaryReadArchive& archive, const Nrbf::Value& value, Insert&& insert,
                               Reserve&& reserve = [](qsizetype) {})
    {
        const Nrbf::Object* o =
            archive.Target(value, Nrbf::Object::Kind::Class, "System.Collections.Generic.Dictionary`2");
        // One list for both checks below: the dictionary and its pairs have the same two
        // arguments.
        static const std::vector<QString> arguments = {BinaryCodec<K>::TypeName(), BinaryCodec<V>::TypeName()};
        if (!o
            || !BinaryDetail::IsGeneric<BinaryDictionaryCodec>(archive, *o, "System.Collections.Generic.Dictionary`2",
                                                               arguments))
            return false;
        // The only member read. The hash size and comparer are not needed, since the C++ container
        // builds its own lookup from the pairs.
        const Nrbf::Value* pairs = BinaryDetail::MemberValue(archive, *o, "KeyValuePairs", true, 3);
        // No member, or a null one, is the form of an empty dictionary and counts as success with
        // nothing inserted, unless the archive has already failed.
        if (!pairs || pairs->IsNull())
            return !archive.Failed();
        const Nrbf::Object* array = archive.Target(*pairs, Nrbf::Object::Kind::Array, "KeyValuePair array");
        if (!array || !archive.Spend(qint64(array->values.size())) || !archive.Enter())
            return false;
        reserve(qsizetype(array->values.size())); // bounded by the stream: its elements are read
        for (const Nrbf::Value& element : array->values) {
            // Every element is checked to be a pair of the expected types; the name comparison is
            // done once per class, as IsGeneric remembers it.
            const Nrbf::Object* pair = archive.Target(element, Nrbf::Object::Kind::Class, "KeyValuePair");
            if (!pair
                || !BinaryDetail::IsGeneric<BinaryDictionaryCodec>(
                    archive, *pair, "System.Collections.Generic.KeyValuePair`2", arguments))
                return false;
            const Nrbf::Value* key = BinaryDetail::MemberValue(archive, *pair, "key", false, 0);
            const Nrbf::Value* item = BinaryDetail::MemberValue(archive, *pair, "value", false, 1);
            if (!key || !item)
                return false;
            // Built anew for each pair, since both are moved into the container at the end of the
            // turn.
            K k{};
            V v{};
            if (!BinaryCodec<K>::Read(archive, *key, k) || !BinaryCodec<V>::Read(archive, *item, v))
                return archive.Fail(QStringLiteral("unreadable dictionary entry"));
            // A repeated key fails the whole read instead of letting one entry replace the other,
            // so no data is dropped unnoticed.
            if (!insert(std::move(k), std::move(v)))
                return archive.Fail(QStringLiteral("the same key twice in a dictionary"));
        }
        archive.Leave();
        return true;
    }
};

// A dictionary that is never missing: a null value reads as empty, and an empty one is written as
// an object with count 0.
template <class K, class V>
struct BinaryCodec<Dictionary<K, V>> : BinaryDictionaryCodec<K, V> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const Dictionary<K, V>& v)
    {
        return BinaryDictionaryCodec<K, V>::WriteDictionary(archive, v);
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, Dictionary<K, V>& out)
    {
        // Must come before the entries, because Add answers false for a key already present and an
        // old entry would look like a duplicate in the stream.
        out.Clear();
        return value.IsNull()
               || BinaryDictionaryCodec<K, V>::ReadDictionary(
                   archive, value, [&](K k, V v) { return out.Add(k, std::move(v)); },
                   [&](qsizetype n) { out.Reserve(n); });
    }
};

// Here null and empty stay distinct: no value is written as null, an empty dictionary as an object
// without pairs.
template <class K, class V>
struct BinaryCodec<std::optional<Dictionary<K, V>>> : BinaryDictionaryCodec<K, V> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::optional<Dictionary<K, V>>& v)
    {
        return v ? BinaryDictionaryCodec<K, V>::WriteDictionary(archive, *v) : Nrbf::Value::Null();
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::optional<Dictionary<K, V>>& out)
    {
        out.reset();
        if (value.IsNull())
            return true;
        // Engaged before reading, since the two callbacks fill the dictionary in place; a failed
        // read can leave it partly filled.
        out.emplace();
        return BinaryDictionaryCodec<K, V>::ReadDictionary(
            archive, value, [&](K k, V v) { return out->Add(k, std::move(v)); },
            [&](qsizetype n) { out->Reserve(n); });
    }
};

// A std::map is written as a Dictionary`2 too (in key order).
template <class K, class V>
struct BinaryCodec<std::map<K, V>> : BinaryDictionaryCodec<K, V> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::map<K, V>& v)
    {
        return BinaryDictionaryCodec<K, V>::WriteDictionary(archive, v);
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::map<K, V>& out)
    {
        out.clear();
        // The second part of emplace's result is false for a key already present, which is just
        // what `insert` must report. No reserve callback is given, as std::map has nothing to
        // reserve, and the default does nothing.
        return value.IsNull()
               || BinaryDictionaryCodec<K, V>::ReadDictionary(
                   archive, value, [&](K k, V v) { return out.emplace(std::move(k), std::move(v)).second; });
    }
};

// Like the plain map codec, but a null value leaves the optional empty instead of giving an empty
// map.
template <class K, class V>
struct BinaryCodec<std::optional<std::map<K, V>>> : BinaryDictionaryCodec<K, V> {
    static Nrbf::Value Write(BinaryWriteArchive& archive, const std::optional<std::map<K, V>>& v)
    {
        return v ? BinaryDictionaryCodec<K, V>::WriteDictionary(archive, *v) : Nrbf::Value::Null();
    }
    static bool Read(BinaryReadArchive& archive, const Nrbf::Value& value, std::optional<std::map<K, V>>& out)
    {
        out.reset();
        if (value.IsNull())
            return true;
        out.emplace();
        // Entries are sorted by key as they are inserted, so a stream in another order is written
        // back in key order.
        return BinaryDictionaryCodec<K, V>::ReadDictionary(
            archive, value, [&](K k, V v) { return out->emplace(std::move(k), std::move(v)).second; });
    }
};

// ---- registration of classes that core cannot see

template <class T>
bool BinaryClassRegistry::Register()
{
    // Neither lambda captures anything, which is what lets them be stored as the plain function
    // pointers of Entry. T must be complete wherever this is instantiated.
    Entry entry;
    entry.write = [](BinaryWriteArchive& archive, const void* object) {
        return archive.WriteReference(static_cast<const T*>(object));
    };
    // Reads into a typed pointer first, because ReadShared needs the real class; `out` is assigned
    // only on success.
    entry.read = [](BinaryReadArchive& archive, const Nrbf::Value& value, std::shared_ptr<void>& out) {
        std::shared_ptr<T> object;
        if (!archive.ReadShared(value, object))
            return false;
        // Converting to shared_ptr<void> keeps the original deleter, so the object is still
        // destroyed as a T even though its type is no longer visible.
        out = std::move(object);
        return true;
    };
    // Filed under T::ClassName, whereas fields look it up by BinaryExternal<T>::ClassName. The two
    // texts must be identical, or the field behaves as if the class were not registered.
    Add(T::ClassName, entry);
    return true;
}

} // namespace VEXO::Serialization
