#pragma once

#include "core/Result.h"
#include "core/records/FieldOptions.h"
#include "core/serialization/BinaryPolymorphism.h"
#include "core/serialization/NrbfDocument.h"

#include <QString>

#include <concepts>
#include <memory>
#include <set>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace VEXO::Serialization {

template <class T>
struct BinaryCodec;

// Fills records from the object model of a stream by walking each record's `Describe(archive)`.
// It builds only the classes the fields expect (or their listed subclasses), matches members by
// name, checks the type of every value, and keeps object identity: an object referred to twice
// is built once. Shared objects (std::shared_ptr) must not form cycles; raw pointers may point at
// objects still being read (parent links), and an object first reached through a raw pointer is
// created and handed to its owner, the nearest object being read of the class its `BinaryOwner`
// names: the owner creates it with `owner.New<Concrete>()` when it offers that, else the archive
// creates it and hands it over with `owner.Adopt(std::unique_ptr<Concrete>)`. A class may check
// itself once it and everything it reaches is read: `Result OnBinaryRead()`; a failure fails the
// load. The first failure stops the walk.
class BinaryReadArchive {
public:
    explicit BinaryReadArchive(const Nrbf::Document& document)
        : doc_(document), pool_(ThreadPool().busy ? nullptr : &ThreadPool()), created_(pool_ ? pool_->created : own_),
          shared_(pool_ ? pool_->shared : ownShared_)
    {
        if (pool_) {
            pool_->busy = true;
            // Entries of earlier reads carry older stamps: the table is never cleared between
            // reads, only once when the stamp comes round again.
            if (++pool_->stamp == 0) {
                std::fill(created_.begin(), created_.end(), Created{});
                pool_->stamp = 1;
            }
            stamp_ = pool_->stamp;
        }
        if (created_.size() < document.Objects().size())
            created_.resize(document.Objects().size());
        qint64 elements = 0;
        for (const Nrbf::Object& o : doc_.Objects())
            elements += qint64(o.values.size());
        // Reading an element costs one unit; a container referred to from many places is copied
        // each time, so the budget stops a small file from expanding into a huge graph.
        budget_ = 2 * elements + (qint64(1) << 16);
    }
    ~BinaryReadArchive()
    {
        shared_.clear(); // lets go of the shared objects built
        if (pool_) {
            if (created_.capacity() > kKeptObjects)
                created_ = {};
            if (shared_.capacity() > kKeptObjects)
                shared_ = {};
            pool_->busy = false;
        }
    }
    BinaryReadArchive(const BinaryReadArchive&) = delete;
    BinaryReadArchive& operator=(const BinaryReadArchive&) = delete;

    template <class T>
    void Field(const char* name, T& member, const FieldOptions& options = {})
    {
        if (Failed() || !current_)
            return;
        const int i = FieldIndex(name);
        if (i < 0) {
            if (options.binaryOptional)
                member = T{};
            else
                Fail(QStringLiteral("member %1 missing from %2").arg(QLatin1String(name), current_->cls->name));
            return;
        }
        const char* previous = member_;
        member_ = name;
        if (!BinaryCodec<T>::Read(*this, current_->values[size_t(i)], member))
            Fail(QStringLiteral("unreadable value"));
        member_ = previous;
    }

    template <class T>
    bool ReadRoot(T& root)
    {
        const Nrbf::Object* o = doc_.Find(doc_.rootId);
        if (!o)
            return Fail(QStringLiteral("no root object"));
        if constexpr (BinaryRecordClass<T>) {
            if (o->kind != Nrbf::Object::Kind::Class)
                return Fail(QStringLiteral("the root is not a class object"));
            if (!IsClass(*o->cls, T::ClassName))
                return Fail(QStringLiteral("the root is a %1, not a %2").arg(o->cls->name, QLatin1String(T::ClassName)));
            Mark(*o, &root, &root, TypeKey<T>(), TypeKey<T>(), true);
            ReadBody(*o, root);
            CreatedFor(*o).inProgress = false;
        } else {
            if (!BinaryCodec<T>::Read(*this, Nrbf::Value::Ref(o->id), root))
                Fail(QStringLiteral("unreadable root"));
        }
        return !Failed();
    }

    // std::shared_ptr fields: one object per id, no cycles.
    template <class T>
    bool ReadShared(const Nrbf::Value& value, std::shared_ptr<T>& out)
    {
        out.reset();
        if (value.IsNull())
            return true;
        const Nrbf::Object* o = Target(value, Nrbf::Object::Kind::Class, T::ClassName);
        if (!o)
            return false;
        if (const Created& c = CreatedFor(*o); Exists(c)) {
            if (c.owned)
                return Fail(QStringLiteral("a %1 owned elsewhere is also shared").arg(o->cls->name));
            if (c.inProgress)
                return Fail(QStringLiteral("reference cycle through a %1").arg(o->cls->name));
            T* p = c.As<T>();
            if (!p)
                return Fail(QStringLiteral("object %1 read as two different classes").arg(o->id));
            out = std::shared_ptr<T>(shared_[std::size_t(c.shared)], p);
            return true;
        }
        if (!Enter())
            return false;
        const bool known = BinaryDetail::VisitConcrete<T>(ClassTest(*o->cls), [&]<class D>() {
            auto d = std::make_shared<D>();
            T* asT = d.get();
            D* raw = d.get();
            Mark(*o, asT, raw, TypeKey<T>(), TypeKey<D>(), false).shared = qint32(shared_.size());
            shared_.push_back(d);
            out = std::shared_ptr<T>(std::move(d), asT);
            ReadBody(*o, *raw);
            CreatedFor(*o).inProgress = false;
        });
        Leave();
        if (!known)
            return Fail(QStringLiteral("a %1 where a %2 belongs").arg(o->cls->name, QLatin1String(T::ClassName)));
        return !Failed();
    }

    // std::unique_ptr fields: the field owns its object, which nothing else may own or share.
    template <class T>
    bool ReadUnique(const Nrbf::Value& value, std::unique_ptr<T>& out)
    {
        out.reset();
        if (value.IsNull())
            return true;
        const Nrbf::Object* o = Target(value, Nrbf::Object::Kind::Class, T::ClassName);
        if (!o)
            return false;
        if (Exists(CreatedFor(*o)))
            return Fail(QStringLiteral("a %1 with two owners").arg(o->cls->name));
        if (!Enter())
            return false;
        const bool known = BinaryDetail::VisitConcrete<T>(ClassTest(*o->cls), [&]<class D>() {
            auto d = std::make_unique<D>();
            D* raw = d.get();
            Mark(*o, static_cast<T*>(raw), raw, TypeKey<T>(), TypeKey<D>(), true);
            out = std::move(d);
            ReadBody(*o, *raw);
            CreatedFor(*o).inProgress = false;
        });
        Leave();
        if (!known)
            return Fail(QStringLiteral("a %1 where a %2 belongs").arg(o->cls->name, QLatin1String(T::ClassName)));
        return !Failed();
    }

    // Raw pointer fields: non-owning links; the target may still be being read.
    template <class T>
    bool ReadRaw(const Nrbf::Value& value, T*& out)
    {
        out = nullptr;
        if (value.IsNull())
            return true;
        const Nrbf::Object* o = Target(value, Nrbf::Object::Kind::Class, T::ClassName);
        if (!o)
            return false;
        if (const Created& c = CreatedFor(*o); Exists(c)) {
            out = c.template As<T>();
            if (!out)
                return Fail(QStringLiteral("object %1 read as two different classes").arg(o->id));
            return true;
        }
        if constexpr (HasBinaryOwner<T>) {
            using Owner = typename T::BinaryOwner;
            Owner* owner = FindOwner<Owner>();
            if (!owner)
                return Fail(QStringLiteral("a %1 outside the object that owns it").arg(o->cls->name));
            if (!Enter())
                return false;
            const bool known = BinaryDetail::VisitConcrete<T>(ClassTest(*o->cls), [&]<class D>() {
                D* raw = nullptr;
                if constexpr (std::is_constructible_v<D, BinaryReading>) {
                    raw = owner->template New<D>(BinaryReading{});
                } else if constexpr (requires { owner->template New<D>(); }) {
                    raw = owner->template New<D>();
                } else {
                    auto d = std::make_unique<D>();
                    raw = d.get();
                    owner->Adopt(std::move(d));
                }
                T* asT = raw;
                Mark(*o, asT, raw, TypeKey<T>(), TypeKey<D>(), true);
                ReadBody(*o, *raw);
                CreatedFor(*o).inProgress = false;
                out = asT;
            });
            Leave();
            if (!known)
                return Fail(QStringLiteral("a %1 where a %2 belongs").arg(o->cls->name, QLatin1String(T::ClassName)));
            return !Failed();
        } else {
            return Fail(QStringLiteral("a %1 linked before anything owns it").arg(o->cls->name));
        }
    }

    // A record held by value (a field of class type, not a pointer): its object is read into
    // `out`; a null link leaves a default value.
    template <class T>
    bool ReadValue(const Nrbf::Value& value, T& out)
    {
        out = T{};
        if (value.IsNull())
            return true;
        const Nrbf::Object* o = Target(value, Nrbf::Object::Kind::Class, T::ClassName);
        if (!o)
            return false;
        if (!IsClass(*o->cls, T::ClassName))
            return Fail(QStringLiteral("a %1 where a %2 belongs").arg(o->cls->name, QLatin1String(T::ClassName)));
        if (!Spend(qint64(o->values.size())) || !Enter())
            return false;
        ReadBody(*o, out);
        Leave();
        return !Failed();
    }

    // The object `value` links to, which must be of the given kind; null (after a failure) else.
    const Nrbf::Object* Target(const Nrbf::Value& value, Nrbf::Object::Kind kind, const char* expected)
    {
        if (value.IsRef()) [[likely]] {
            const Nrbf::Object* o = doc_.Find(value.ref);
            if (o && o->kind == kind && (kind != Nrbf::Object::Kind::Class || o->cls)) [[likely]]
                return o;
        }
        return WrongTarget(value, kind, expected);
    }
    [[gnu::cold, gnu::noinline]] const Nrbf::Object* WrongTarget(const Nrbf::Value& value, Nrbf::Object::Kind kind,
                                                                 const char* expected)
    {
        if (!value.IsRef()) {
            Fail((value.IsNull() ? QStringLiteral("null where a %1 belongs")
                                 : QStringLiteral("a primitive value where a %1 belongs"))
                     .arg(QLatin1String(expected)));
            return nullptr;
        }
        const Nrbf::Object* o = doc_.Find(value.ref);
        if (!o || o->kind != kind) {
            Fail(QStringLiteral("object %1 is not a %2").arg(value.ref).arg(QLatin1String(expected)));
            return nullptr;
        }
        if (kind == Nrbf::Object::Kind::Class && !o->cls) {
            Fail(QStringLiteral("object %1 has no class").arg(value.ref));
            return nullptr;
        }
        return o;
    }

    // The text of a string object of the document.
    QString Text(const Nrbf::Object& o) const { return doc_.Text(o); }

    // Whether a class of the stream is `name`. Objects of a class share its ClassInfo, so each
    // pair is compared once and remembered.
    bool IsClass(const Nrbf::ClassInfo& cls, const char* name)
    {
        return Remember(cls, name, [&] { return cls.name == QLatin1String(name); });
    }
    // A fact about a class of the stream, computed by `compute` the first time it is asked
    // under `key` and remembered.
    template <class F>
    bool Remember(const Nrbf::ClassInfo& cls, const void* key, F&& compute)
    {
        ClassMatch& slot = classMatches_[SlotOf<kClassMatchSlots>(&cls, key)];
        if (slot.cls != &cls || slot.name != key)
            slot = {&cls, key, compute()};
        return slot.equal;
    }

    // Index of a member of a class of the stream, or -1, remembered per class and name like
    // IsClass; `hint` is the index it likely has.
    int MemberIndex(const Nrbf::ClassInfo& cls, const char* name, int hint = -1)
    {
        MemberMatch& slot = memberMatches_[SlotOf<kMemberMatchSlots>(&cls, name)];
        if (slot.cls != &cls || slot.name != name)
            slot = {&cls, name, cls.IndexOf(QLatin1String(name), hint)};
        return slot.index;
    }
    // A slot of a cache of `Slots` for a pair of addresses.
    template <std::size_t Slots>
    static std::size_t SlotOf(const void* a, const void* b)
    {
        const quint64 h = quint64(quintptr(a)) * 0x9e3779b97f4a7c15ull ^ quint64(quintptr(b)) * 0xc2b2ae3d27d4eb4full;
        return std::size_t(h >> 40) % Slots;
    }
    // IsClass for one class, as VisitConcrete asks it.
    struct ClassIs {
        BinaryReadArchive* archive;
        const Nrbf::ClassInfo* cls;
        bool operator()(const char* name) const { return archive->IsClass(*cls, name); }
    };
    ClassIs ClassTest(const Nrbf::ClassInfo& cls) { return {this, &cls}; }

    // Nesting guard for containers and objects read by value.
    bool Enter()
    {
        if (++depth_ > kMaxDepth)
            return Fail(QStringLiteral("object graph nested too deep"));
        return true;
    }
    void Leave() { --depth_; }

    // Class checks already passed, by class, check and codec.
    bool Verified(const void* cls, const char* check, const void* codec) const
    {
        return verified_.count({cls, check, codec}) > 0;
    }
    void MarkVerified(const void* cls, const char* check, const void* codec) { verified_.insert({cls, check, codec}); }

    // A key of its own for each type: types are compared by address, never by name (which
    // type_info falls back to whenever two types differ).
    template <class T>
    static const void* TypeKey()
    {
        static constexpr char key = 0;
        return &key;
    }

    bool Spend(qint64 elements)
    {
        budget_ -= elements;
        if (budget_ < 0)
            return Fail(QStringLiteral("the graph repeats too much data"));
        return true;
    }

    [[gnu::cold, gnu::noinline]] bool Fail(const QString& what)
    {
        if (error_.isEmpty()) {
            error_ = what;
            if (current_ && member_)
                error_ += QStringLiteral(" (member %1 of %2)").arg(QLatin1String(member_), current_->cls->name);
        }
        return false;
    }
    bool Failed() const { return !error_.isEmpty(); }
    const QString& Error() const { return error_; }

private:
    static constexpr int kMaxDepth = 200;

    // What was built for an object; it exists in this read when its stamp is the archive's.
    struct Created {
        void* requested = nullptr;    // the object as the class first asked for
        void* concrete = nullptr;     // the object as its own class
        const void* requestedType = nullptr; // TypeKey of the class first asked for
        const void* concreteType = nullptr;  // TypeKey of its own class
        quint32 stamp = 0;
        qint32 shared = -1; // shared objects: where shared_ holds them
        bool inProgress = false;
        bool owned = false; // held by an owner or a unique_ptr, never shared

        template <class U>
        U* As() const
        {
            if (requestedType == TypeKey<U>())
                return static_cast<U*>(requested);
            if (concreteType == TypeKey<U>())
                return static_cast<U*>(concrete);
            return nullptr;
        }
    };
    struct Frame {
        const void* type; // TypeKey
        void* instance;
    };

    struct ClassMatch {
        const Nrbf::ClassInfo* cls = nullptr;
        const void* name = nullptr; // the key: a class name, or what Remember was asked
        bool equal = false;
    };
    static constexpr std::size_t kClassMatchSlots = 256;
    struct MemberMatch {
        const Nrbf::ClassInfo* cls = nullptr;
        const char* name = nullptr;
        int index = -1;
    };
    static constexpr std::size_t kMemberMatchSlots = 512;

    // The member index of each field a class's Describe asks for, by the order it asks: a
    // Describe asks the same names in the same order for every object of a class.
    struct FieldSlot {
        const char* name = nullptr;
        int index = -1;
    };
    using FieldSlots = std::vector<FieldSlot>;

    FieldSlots& FieldsOf(const Nrbf::ClassInfo& cls)
    {
        FieldCache& slot = fieldCaches_[(quintptr(&cls) / sizeof(void*)) % kFieldCacheSlots];
        if (slot.cls == &cls)
            return *slot.fields;
        auto& fields = classFields_[&cls];
        if (!fields)
            fields = std::make_unique<FieldSlots>();
        slot = {&cls, fields.get()};
        return *fields;
    }

    // Index of the current object's member `name`, the next field its Describe asks for.
    int FieldIndex(const char* name)
    {
        const std::size_t at = std::size_t(fieldIndex_++);
        FieldSlots& fields = *fields_;
        if (at < fields.size() && fields[at].name == name) [[likely]]
            return fields[at].index;
        return LearnField(name, at);
    }
    [[gnu::noinline]] int LearnField(const char* name, std::size_t at)
    {
        FieldSlots& fields = *fields_;
        const int index = current_->cls->IndexOf(QLatin1String(name), int(at));
        if (at >= fields.size()) {
            fields.reserve(std::max(at + 1, current_->cls->memberNames.size()));
            fields.resize(at + 1);
        }
        fields[at] = {name, index};
        return index;
    }

    // What was built for an object of the document, by its place in it.
    Created& CreatedFor(const Nrbf::Object& o) { return created_[std::size_t(&o - doc_.Objects().data())]; }
    bool Exists(const Created& c) const { return c.stamp == stamp_; }
    // Files what is being built for `o`, in progress.
    Created& Mark(const Nrbf::Object& o, void* requested, void* concrete, const void* requestedType,
                  const void* concreteType, bool owned)
    {
        Created& c = CreatedFor(o);
        c = Created{requested, concrete, requestedType, concreteType, stamp_, -1, true, owned};
        return c;
    }

    // The tables of what was built outlive an archive, one per thread, so reading a graph does
    // not allocate (and clear) large blocks each time; an archive made while another one of the
    // thread reads has its own.
    static constexpr std::size_t kKeptObjects = std::size_t(1) << 16;
    struct Pool {
        std::vector<Created> created;
        std::vector<std::shared_ptr<void>> shared;
        quint32 stamp = 0; // of the last archive that used the pool
        bool busy = false;
    };
    static Pool& ThreadPool()
    {
        static thread_local Pool pool;
        return pool;
    }

    template <class D>
    void ReadBody(const Nrbf::Object& o, D& instance)
    {
        const Nrbf::Object* previousObject = current_;
        const char* previousMember = member_;
        const int previousField = fieldIndex_;
        FieldSlots* previousFields = fields_;
        // Every object but the root is read inside Enter(), so the stack stays within its room.
        if (stackSize_ == std::size(stack_)) [[unlikely]] {
            Fail(QStringLiteral("object graph nested too deep"));
            return;
        }
        stack_[stackSize_++] = {TypeKey<D>(), &instance};
        current_ = &o;
        member_ = nullptr;
        fieldIndex_ = 0;
        fields_ = &FieldsOf(*o.cls);
        instance.Describe(*this);
        if constexpr (requires { { instance.OnBinaryRead() } -> std::convertible_to<Result>; }) {
            if (!Failed())
                if (const Result r = instance.OnBinaryRead(); !r)
                    Fail(r.detail.isEmpty() ? QStringLiteral("a %1 of the wrong shape").arg(o.cls->name) : r.detail);
        }
        current_ = previousObject;
        member_ = previousMember;
        fieldIndex_ = previousField;
        fields_ = previousFields;
        --stackSize_;
    }

    template <class O>
    O* FindOwner() const
    {
        for (std::size_t i = stackSize_; i-- > 0;)
            if (stack_[i].type == TypeKey<O>())
                return static_cast<O*>(stack_[i].instance);
        return nullptr;
    }

    const Nrbf::Document& doc_;
    const Nrbf::Object* current_ = nullptr;
    const char* member_ = nullptr;
    Frame stack_[kMaxDepth + 2]; // the objects being read, outermost first
    std::size_t stackSize_ = 0;
    int fieldIndex_ = 0; // fields of the current object asked so far: the likely next member index
    FieldSlots* fields_ = nullptr; // of the current object's class
    struct FieldCache {
        const Nrbf::ClassInfo* cls = nullptr;
        FieldSlots* fields = nullptr;
    };
    static constexpr std::size_t kFieldCacheSlots = 64;
    FieldCache fieldCaches_[kFieldCacheSlots];
    std::unordered_map<const Nrbf::ClassInfo*, std::unique_ptr<FieldSlots>> classFields_;
    Pool* pool_;
    std::vector<Created> own_;
    std::vector<Created>& created_;
    quint32 stamp_ = 1;
    std::vector<std::shared_ptr<void>> ownShared_;
    std::vector<std::shared_ptr<void>>& shared_; // every shared object built, until the read ends
    ClassMatch classMatches_[kClassMatchSlots];
    MemberMatch memberMatches_[kMemberMatchSlots];
    std::set<std::tuple<const void*, const char*, const void*>> verified_;
    int depth_ = 0;
    qint64 budget_ = 0;
    QString error_;
};

} // namespace VEXO::Serialization
