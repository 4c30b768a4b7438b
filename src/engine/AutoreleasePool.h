#pragma once
// The per-frame pool: objects handed to it lose that reference when the frame ends, so an object
// created and autoreleased during a frame lives at least until the frame's drain.
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
