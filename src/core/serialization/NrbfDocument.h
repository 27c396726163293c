#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <algorithm>
#include <array>
#include <deque>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

// The object model of an MS-NRBF stream: class objects with named, typed members, arrays and
// strings, linked by object ids. NrbfReader builds it from bytes, NrbfWriter turns it back into
// bytes; the mapping archives translate between it and the records.
namespace VEXO::Serialization::Nrbf {

enum class RecordType : quint8 {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : quint8 {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : quint8 {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Bytes of a fixed-size primitive on the wire; a Char takes one to four (UTF-8), 0 marks a type
// without a fixed size.
inline int PrimitiveSize(PrimitiveType t)
{
    switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    case PrimitiveType::Char:
        return 1; // at least
    default:
        return 0;
    }
}

// Declared type of a member or of the elements of an array.
struct MemberType {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive and PrimitiveArray
    QString className;                             // SystemClass and Class
    QString library;                               // Class: the library's name

    bool operator==(const MemberType&) const = default;
};

// How a member of a class read from a stream lies in it: a primitive of `size` bytes copied as
// it lies, a UTF-8 character (size kCharacter), or a record of its own (size 0).
struct MemberWire {
    static constexpr quint8 kCharacter = 0xff;
    quint8 size = 0;
    PrimitiveType primitive = PrimitiveType::None;
};

// Metadata of a class record; objects of one class share it. An empty library marks a class of
// the system library (written as SystemClass... records).
struct ClassInfo {
    QString name;
    QString library;
    bool hasTypes = true; // false for the ...WithMembers records that carry no member types
    std::vector<QString> memberNames;
    std::vector<MemberType> memberTypes;
    // Filled by the reader, one per member: how to read the members of each object of the class.
    std::vector<MemberWire> wire;
    // With `wire`: the bytes of an object's members when all are fixed-size primitives, else -1.
    qint32 fixedBytes = -1;

    bool IsSystem() const { return library.isEmpty(); }
    // Index of a member, or -1. Members usually come in the order the reader asks for them, so
    // `hint` (the expected index) is tried first.
    int IndexOf(QLatin1String member, int hint = -1) const
    {
        if (hint >= 0 && size_t(hint) < memberNames.size() && memberNames[size_t(hint)] == member)
            return hint;
        for (size_t i = 0; i < memberNames.size(); ++i)
            if (memberNames[i] == member)
                return int(i);
        return -1;
    }
};

// A member value or an array element: null, an inline primitive, or a link to an object (class
// object, array or string) by id.
struct Value {
    enum class Kind : quint8 { Null, Primitive, Ref };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::None;
    qint32 ref = 0;
    quint64 bits = 0; // the primitive's little-endian payload, zero-extended

    static Value Null() { return {}; }
    static Value Ref(qint32 id) { return {Kind::Ref, PrimitiveType::None, id, 0}; }
    static Value Raw(PrimitiveType t, quint64 bits) { return {Kind::Primitive, t, 0, bits}; }
    static Value Int32(qint32 v) { return Raw(PrimitiveType::Int32, quint32(v)); }
    static Value Boolean(bool v) { return Raw(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Byte(quint8 v) { return Raw(PrimitiveType::Byte, v); }
    static Value Int16(qint16 v) { return Raw(PrimitiveType::Int16, quint16(v)); }
    static Value Int64(qint64 v) { return Raw(PrimitiveType::Int64, quint64(v)); }
    static Value Single(float v)
    {
        quint32 b;
        std::memcpy(&b, &v, 4);
        return Raw(PrimitiveType::Single, b);
    }
    static Value Double(double v)
    {
        quint64 b;
        std::memcpy(&b, &v, 8);
        return Raw(PrimitiveType::Double, b);
    }

    bool IsNull() const { return kind == Kind::Null; }
    bool IsRef() const { return kind == Kind::Ref; }
    bool Is(PrimitiveType t) const { return kind == Kind::Primitive && primitive == t; }
    qint32 AsInt32() const { return qint32(quint32(bits)); }
    qint16 AsInt16() const { return qint16(quint16(bits)); }
    quint8 AsByte() const { return quint8(bits); }
    qint64 AsInt64() const { return qint64(bits); }
    bool AsBoolean() const { return bits != 0; }
    float AsSingle() const
    {
        const quint32 b = quint32(bits);
        float v;
        std::memcpy(&v, &b, 4);
        return v;
    }
    double AsDouble() const
    {
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
};

// Room for the member values of a document's objects: handed out in order and taken back all
// at once when the document is cleared. A graph holds thousands of small objects, and a heap
// block for each cost more than reading them.
class ValueArena {
public:
    ValueArena() = default;
    ValueArena(const ValueArena&) = delete;
    ValueArena& operator=(const ValueArena&) = delete;

    void* Allocate(std::size_t bytes)
    {
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        if (bytes <= left_) [[likely]] {
            void* at = next_;
            next_ += bytes;
            left_ -= bytes;
            return at;
        }
        void* at = AllocateFromChunks(bytes);
        next_ = chunks_[current_].data.get() + used_;
        left_ = chunks_[current_].size - used_;
        return at;
    }
    // Takes everything back; keeps the chunks for the next graph unless they hold more than
    // `keepBytes`.
    void Reset(std::size_t keepBytes)
    {
        std::size_t total = 0;
        for (const Chunk& c : chunks_)
            total += c.size;
        if (total > keepBytes) {
            chunks_.clear();
        } else if (chunks_.size() > 1) {
            // One chunk of the whole size serves the next graph of this size without growing.
            chunks_.clear();
            chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(total), total});
        }
        current_ = 0;
        used_ = 0;
        next_ = chunks_.empty() ? nullptr : chunks_[0].data.get();
        left_ = chunks_.empty() ? 0 : chunks_[0].size;
    }

private:
    // The current chunk is full: the next one that has room, or a new one.
    void* AllocateFromChunks(std::size_t bytes)
    {
        if (current_ < chunks_.size())
            used_ = chunks_[current_].size - left_;
        while (current_ < chunks_.size()) {
            Chunk& c = chunks_[current_];
            if (c.size - used_ >= bytes) {
                void* at = c.data.get() + used_;
                used_ += bytes;
                return at;
            }
            ++current_;
            used_ = 0;
        }
        const std::size_t size = std::max(bytes, chunks_.empty() ? kFirstChunk : 2 * chunks_.back().size);
        chunks_.push_back({std::make_unique_for_overwrite<std::byte[]>(size), size});
        current_ = chunks_.size() - 1;
        used_ = bytes;
        return chunks_.back().data.get();
    }

    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kFirstChunk = std::size_t(64) << 10;
    struct Chunk {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
    };
    std::vector<Chunk> chunks_;
    std::size_t current_ = 0;
    std::size_t used_ = 0; // of the current chunk, up to the last slow allocation
    std::byte* next_ = nullptr; // the free room of the current chunk
    std::size_t left_ = 0;
};

// Allocates from a document's arena, or from the heap when it has none (objects built outside a
// document). A copy always goes to the heap, so no copy outlives the arena it came from.
template <class T>
struct ArenaAllocator {
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::false_type;

    ValueArena* arena = nullptr;

    ArenaAllocator() = default;
    explicit ArenaAllocator(ValueArena* a) : arena(a) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena)
    {
    }
    T* allocate(std::size_t n)
    {
        return arena ? static_cast<T*>(arena->Allocate(n * sizeof(T))) : std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n)
    {
        if (!arena)
            std::allocator<T>().deallocate(p, n);
    }
    ArenaAllocator select_on_container_copy_construction() const { return {}; }
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const
    {
        return arena == other.arena;
    }
};

using ValueList = std::vector<Value, ArenaAllocator<Value>>;

// Appends a value built in registers. Pushing it by reference would store it in parts and load
// it whole, a load the processor cannot take from those stores and so waits for.
inline void AppendValue(ValueList& list, Value v) { list.emplace_back() = v; }
template <class... V>
void AssignValues(ValueList& list, V... values)
{
    list.clear();
    list.reserve(sizeof...(V));
    (AppendValue(list, values), ...);
}

struct Object {
    enum class Kind : quint8 { Class, String, Array };

    Object() = default;
    explicit Object(ValueArena* arena) : values(ArenaAllocator<Value>(arena)) {}

    Kind kind = Kind::Class;
    qint32 id = 0;
    // Structs (Guid, KeyValuePair, boxed enums) are written inline where they are used.
    bool valueType = false;
    std::shared_ptr<const ClassInfo> cls; // Class
    ValueList values;                     // Class: one per member, in member order; Array: elements
    QString text;                         // String, unless its UTF-8 bytes are in the source
    // String read from a stream or added with AddText: where its UTF-8 bytes lie in the
    // document's source, decoded only when asked for (Document::Text); -1 when `text` holds it.
    qint32 textAt = -1;
    qint32 textBytes = 0;
    // Array: the type of its elements, owned by the document or static.
    const MemberType* elementType = &ObjectElements();

    // Element types of the arrays that name no class.
    static const MemberType& ObjectElements()
    {
        static const MemberType t{BinaryType::Object, PrimitiveType::None, {}, {}};
        return t;
    }
    static const MemberType& StringElements()
    {
        static const MemberType t{BinaryType::String, PrimitiveType::None, {}, {}};
        return t;
    }
    // Null for a value that is not a primitive type.
    static const MemberType* PrimitiveElements(PrimitiveType p)
    {
        static const auto table = [] {
            std::array<MemberType, 17> t{};
            for (int i = 0; i < 17; ++i)
                t[size_t(i)] = {BinaryType::Primitive, PrimitiveType(i), {}, {}};
            return t;
        }();
        return quint8(p) < table.size() ? &table[quint8(p)] : nullptr;
    }
};

// The reader fills an object's member values in place while objects read inside it grow the
// table; that holds only while moving an object keeps its values' storage.
static_assert(std::is_nothrow_move_constructible_v<Object>);

// A whole stream: its objects by id and the root. Ids are looked up by position in a flat table
// (stream ids are small and dense, negative for inline structs); far-off ids, which only hostile
// files use, go to a hash.
class Document {
public:
    qint32 rootId = 0;

    Document() = default;
    // A copy owns copies of everything: its objects' values live in its own arena. Objects
    // point into their document's arena, so a document is never moved.
    Document(const Document& other) { *this = other; }
    Document& operator=(const Document& other)
    {
        if (this == &other)
            return *this;
        Clear();
        classes_ = other.classes_; // the copies' objects link to the same metadata
        objects_.reserve(other.objects_.size());
        for (const Object& o : other.objects_) {
            Object& copy = objects_.emplace_back(&arena_);
            copy = o; // keeps the arena: allocators do not travel with a copy
            for (const MemberType& kept : other.elementTypes_)
                if (o.elementType == &kept)
                    copy.elementType = KeepElementType(kept);
        }
        slots_ = other.slots_;
        sparse_ = other.sparse_;
        source_ = other.source_;
        rootId = other.rootId;
        nextId_ = other.nextId_;
        return *this;
    }
    Document(Document&&) = delete;
    Document& operator=(Document&&) = delete;

    // An empty object whose values come from this document's arena, to be filled and added.
    Object NewObject() { return Object(&arena_); }
    // Keeps an array element type read from a stream for as long as the document's objects.
    const MemberType* KeepElementType(MemberType type)
    {
        elementTypes_.push_back(std::move(type));
        return &elementTypes_.back();
    }
    // An empty value list on this document's arena.
    ValueList NewValues() { return ValueList(ArenaAllocator<Value>(&arena_)); }
    // Class metadata for this document's objects: the document holds `info` until it is cleared,
    // and gives back a link to it that counts no references, so the thousands of objects of a
    // graph share their classes without a reference count each.
    std::shared_ptr<const ClassInfo> KeepClass(std::shared_ptr<const ClassInfo> info)
    {
        const ClassInfo* raw = info.get();
        classes_.push_back(std::move(info));
        return Unowned(raw);
    }
    // A link that counts no references, to metadata that outlives every document (a static).
    static std::shared_ptr<const ClassInfo> Unowned(const ClassInfo* info)
    {
        return std::shared_ptr<const ClassInfo>(std::shared_ptr<void>(), info);
    }

    // The stream the document was read from, which its undecoded strings point into (shared,
    // not copied).
    void KeepSource(const QByteArray& bytes) { source_ = bytes; }
    const QByteArray& Source() const { return source_; }
    // Sets a string object's text as UTF-8 at the end of the source. Writing keeps no link to
    // the text, whose bytes are copied once, in the encoding the stream takes.
    void AddText(Object& o, const QString& text)
    {
        const qsizetype size = text.size();
        const qsizetype at = source_.size();
        source_.resize(at + size);
        char* d = source_.data() + at;
        const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
        char16_t seen = 0;
        for (qsizetype i = 0; i < size; ++i) { // most texts are ASCII: narrowed in one pass
            seen |= c[i];
            d[i] = char(c[i]);
        }
        if (seen >= 0x80) {
            source_.resize(at);
            source_.append(text.toUtf8());
        }
        o.textAt = qint32(at);
        o.textBytes = qint32(source_.size() - at);
    }
    // The text of a string object. A string read from a stream is decoded here, straight into
    // the text the caller keeps, and never held twice.
    QString Text(const Object& o) const
    {
        if (o.textAt < 0 || !o.text.isNull())
            return o.text;
        return QString::fromUtf8(source_.constData() + o.textAt, o.textBytes);
    }

    // Adds an object under its id; false when the id is already taken.
    bool Add(Object object)
    {
        if (PositionOf(object.id) >= 0)
            return false;
        Place(std::move(object));
        return true;
    }
    // Adds an object under the next free positive id and returns the id.
    qint32 Append(Object object)
    {
        object.id = nextId_;
        while (PositionOf(object.id) >= 0)
            ++object.id;
        nextId_ = object.id + 1;
        const qint32 id = object.id;
        Place(std::move(object));
        return id;
    }
    // Adds an empty object under the next free positive id and gives it to be filled; the
    // reference holds until the next object is added.
    Object& EmplaceNext()
    {
        qint32 id = nextId_;
        while (PositionOf(id) >= 0)
            ++id;
        nextId_ = id + 1;
        return Emplace(id);
    }
    // Adds an empty object under `id` and gives it to be filled, or null when the id is taken;
    // the pointer holds until the next object is added.
    Object* EmplaceIfFree(qint32 id)
    {
        const quint64 key = Key(id);
        if (key < slots_.size() && sparse_.empty()) [[likely]] {
            qint32& slot = slots_[size_t(key)];
            if (slot != 0)
                return nullptr;
            slot = qint32(objects_.size()) + 1;
            Object& o = objects_.emplace_back(&arena_);
            o.id = id;
            return &o;
        }
        if (PositionOf(id) >= 0)
            return nullptr;
        return &Emplace(id);
    }
    // Adds an empty object under `id`, which must be free, and gives it to be filled; the
    // reference holds until the next object is added.
    Object& Emplace(qint32 id)
    {
        Register(id);
        Object& o = objects_.emplace_back(&arena_);
        o.id = id;
        return o;
    }
    // Where the object of `id` lies in Objects(), or -1.
    qsizetype PositionOf(qint32 id) const
    {
        const quint64 key = Key(id);
        if (key < slots_.size() && slots_[size_t(key)] != 0)
            return qsizetype(slots_[size_t(key)]) - 1;
        // The table may have grown past an id that went to the hash when it was far off.
        if (sparse_.empty())
            return -1;
        const auto it = sparse_.find(id);
        return it == sparse_.end() ? -1 : qsizetype(it->second);
    }
    const Object* Find(qint32 id) const
    {
        const qsizetype at = PositionOf(id);
        return at < 0 ? nullptr : &objects_[size_t(at)];
    }
    Object* Find(qint32 id)
    {
        const qsizetype at = PositionOf(id);
        return at < 0 ? nullptr : &objects_[size_t(at)];
    }
    void Reserve(size_t objects) { objects_.reserve(objects); }
    // Empties the document. The tables keep their room for the next graph, unless they hold
    // more than `keepObjects` objects' worth.
    void Clear(size_t keepObjects = 0)
    {
        objects_.clear();
        classes_.clear();
        elementTypes_.clear();
        sparse_.clear();
        // Texts added for writing keep their room for the next graph; a stream read is let go.
        if (source_.isDetached() && source_.capacity() <= qsizetype(kKeptTextBytes))
            source_.resize(0);
        else
            source_ = {};
        arena_.Reset(kKeptValueBytes);
        if (objects_.capacity() > keepObjects) {
            objects_.shrink_to_fit();
            slots_ = {};
        } else if (slots_.size() > 4 * keepObjects + 64) {
            slots_ = {}; // grown by far-off ids: zeroing it would cost more than regrowing
        } else {
            std::fill(slots_.begin(), slots_.end(), 0);
        }
        rootId = 0;
        nextId_ = 1;
    }
    const std::vector<Object>& Objects() const { return objects_; }
    std::vector<Object>& Objects() { return objects_; }

private:
    // Value room kept from one graph to the next: the largest real index needs a few megabytes.
    static constexpr size_t kKeptValueBytes = size_t(32) << 20;
    // Text room kept for writing the next graph: the texts of the largest real index.
    static constexpr size_t kKeptTextBytes = size_t(8) << 20;

    // 0, -1, 1, -2, 2, ... -> 0, 1, 2, 3, 4, ...
    static quint64 Key(qint32 id) { return id >= 0 ? 2 * quint64(id) : 2 * quint64(-qint64(id)) - 1; }
    quint64 DenseLimit() const { return (quint64(1) << 16) + 8 * quint64(objects_.size()); }

    // Adds an object whose id is known to be free.
    void Place(Object&& object)
    {
        Register(object.id);
        objects_.push_back(std::move(object));
    }
    // Files the next position under a free id.
    void Register(qint32 id)
    {
        const qint32 position = qint32(objects_.size());
        const quint64 key = Key(id);
        if (key < DenseLimit()) {
            if (key >= slots_.size())
                slots_.resize(std::max<size_t>(size_t(key) + 1, 2 * slots_.size()), 0);
            slots_[size_t(key)] = position + 1;
        } else {
            sparse_.emplace(id, position);
        }
    }

    ValueArena arena_; // before the objects, whose values live in it
    std::vector<std::shared_ptr<const ClassInfo>> classes_; // before the objects, which link to them
    std::vector<Object> objects_;
    std::deque<MemberType> elementTypes_; // stable addresses
    std::vector<qint32> slots_; // by Key(id): position + 1, 0 for none
    std::unordered_map<qint32, qint32> sparse_;
    QByteArray source_;
    qint32 nextId_ = 1;
};

// .NET names of the system library.
inline constexpr const char* kSystemAssembly =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The one library name recorded for every record class.
inline constexpr const char* kRecordLibrary = "VEXO, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Splits a .NET type name such as "System.Collections.Generic.List`1[[A, Lib],[B, Lib]]" into its
// generic base and the names of its type arguments (without their library). Array suffixes stay
// on the base. Returns false for a malformed name.
bool SplitGenericName(const QString& name, QString& base, std::vector<QString>& arguments);

} // namespace VEXO::Serialization::Nrbf
