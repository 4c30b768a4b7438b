/*
 * Passes the object to the shared pool without touching its count.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
