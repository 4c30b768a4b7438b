#pragma once
// An aura: cast once at the first turn, it adds stats, life, range and reload changes to every actor
// of its target set, and is taken back when its bearer's death animation ends.
#include <vector>

#include "definitions/SpecialEffect.h"
#include "engine/RefPtr.h"

class KV_Actor;
class BattleArmy;
class BattleSquad;
class MetaStatsList;

class Aura : public SpecialEffect {
public:
    // Target sets.
    static constexpr int RANGE_SQUAD = 0, RANGE_ARMY = 1, RANGE_ALL = 2, RANGE_ENNEMYARMY = 3, RANGE_SELF = 4,
                         RANGE_ALL_ELEMENTAL = 5;

    Aura(int id, int range, const MetaStatsList* stats, int lifeBonus, int rangeBonus, int casterReloadBonus,
         int rangedReloadBonus, int genreFilter);

    // A fresh per-actor aura from this definition, armed and without owner.
    engine::RefPtr<Aura> copy() const;

    // The bearer's army and squad are recorded each time the aura acts.
    void SetOwner(KV_Actor* actor);
    virtual void Cast();
    void RemoveAura();
    // The aura's actors now, by its range and genre filter.
    void Targets(std::vector<engine::RefPtr<KV_Actor>>& out);

    KV_Actor* owner = nullptr;
    BattleArmy* ownerArmy = nullptr;
    BattleSquad* ownerSquad = nullptr;
    engine::RefPtr<MetaStatsList> stats;  // added to every target's bonus stats
    int id;
    bool removalArmed = true;
    bool castArmed = true;
    int range;
    int reserved = 0;
    int genreFilter;        // the creature genre the aura applies to; 0 for all
    int casterReloadBonus;  // for targets whose weapon casts
    int rangedReloadBonus;  // for other targets that shoot
    int rangeBonus;
    int lifeBonus;

private:
    // One target gains the aura (sign 1) or gives it back (sign -1).
    void step(KV_Actor* target, int sign, class EffectEvent& event);
};
