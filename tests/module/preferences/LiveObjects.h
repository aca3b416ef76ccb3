#pragma once

#include <cstddef>
#include <vector>

class QObject;

// Every QObject alive in the process, through the object hooks QtCore offers
// to debugging tools. The module creates its handler without a parent, so
// nothing else can find it. One instance at a time.
class LiveObjects
{
public:
    LiveObjects();
    ~LiveObjects();
    LiveObjects(const LiveObjects&) = delete;
    LiveObjects& operator=(const LiveObjects&) = delete;

    // Objects whose most derived meta-object has this class name.
    std::vector<QObject*> OfClass(const char* className) const;
    // Objects that are, or derive from, the class.
    std::size_t Inheriting(const char* className) const;
};
