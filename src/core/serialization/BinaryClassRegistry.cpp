/*
 * Maps class names to registry entries in one process-wide table, with each operation holding its
 * mutex.
 */
#include "core/serialization/BinaryClassRegistry.h"

#include <QByteArray>
#include <QHash>

#include <mutex>

namespace VEXO::Serialization {

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QByteArray, BinaryClassRegistry::Entry> entries;
};

Registry& Instance()
{
    // Created on first use, so even static initialisers elsewhere can register classes.
    static Registry registry;
    return registry;
}

} // namespace

void BinaryClassRegistry::Add(const char* className, Entry entry)
{
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    // An existing entry of the same name is replaced.
    r.entries.insert(QByteArray(className), entry);
}

void BinaryClassRegistry::Unregister(const char* className)
{
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    r.entries.remove(QByteArray(className));
}

bool BinaryClassRegistry::Find(const char* className, Entry& entry)
{
    Registry& r = Instance();
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.constFind(QByteArray(className));
    if (it == r.entries.cend())
        return false;
    // Copied under the lock, so the caller's copy outlasts a later Unregister; on a miss, entry
    // stays untouched.
    entry = *it;
    return true;
}

} // namespace VEXO::Serialization
