/*
 * Casts both armies' auras on the first turn after Init, then updates both armies' visuals on
 * every turn.
 */
#include "battle/ScenarioManager.h"

#include "battle/BattleArmy.h"

void ScenarioManager::Init(BattleArmy* t1, BattleArmy* t2) {
    firstTurn = true;
    team1 = t1;
    team2 = t2;
}

void ScenarioManager::NewTurn() {
    if (firstTurn) {
        firstTurn = false;
        team1->CastAura();
        team2->CastAura();
    }
    team1->UpdateVisual();
    team2->UpdateVisual();
}
