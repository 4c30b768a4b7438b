/*
 * Collects references to give up later and releases them in one batch per drain.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    if (objects_.empty()) return;
    // Swapping first lets a release() append to objects_ without invalidating this loop.
    draining_.swap(objects_);
    for (Ref* r : draining_) r->release();
    draining_.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
