#pragma once

#include "core/serialization/NrbfDocument.h"

#include <memory>

namespace VEXO::Editor::Graph {
class PageGraph;
}

namespace VEXO::Serialization {

class BinaryWriteArchive;
class BinaryReadArchive;

// Names a class that records hold through std::shared_ptr but that core cannot see; the library
// that defines it registers its mapping with BinaryClassRegistry.
template <class T>
struct BinaryExternal;

template <>
struct BinaryExternal<Editor::Graph::PageGraph> {
    static constexpr const char* ClassName = "VEXO.Editor.Graph.PageGraph";
};

// Mappings of external classes, by class name. A registered class T is an ordinary record class
// (ClassName, Describe) whose file where it is complete calls, once before any page is read or
// written:
//     BinaryClassRegistry::Register<T>();   (include "core/serialization/BinaryCodec.h")
// Until then a field holding it can only be null: writing or reading one that is not fails.
// Thread-safe.
class BinaryClassRegistry {
public:
    struct Entry {
        Nrbf::Value (*write)(BinaryWriteArchive&, const void* object) = nullptr;
        bool (*read)(BinaryReadArchive&, const Nrbf::Value&, std::shared_ptr<void>& out) = nullptr;
    };

    // Defined in BinaryCodec.h. Registering again replaces the entry; returns true so that it can
    // initialise a static.
    template <class T>
    static bool Register();
    static void Unregister(const char* className);

    // False when the class is not registered.
    static bool Find(const char* className, Entry& entry);

private:
    static void Add(const char* className, Entry entry);
};

} // namespace VEXO::Serialization
