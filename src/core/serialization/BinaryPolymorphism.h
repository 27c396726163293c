#pragma once

#include <QLatin1String>
#include <QString>

#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace VEXO::Serialization {

class BinaryWriteArchive;
class BinaryReadArchive;

// A record class: `static constexpr const char* ClassName` (namespace and class, nested classes
// joined by '+') and a template `Describe(archive)` listing its stored fields.
template <class T>
concept BinaryRecordClass = std::is_class_v<T> && requires { T::ClassName; };

// A polymorphic record class lists the concrete classes that may stand where it is expected:
//     using BinaryDerived = std::tuple<SplitNode, CaseNode>;
// Subclasses inherit the alias; only the entries derived from the expected class count. Each
// subclass declares its own `ClassName`.
template <class T>
concept HasBinaryDerived = requires { typename T::BinaryDerived; };

// A class reached through raw (non-owning) pointers names the container that owns its objects:
//     using BinaryOwner = Graph::PageGraph;
// The owner offers `Adopt(std::unique_ptr<X>)` for each such class X (see BinaryReadArchive).
template <class T>
concept HasBinaryOwner = requires { typename T::BinaryOwner; };

// Passed to a constructor that builds an object only for the reader to fill, so fields the
// stream always supplies (ids above all) are not made up first: `explicit X(BinaryReading)`.
struct BinaryReading {
    explicit BinaryReading() = default;
};

// The most-derived class of an object being written.
struct BinaryWriteTarget {
    const void* object = nullptr; // address of the object as its most-derived class
    std::type_index type = typeid(void);
    const char* className = nullptr;
    void (*describe)(BinaryWriteArchive&, const void*) = nullptr;
};

namespace BinaryDetail {

template <class D>
void DescribeForWrite(BinaryWriteArchive& archive, const void* object)
{
    // Describe is shared by reading and writing, so it is not const; writing never changes it.
    const_cast<D*>(static_cast<const D*>(object))->Describe(archive);
}

template <class D>
BinaryWriteTarget TargetOf(const D* object)
{
    return {static_cast<const void*>(object), typeid(D), D::ClassName, &DescribeForWrite<D>};
}

constexpr bool SameText(const char* a, const char* b)
{
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

template <class T, class D>
constexpr bool IsConcreteSubclass = std::is_base_of_v<T, D> && !std::is_same_v<T, D> && !std::is_abstract_v<D>;

template <class T, class D>
void TryDerived(const T* object, BinaryWriteTarget& target)
{
    if constexpr (IsConcreteSubclass<T, D>) {
        static_assert(!SameText(D::ClassName, T::ClassName), "a binary subclass needs its own ClassName");
        if (!target.describe && typeid(*object) == typeid(D))
            target = TargetOf<D>(dynamic_cast<const D*>(object));
    }
}

template <class T, class... D>
void ResolveDerived(const T* object, BinaryWriteTarget& target, std::tuple<D...>*)
{
    (TryDerived<T, D>(object, target), ...);
}

// The class to write for an object seen through a T pointer; `describe` is null when its
// dynamic class is not listed.
template <class T>
BinaryWriteTarget ResolveForWrite(const T* object)
{
    if constexpr (std::is_polymorphic_v<T>) {
        if constexpr (!std::is_abstract_v<T>)
            if (typeid(*object) == typeid(T))
                return TargetOf<T>(object);
        BinaryWriteTarget target;
        if constexpr (HasBinaryDerived<T>)
            ResolveDerived<T>(object, target, static_cast<typename T::BinaryDerived*>(nullptr));
        return target;
    } else {
        return TargetOf<T>(object);
    }
}

template <class T, class D, class F>
void TryVisitDynamic(const T* object, F& visit, bool& done)
{
    if constexpr (IsConcreteSubclass<T, D>) {
        if (!done && typeid(*object) == typeid(D)) {
            done = true;
            visit(dynamic_cast<const D*>(object));
        }
    }
}

template <class T, class F, class... D>
void VisitDynamicDerived(const T* object, F& visit, bool& done, std::tuple<D...>*)
{
    (TryVisitDynamic<T, D>(object, visit, done), ...);
}

// Calls `visit(const D*)` with the object as its most-derived listed class; false when its
// class is not listed.
template <class T, class F>
bool VisitDynamic(const T* object, F&& visit)
{
    if constexpr (std::is_polymorphic_v<T>) {
        bool done = false;
        if constexpr (!std::is_abstract_v<T>)
            if (typeid(*object) == typeid(T)) {
                visit(object);
                return true;
            }
        if constexpr (HasBinaryDerived<T>)
            VisitDynamicDerived<T>(object, visit, done, static_cast<typename T::BinaryDerived*>(nullptr));
        return done;
    } else {
        visit(object);
        return true;
    }
}

template <class T, class D, class Is, class F>
bool TryVisit(Is& is, F& visit)
{
    if constexpr (IsConcreteSubclass<T, D>) {
        if (is(D::ClassName)) {
            visit.template operator()<D>();
            return true;
        }
    }
    return false;
}

template <class T, class Is, class F, class... D>
bool VisitDerived(Is& is, F& visit, std::tuple<D...>*)
{
    return (TryVisit<T, D>(is, visit) || ...);
}

// Calls `visit.template operator()<D>()` for the concrete class D that may stand for a T (T
// itself or one of its listed subclasses) and for which `is(D::ClassName)` holds; false when
// there is none.
template <class T, class Is, class F>
bool VisitConcrete(Is&& is, F&& visit)
{
    if constexpr (!std::is_abstract_v<T>) {
        if (is(T::ClassName)) {
            visit.template operator()<T>();
            return true;
        }
    }
    if constexpr (HasBinaryDerived<T>)
        return VisitDerived<T>(is, visit, static_cast<typename T::BinaryDerived*>(nullptr));
    return false;
}

} // namespace BinaryDetail

} // namespace VEXO::Serialization
