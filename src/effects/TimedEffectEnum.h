#pragma once
// The timed effects, read from the "TimedEffect" section; TIME_EFFECT slot N holds the effect of
// id N. A few slots hold effects that rules single out: the casting timed effects (2, 4, 5, 12),
// whose cooldown is the unit's casting time, and the self-destruct timer (10).
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/TimedEffect.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class MetaStatsList;

class TimedEffectEnum : public engine::Ref, public Singleton<TimedEffectEnum> {
public:
    static constexpr int NUM_INFINITE = -1;  // a duration that never ends
    static constexpr int NUM_LIMIT = 0;      // a LifeEffect maxLimit that keeps heals within maximum life
    // teType values; kept, no rule reads them.
    static constexpr int TYPE_TIMEDMORPH = 1, TYPE_TIMEDDEAD = 2, TYPE_TIMEDDMG = 3, TYPE_TIMEDSTATSBOOST = 4;
    static constexpr int SLOT_SELF_DESTRUCT = 10;

    static DefinitionTable<TimedEffect, 20> TIME_EFFECT;
    static std::vector<engine::RefPtr<TimedEffect>> ALL;

    static TimedEffect* GetFromId(int id);
    static TimedEffect* CreateTimedDmgEffect(int id, int teType, int duration, int cooldown, int range,
                                             const MetaStatsList* stats, const std::string& effectId,
                                             engine::Vec2 apEffect, int dmgType, int defDmg, int creatureType,
                                             int dontAffectCreature, const std::string& casterEffect,
                                             engine::Vec2 apCaster);
    static TimedEffect* CreateTimedLifeEffect(int id, int teType, int duration, int cooldown, double value,
                                              int maxLimit);
    static TimedEffect* CreateTimedDeadEffect(int id, int teType, int duration, int cooldown);
    static TimedEffect* CreateTimedStatsBoost(int id, int teType, int duration, int cooldown,
                                              const MetaStatsList* stats, int creatureType, int range,
                                              const std::string& fxId, engine::Vec2 apFx);
    static TimedEffect* CreateTimedMorphLarvaEffect(int id, int teType, int duration, int cooldown);

    // Whether id is the id of one of the casting timed effects (slots 5, 2, 4 and 12). An empty slot
    // matches no id.
    static bool IsCastingTimedEffect(int id);
    // Whether id is the id of the self-destruct timer (slot 10); an empty slot matches no id.
    static bool IsSelfDestructTimedEffect(int id);

    ~TimedEffectEnum() override;

private:
    friend class Singleton<TimedEffectEnum>;
    TimedEffectEnum();
};
