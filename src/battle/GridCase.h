#pragma once
// One cell of the battlefield: its fixed column and row, and the actor standing on it (as the
// actor's main cell or as one of the extra cells of a large figure). The cell does not own the actor.
#include <cstddef>

#include "engine/Ref.h"
#include "engine/SmallObjectPool.h"
#include "model/GridPos.h"

class KV_Actor;

class GridCase : public engine::Ref {
public:
    explicit GridCase(const GridPos& pos) : pos(pos) {}
    // Every battle lays out its field afresh, some three hundred cells: from the small-object pool.
    static void* operator new(std::size_t size) { return engine::SmallObjectPool::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) {
        engine::SmallObjectPool::deallocateObject(p, size);
    }

    const GridPos pos;
    KV_Actor* occupant = nullptr;
};
