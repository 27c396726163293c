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
    explicit BinaryWriteArchive(Nrbf::Document& document) : doc_(document)
    {
        identity_.reserve(std::max<std::size_t>(1024, doc_.Objects().capacity() / 2));
    }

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
        b.values.push_back(BinaryCodec<T>::Write(*this, member));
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
        const auto [known, isNew] = identity_.try_emplace(IdentityKey{target.object, target.describe}, 0);
        if (!isNew)
            return Nrbf::Value::Ref(known->second);
        if constexpr (requires { { object->OnBinaryWrite() } -> std::convertible_to<Result>; }) {
            if (const Result r = object->OnBinaryWrite(); !r) {
                Fail(r.detail.isEmpty() ? QStringLiteral("a %1 of the wrong shape").arg(QLatin1String(T::ClassName))
                                        : r.detail);
                identity_.erase(known);
                return Nrbf::Value::Null();
            }
        }
        Nrbf::Object o;
        o.kind = Nrbf::Object::Kind::Class;
        const qint32 id = doc_.Append(std::move(o));
        known->second = id;
        queue_.push_back({id, target});
        return Nrbf::Value::Ref(id);
    }

    Nrbf::Value AddString(const QString& text)
    {
        Nrbf::Object o;
        o.kind = Nrbf::Object::Kind::String;
        o.text = text;
        return Nrbf::Value::Ref(doc_.Append(std::move(o)));
    }

    Nrbf::Value AddObject(Nrbf::Object object) { return Nrbf::Value::Ref(doc_.Append(std::move(object))); }

    // Metadata of a class. Objects sharing one ClassInfo share the member list in the stream,
    // so codecs of fixed classes keep theirs in a static.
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
        bool needTypes = true;
        std::vector<const char*> names;           // with needTypes
        std::vector<Nrbf::MemberType> types;      // with needTypes
        const std::vector<const char*>* expected = nullptr; // else: the class's member list
        std::size_t count = 0;
        bool mismatch = false;
        std::vector<Nrbf::Value> values;
    };
    struct RecordClass {
        std::vector<const char*> names;
        std::shared_ptr<const Nrbf::ClassInfo> info;
    };

    void Drain()
    {
        while (!queue_.empty() && !Failed()) {
            const Pending p = queue_.front();
            queue_.pop_front();
            RecordClass& known = records_[p.target.className];
            Building b;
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
                b = Building();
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
                known.names = b.names;
            }
            Nrbf::Object* o = doc_.Find(p.id);
            o->cls = known.info;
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
    struct IdentityHash {
        std::size_t operator()(const IdentityKey& key) const
        {
            const auto a = quintptr(key.object), b = quintptr(key.describe);
            return std::size_t((a >> 3) * 0x9e3779b97f4a7c15ull ^ b);
        }
    };
    std::unordered_map<IdentityKey, qint32, IdentityHash> identity_;
    // By the class name's address: each record class has one static ClassName.
    std::unordered_map<const char*, RecordClass> records_;
    QHash<QString, qint32> shared_;
    QString error_;
};

} // namespace VEXO::Serialization
