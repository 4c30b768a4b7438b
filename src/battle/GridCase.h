#pragma once
// One cell of the battlefield: its fixed column and row, and the actor standing on it (as the
// actor's main cell or as one of the extra cells of a large figure). The cell does not own the actor.
#include "engine/Ref.h"

class KV_Actor;

// Column and row of a cell, or a column offset and row inside a squad block.
struct CasePos {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const CasePos&) const = default;
};

class GridCase : public engine::Ref {
public:
    explicit GridCase(CasePos pos) : pos(pos) {}

    const CasePos pos;
    KV_Actor* occupant = nullptr;
};
