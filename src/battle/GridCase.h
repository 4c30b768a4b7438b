#pragma once
// One cell of the battlefield: its fixed column and row, and the actor standing on it (as the
// actor's main cell or as one of the extra cells of a large figure). The cell does not own the actor.
#include "engine/Ref.h"
#include "model/GridPos.h"

class KV_Actor;

class GridCase : public engine::Ref {
public:
    explicit GridCase(const GridPos& pos) : pos(pos) {}

    const GridPos pos;
    KV_Actor* occupant = nullptr;
};
