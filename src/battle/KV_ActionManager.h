#pragma once
// The movement, attack and damage phases of a turn, team 1 first, then team 2.
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class BattleArmy;

class KV_ActionManager : public engine::Ref {
public:
    void Init(BattleArmy* team1, BattleArmy* team2);
    // Both first march steps, both second steps, then both range scans.
    void NewTurn();
    void DamageResolution();
    void ResetAll();

    engine::RefPtr<BattleArmy> team1;
    engine::RefPtr<BattleArmy> team2;
};
