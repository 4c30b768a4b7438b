#pragma once
// A request to place a newcomer on the field: the side's army, the kind of creature, the turns
// left before it comes, and whether it counts for the raise-undead triggers.
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class BattleArmy;
class KV_MetaUnit;

class Summon : public engine::Ref {
public:
    static constexpr int TYPE_UNDEAD = 0, TYPE_IMMORTAL_WARRIOR = 1, TYPE_DEMON = 2;
    // The unit identifiers of the three kinds.
    static constexpr int ID_UNDEAD = -4, ID_IMMORTAL_WARRIOR = -5, ID_DEMON = -6;
    // The animation set every summoned unit gets.
    static constexpr int ANIM_SET = 26;

    Summon(BattleArmy* army, int delay, int type, bool countingRaise);

    // A new unit of the kind, or null for a kind that does not exist.
    static engine::RefPtr<KV_MetaUnit> CreateUnit(int type);

    bool countingRaise;
    engine::RefPtr<BattleArmy> army;
    int type;
    int delay;
};
