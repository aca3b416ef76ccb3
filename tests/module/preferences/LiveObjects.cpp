/*
 * Tracks QObjects in one process-wide set by swapping two functions into QtCore's hook table while
 * a LiveObjects exists. The constructor empties the set, saves the hooks it finds and installs its
 * own; each of these updates the set and then passes the object on to the saved hook. The
 * destructor puts the saved hooks back. Objects built before the constructor ran are not in the
 * set, so the instance must come first.
 */
#include "LiveObjects.h"

#include <QMetaObject>
#include <QObject>

#include <cstring>
#include <mutex>
#include <unordered_set>

// QtCore's table of hooks, as GammaRay and other tools use it: slot 3 is
// called from every QObject constructor, slot 4 from every destructor.
extern quintptr qtHookData[];

namespace {

constexpr int AddObjectHook = 3;
constexpr int RemoveObjectHook = 4;
using ObjectHook = void (*)(QObject*);

// Qt may make objects on its own threads too.
std::mutex& ObjectsLock()
{
    static std::mutex lock;
    return lock;
}

std::unordered_set<QObject*>& Objects()
{
    static std::unordered_set<QObject*> objects;
    return objects;
}

quintptr previousAdd = 0;
quintptr previousRemove = 0;

void Added(QObject* object)
{
    {
        // The inner block releases the lock before the earlier hook runs, so that hook may itself
        // create or destroy a QObject without deadlocking on this non-recursive mutex.
        const std::lock_guard<std::mutex> guard(ObjectsLock());
        Objects().insert(object);
    }
    // The hook table keeps function addresses as integers.
    if (previousAdd)
        reinterpret_cast<ObjectHook>(previousAdd)(object); // NOLINT(performance-no-int-to-ptr)
}

void Removed(QObject* object)
{
    {
        const std::lock_guard<std::mutex> guard(ObjectsLock());
        Objects().erase(object);
    }
    if (previousRemove)
        reinterpret_cast<ObjectHook>(previousRemove)(object); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

LiveObjects::LiveObjects()
{
    Objects().clear();
    // Saved before the slots are overwritten; read afterwards, previousAdd would be Added itself
    // and the call chain would never end.
    previousAdd = qtHookData[AddObjectHook];
    previousRemove = qtHookData[RemoveObjectHook];
    qtHookData[AddObjectHook] = reinterpret_cast<quintptr>(&Added);
    qtHookData[RemoveObjectHook] = reinterpret_cast<quintptr>(&Removed);
}

LiveObjects::~LiveObjects()
{
    qtHookData[AddObjectHook] = previousAdd;
    qtHookData[RemoveObjectHook] = previousRemove;
    Objects().clear();
}

std::vector<QObject*> LiveObjects::OfClass(const char* className) const
{
    const std::lock_guard<std::mutex> guard(ObjectsLock());
    std::vector<QObject*> found;
    for (QObject* object : Objects()) {
        // The class is read here and not in Added, because during the QObject constructor
        // metaObject() still answers for plain QObject.
        if (std::strcmp(object->metaObject()->className(), className) == 0)
            found.push_back(object);
    }
    return found;
}

std::size_t LiveObjects::Inheriting(const char* className) const
{
    const std::lock_guard<std::mutex> guard(ObjectsLock());
    std::size_t count = 0;
    for (QObject* object : Objects()) {
        if (object->inherits(className))
            ++count;
    }
    return count;
}
