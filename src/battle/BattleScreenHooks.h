#pragma once
// What the battle tells the screen that shows it: the clock, the figures' touches, the result, and
// each hit, death and summon as it happens. The battle screen implements it; without a screen (a
// battle run from the command line, a test) a recorder or nothing at all stands in, and the battle
// runs the same.
class EffectEvent;
class KV_Actor;
class KV_MetaUnit;

namespace engine {
class Node;
}

class BattleScreenHooks {
public:
    virtual ~BattleScreenHooks() = default;

    // A turn has completed; the clock shows turnCount seconds.
    virtual void ResetBtlTimer(int turnCount) {}
    // The battle is decided (1 victory, 2 defeat, 3 draw): the per-frame update stops and the
    // result window is shown.
    virtual void ShowResult(int result) {}
    // A figure was touched: the unit's data panel.
    virtual void ShowBattleUnitData(KV_MetaUnit* unit) {}
    // The field panel over which the whole-field spells play; null lets them play on the display
    // layer.
    virtual engine::Node* GetFuckMeLayer() { return nullptr; }

    // A hit took damage life from victim (attacker null for damage without a striker).
    virtual void OnHit(KV_Actor* attacker, KV_Actor* victim, double damage) {}
    virtual void OnDeath(KV_Actor* actor) {}
    virtual void OnSummon(KV_Actor* actor) {}
    // A special effect fired: whose, which, and what it changed on whom.
    virtual void OnEffect(const EffectEvent& event) {}
    // The end-of-turn step of turn turnCount has run (before the time limit acts).
    virtual void OnTurnCompleted(int turnCount) {}
    // A screen a player looks at before the fight starts: the field is held from deployment until
    // StartRound (see BattleGlobal::HoldField).
    virtual bool HoldsFieldUntilStart() const { return false; }
};
