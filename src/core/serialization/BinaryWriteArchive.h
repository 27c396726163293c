#pragma once

#include "core/Result.h"
#include "core/records/FieldOptions.h"
#include "core/serialization/BinaryPolymorphism.h"
#include "core/serialization/NrbfDocument.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <concepts>
#include <cstring>
#include <deque>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VEXO::Serialization {

template <class T>
struct BinaryCodec;

// Builds the object model of a record graph by walking each record's `Describe(archive)`.
// Every object reached through a pointer is written once (identity is the object's address and
// dynamic class) and referenced everywhere else; objects are described in the order they are
// first reached, breadth first, which keeps the C++ stack flat whatever the graph's depth. A
// class may refuse to be written: `Result OnBinaryWrite() const`, asked when it is first reached.
class BinaryWriteArchive {
public:
    // `expectedObjects`: about how many objects the graph links to, which sizes the identity
    // table from the start.
    explicit BinaryWriteArchive(Nrbf::Document& document, std::size_t expectedObjects = 256)
        : doc_(document), identity_(expectedObjects)
    {
    }
    // Objects of the graph written so far.
    std::size_t ObjectsLinked() const { return identity_.Count(); }

    template <class T>
    void Field(const char* name, T& member, const FieldOptions& = {})
    {
        if (!current_ || Failed())
            return;
        Building& b = *current_;
        if (b.needTypes) { // only for the first object of a class
            b.names.push_back(name);
            b.types.push_back(BinaryCodec<T>::Member());
        } else if (b.count >= b.expected->size()
                   || ((*b.expected)[b.count] != name && std::strcmp((*b.expected)[b.count], name) != 0)) {
            b.mismatch = true;
        }
        ++b.count;
        Nrbf::AppendValue(b.values, BinaryCodec<T>::Write(*this, member));
    }

    // Writes `root` and everything it reaches; false on failure (see Error()).
    template <class T>
    bool WriteRoot(const T& root)
    {
        Nrbf::Value value;
        if constexpr (BinaryRecordClass<T>)
            value = WriteReference(&root);
        else
            value = BinaryCodec<T>::Write(*this, root);
        Drain();
        if (Failed())
            return false;
        if (!value.IsRef())
            return Fail(QStringLiteral("the root is not an object"));
        doc_.rootId = value.ref;
        return true;
    }

    // A link to the object `object` points at (null for nullptr), queued for writing the first
    // time it is seen.
    template <class T>
    Nrbf::Value WriteReference(const T* object)
    {
        if (!object)
            return Nrbf::Value::Null();
        const BinaryWriteTarget target = BinaryDetail::ResolveForWrite(object);
        if (!target.describe) {
            Fail(QStringLiteral("class %1 is not a listed subclass of %2")
                     .arg(QString::fromLatin1(typeid(*object).name()), QLatin1String(T::ClassName)));
            return Nrbf::Value::Null();
        }
        // The describe function stands for the concrete class: one per class, and cheap to hash.
        qint32& known = identity_.Find(IdentityKey{target.object, target.describe});
        if (known > 0)
            return Nrbf::Value::Ref(known);
        if constexpr (requires { { object->OnBinaryWrite() } -> std::convertible_to<Result>; }) {
            if (const Result r = object->OnBinaryWrite(); !r) {
                Fail(r.detail.isEmpty() ? QStringLiteral("a %1 of the wrong shape").arg(QLatin1String(T::ClassName))
                                        : r.detail);
                return Nrbf::Value::Null();
            }
        }
        Nrbf::Object& o = doc_.EmplaceNext();
        o.kind = Nrbf::Object::Kind::Class;
        const qint32 id = o.id;
        known = id;
        queue_.push_back({id, target});
        return Nrbf::Value::Ref(id);
    }

    Nrbf::Value AddString(const QString& text)
    {
        Nrbf::Object& o = doc_.EmplaceNext();
        o.kind = Nrbf::Object::Kind::String;
        doc_.AddText(o, text);
        return Nrbf::Value::Ref(o.id);
    }

    Nrbf::Value AddObject(Nrbf::Object object) { return Nrbf::Value::Ref(doc_.Append(std::move(object))); }
    // An object to fill and add, its values on the document's arena.
    Nrbf::Object NewObject() { return doc_.NewObject(); }

    // Metadata of a class. Objects sharing one ClassInfo share the member list in the stream,
    // so codecs of fixed classes keep theirs in a static, and give their objects Static(info).
    static std::shared_ptr<const Nrbf::ClassInfo> MakeClass(const QString& name, const QString& library,
                                                            std::vector<QString> names,
                                                            std::vector<Nrbf::MemberType> types)
    {
        auto info = std::make_shared<Nrbf::ClassInfo>();
        info->name = name;
        info->library = library;
        info->memberNames = std::move(names);
        info->memberTypes = std::move(types);
        return info;
    }

    // A link to a codec's static metadata that counts no references.
    static std::shared_ptr<const Nrbf::ClassInfo> Static(const std::shared_ptr<const Nrbf::ClassInfo>& info)
    {
        return Nrbf::Document::Unowned(info.get());
    }

    // One shared object per key (the equality comparer of a dictionary, as .NET shares its
    // default comparers).
    qint32& SharedObject(const QString& key) { return shared_[key]; }

    bool Fail(const QString& what)
    {
        if (error_.isEmpty())
            error_ = what;
        return false;
    }
    bool Failed() const { return !error_.isEmpty(); }
    const QString& Error() const { return error_; }

private:
    struct Pending {
        qint32 id;
        BinaryWriteTarget target;
    };
    struct Building {
        Building() = default;
        // Values on the document's arena: moving them into the object then takes the buffer.
        explicit Building(Nrbf::ValueList room) : values(std::move(room)) {}

        bool needTypes = true;
        std::vector<const char*> names;           // with needTypes
        std::vector<Nrbf::MemberType> types;      // with needTypes
        const std::vector<const char*>* expected = nullptr; // else: the class's member list
        std::size_t count = 0;
        bool mismatch = false;
        Nrbf::ValueList values;
    };
    struct RecordClass {
        std::vector<const char*> names;
        std::shared_ptr<const Nrbf::ClassInfo> info;
        std::shared_ptr<const Nrbf::ClassInfo> link; // to info, held by the document
    };

    void Drain()
    {
        while (!queue_.empty() && !Failed()) {
            const Pending p = queue_.front();
            queue_.pop_front();
            RecordClass& known = records_[p.target.className];
            Building b(doc_.NewValues());
            b.needTypes = !known.info;
            if (!b.needTypes) {
                b.expected = &known.names;
                b.values.reserve(known.names.size());
            }
            current_ = &b;
            p.target.describe(*this, p.target.object);
            if (!b.needTypes && (b.mismatch || b.count != known.names.size())) {
                // Another member list than the class's first object: describe it again with types.
                // Its links are already queued, so this only repeats values.
                b = Building(doc_.NewValues());
                p.target.describe(*this, p.target.object);
                known.info.reset();
            }
            current_ = nullptr;
            if (!known.info) {
                auto info = std::make_shared<Nrbf::ClassInfo>();
                info->name = QString::fromLatin1(p.target.className);
                info->library = QString::fromLatin1(Nrbf::kRecordLibrary);
                for (const char* name : b.names)
                    info->memberNames.push_back(QString::fromLatin1(name));
                info->memberTypes = std::move(b.types);
                known.info = info;
                known.link = doc_.KeepClass(info);
                known.names = b.names;
            }
            Nrbf::Object* o = doc_.Find(p.id);
            o->cls = known.link;
            o->values = std::move(b.values);
        }
    }

    Nrbf::Document& doc_;
    Building* current_ = nullptr;
    std::deque<Pending> queue_;
    struct IdentityKey {
        const void* object;
        void (*describe)(BinaryWriteArchive&, const void*);
        bool operator==(const IdentityKey&) const = default;
    };
    // Ids of the objects written so far, by identity. Every link of the graph is looked up
    // here, so it is a flat table with linear probing; it never shrinks while writing. Its room
    // is the thread's, kept from one write to the next and cleared to the size the graph is
    // expected to need: clearing brings it into the cache, where its random probes then hit.
    class IdentityTable {
    public:
        explicit IdentityTable(std::size_t expected) : room_(ThreadRoom().busy ? own_ : ThreadRoom())
        {
            if (&room_ != &own_)
                room_.busy = true;
            std::size_t capacity = kFirstCells;
            while (capacity < 2 * expected && capacity < kKeptCells)
                capacity *= 2;
            room_.cells.assign(capacity, Slot{}); // keeps the thread's buffer when it is large enough
        }
        ~IdentityTable()
        {
            if (room_.cells.capacity() > kKeptCells)
                room_.cells = {};
            room_.busy = false;
        }
        IdentityTable(const IdentityTable&) = delete;
        IdentityTable& operator=(const IdentityTable&) = delete;

        // The id filed under `key`, 0 when none yet: a place to file one.
        qint32& Find(const IdentityKey& key)
        {
            if (2 * (used_ + 1) > room_.cells.size())
                Grow();
            Slot& slot = Probe(room_.cells, key);
            if (!slot.key.object) {
                slot.key = key;
                ++used_;
            }
            return slot.id;
        }
        // Objects filed so far.
        std::size_t Count() const { return used_; }

    private:
        struct Slot {
            IdentityKey key{nullptr, nullptr};
            qint32 id = 0;
        };
        struct Room {
            std::vector<Slot> cells;
            bool busy = false;
        };
        static constexpr std::size_t kFirstCells = 256;
        static constexpr std::size_t kKeptCells = std::size_t(1) << 17;
        static Room& ThreadRoom()
        {
            static thread_local Room room;
            return room;
        }
        static std::size_t Hash(const IdentityKey& key)
        {
            const auto a = quintptr(key.object), b = quintptr(key.describe);
            const quint64 h = (quint64(a) >> 3 ^ quint64(b) >> 4) * 0x9e3779b97f4a7c15ull;
            return std::size_t(h >> 20);
        }
        static Slot& Probe(std::vector<Slot>& cells, const IdentityKey& key)
        {
            const std::size_t mask = cells.size() - 1;
            for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask)
                if (!cells[i].key.object || cells[i].key == key)
                    return cells[i];
        }
        void Grow()
        {
            std::vector<Slot> bigger(2 * room_.cells.size());
            for (const Slot& s : room_.cells)
                if (s.key.object)
                    Probe(bigger, s.key) = s;
            room_.cells.swap(bigger);
        }

        Room own_; // while the thread's room is in use by another write
        Room& room_;
        std::size_t used_ = 0;
    };
    IdentityTable identity_;
    // By the class name's address: each record class has one static ClassName.
    std::unordered_map<const char*, RecordClass> records_;
    QHash<QString, qint32> shared_;
    QString error_;
};

} // namespace VEXO::Serialization
