#pragma once

#include <optional>
#include <vector>

namespace VEXO::Serialization {

// How one field of a record maps to the two file forms. Records list their fields, in
// declaration order, in a template member `Describe(archive)` calling
// `archive.Field(name, member, options)`; the XML and binary codecs both walk it.
struct FieldOptions {
    const char* xmlName = nullptr;  // element name when it differs from the field name
    const char* itemName = nullptr; // element name of each list item
    bool xmlSkip = false;           // written by the binary form only
    bool binaryOptional = false;    // may be missing from a binary file (older files)
};

// A growable list of the collection library ("List`1" in binary files). Missing (nullopt)
// and empty are different states: a missing list is left out of XML, an empty one is an
// empty wrapper element.
template <class T>
using List = std::optional<std::vector<T>>;

// A fixed array (written as an array record, not a list object, in binary files).
template <class T>
struct ArrayOf : std::vector<T> {
    using std::vector<T>::vector;
};
template <class T>
using Array = std::optional<ArrayOf<T>>;

// Traits of an enumeration stored by member name (XML) and as a boxed enum (binary). Members
// are numbered 0..n-1, so Names[i] names the member of value i. Specialise with
// `static constexpr const char* ClassName` and `static constexpr const char* Names[]`.
template <class E>
struct EnumTraits;

} // namespace VEXO::Serialization
