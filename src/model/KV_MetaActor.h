#pragma once
// What the battle builds one fighting figure from: a copy of the placed unit, its side and squad,
// its range and reload time, and the offsets of the cells its footprint covers besides its anchor.
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/GridPos.h"
#include "model/KV_MetaUnit.h"

class KV_MetaActor : public engine::Ref {
public:
    KV_MetaActor();
    ~KV_MetaActor() override;

    void Copy(const KV_MetaActor& other);
    // Every offset (x, y) with 0 <= x < width and 0 <= y < height except (0, 0), row by row. A
    // footprint is never larger than the battlefield (46 x 6), whatever the definitions say.
    void SetCoveredCells(int width, int height);

    std::vector<GridPos> coveredCells;
    engine::RefPtr<KV_MetaUnit> unit;  // never null
    int reloadTime;
    int side;
    int squad;
    int range;
};
