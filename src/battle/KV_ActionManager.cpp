/*
 * Runs each phase for team 1 before team 2, so team 1 claims a contested cell first; Init must
 * come first, because the armies are used unchecked.
 */
#include "battle/KV_ActionManager.h"

#include "battle/BattleArmy.h"

void KV_ActionManager::Init(BattleArmy* t1, BattleArmy* t2) {
    team1 = t1;
    team2 = t2;
}

void KV_ActionManager::NewTurn() {
    team1->Move();
    team2->Move();
    team1->Move2();
    team2->Move2();
    team1->Attack();
    team2->Attack();
}

void KV_ActionManager::DamageResolution() {
    team1->DamageResolution();
    team2->DamageResolution();
}

void KV_ActionManager::ResetAll() {
    team1->ResetAll();
    team2->ResetAll();
}
