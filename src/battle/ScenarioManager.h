#pragma once
// The auras and start effects of the first turn, and every turn's behaviour phase.
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class BattleArmy;

class ScenarioManager : public engine::Ref {
public:
    void Init(BattleArmy* team1, BattleArmy* team2);
    void NewTurn();

    bool firstTurn = false;
    engine::RefPtr<BattleArmy> team1;
    engine::RefPtr<BattleArmy> team2;
};
