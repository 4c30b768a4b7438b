#pragma once
// The pending summons of a battle and its battle-wide list of raise-undead triggers.
#include <vector>

#include "battle/Summon.h"
#include "effects/OnRaiseUndead.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class BattleArmy;

class SummonManager : public engine::Ref {
public:
    void CreateSummon(BattleArmy* army, int delay, int type, bool countingRaise);
    // Once per turn: counts every request present at the start down and places those whose delay
    // has run out; a newcomer that finds no room is dropped, not retried.
    void Update();
    // Fires the raise-undead triggers of team's actors (not for immortal warriors).
    void CastOnUndeadRaise(int type, int team);

    std::vector<engine::RefPtr<Summon>> summons;
    std::vector<engine::RefPtr<OnRaiseUndead>> raiseTriggers;
};
