#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.
#include <cassert>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refs_; }
    // Inline: every owning handle that goes releases, and most releases only count down.
    void release() {
        assert(refs_ > 0);
        if (--refs_ == 0) delete this;
    }
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    unsigned refs_ = 1;
};

}  // namespace engine
