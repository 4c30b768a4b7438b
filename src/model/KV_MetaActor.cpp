/*
 * Holds the data of one fighting figure and copies it. Copy writes into the actor's own unit
 * object instead of taking over the pointer, so the two actors do not come to share one unit.
 */
#include "model/KV_MetaActor.h"

#include <algorithm>

namespace {
constexpr int kFieldColumns = 46, kFieldRows = 6;
}

KV_MetaActor::KV_MetaActor()
    : unit(engine::adopt(new KV_MetaUnit(KV_MetaUnit::ID_EMPTY))),
      reloadTime(0),
      side(0),
      squad(0),
      range(0) {}

KV_MetaActor::~KV_MetaActor() = default;

void KV_MetaActor::Copy(const KV_MetaActor& other) {
    coveredCells = other.coveredCells;
    unit->Copy(*other.unit);
    reloadTime = other.reloadTime;
    side = other.side;
    squad = other.squad;
    range = other.range;
}

void KV_MetaActor::SetCoveredCells(int width, int height) {
    coveredCells.clear();
    width = std::min(width, kFieldColumns);
    height = std::min(height, kFieldRows);
    // 2 x 2 gives (1, 0), (0, 1), (1, 1); 1 x 1, or a size of 0 or less, gives an empty list.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x != 0 || y != 0) coveredCells.emplace_back(x, y);
}
