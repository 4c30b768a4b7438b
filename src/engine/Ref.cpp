#include "engine/Ref.h"

#include <cassert>

#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace engine
