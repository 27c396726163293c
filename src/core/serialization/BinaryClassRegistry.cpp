#include "core/serialization/BinaryClassRegistry.h"

#include <QByteArray>
#include <QHash>

#include <mutex>

namespace VEXO::Serialization {

namespace {

struct Registry {
    std::mutex mutex;
    // Entries are never freed, so a pointer handed out stays valid after a replacement.
    QHash<QByteArray, const BinaryClassRegistry::Entry*> entries;
};

Registry& Instance()
{
    static Registry registry;
    return registry;
}

} // namespace

void BinaryClassRegistry::Add(const char* className, Entry entry)
{
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    const Entry*& slot = r.entries[QByteArray(className)];
    if (slot && slot->write == entry.write && slot->read == entry.read)
        return;
    slot = new Entry(entry);
}

void BinaryClassRegistry::Unregister(const char* className)
{
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    r.entries.remove(QByteArray(className));
}

const BinaryClassRegistry::Entry* BinaryClassRegistry::Find(const char* className)
{
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    return r.entries.value(QByteArray(className), nullptr);
}

} // namespace VEXO::Serialization
