/*
 * Loads the timed effect definitions and answers look-ups on them. The constructor turns each
 * record of a known type into a concrete effect through a Create method, which appends it to ALL,
 * and then stores the same object in TIME_EFFECT under its id. GetFromId searches ALL, while the
 * rules on special slots read TIME_EFFECT, so an effect made by a Create method alone is known to
 * the first but not to the second. Both containers are static, but the singleton fills and empties
 * them.
 */
#include "effects/TimedEffectEnum.h"

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "effects/LifeEffect.h"
#include "effects/TimedDead.h"
#include "effects/TimedDmg.h"
#include "effects/TimedMorphLarva.h"
#include "effects/TimedStatsBoost.h"
#include "model/MetaStatsList.h"

DefinitionTable<TimedEffect, 20> TimedEffectEnum::TIME_EFFECT;
std::vector<engine::RefPtr<TimedEffect>> TimedEffectEnum::ALL;

namespace {
// Effects are stored under their own id, so a filled slot 4 matches 4 and no other number.
bool slotHoldsId(int slot, int id) {
    const TimedEffect* e = TimedEffectEnum::TIME_EFFECT[slot];
    return e && e->id == id;
}
}  // namespace

TimedEffectEnum::TimedEffectEnum() {
    // The fallback of GetFromId goes in before the records are read: a plain, endless effect with
    // id -1 whose firing does nothing. It is not in ALL, so the search there passes it by.
    TIME_EFFECT.store(0, engine::adopt(new TimedEffect(-1, -1, -1, -1)).get());
    forEachRecord("TimedEffect", "TimedEffect", [](const engine::PlistValue& r) {
        const int id = _ToInt(r.textOf("id"));
        const std::string& type = r.textOf("type");
        const int teType = _ToInt(r.textOf("teType"));
        const int duration = _ToInt(r.textOf("Duration"));
        const int cooldown = _ToInt(r.textOf("CD"));
        TimedEffect* e = nullptr;
        if (type == "DmgEffect") {
            // This list dies at the end of the branch, so the effect must not keep the pointer;
            // its constructor goes through OwnStats instead.
            const MetaStatsList stats(MetaStatsList::ValuesFromRecord(r));
            e = CreateTimedDmgEffect(id, teType, duration, cooldown, _ToInt(r.textOf("range")), &stats,
                                     r.textOf("effectId"), _ToPoint(r.textOf("apEffect")),
                                     _ToInt(r.textOf("dmgType")), _ToInt(r.textOf("defDmg")),
                                     _ToInt(r.textOf("creatureType")), _ToInt(r.textOf("dontAffectCreature")),
                                     r.textOf("casterEffect"), _ToPoint(r.textOf("apCaster")));
        } else if (type == "LifeEffect") {
            e = CreateTimedLifeEffect(id, teType, duration, cooldown, _ToInt(r.textOf("value")),
                                      _ToInt(r.textOf("maxLimit")));
        } else if (type == "DeadEffect") {
            e = CreateTimedDeadEffect(id, teType, duration, cooldown);
        } else if (type == "StatsBoost") {
            const MetaStatsList stats(MetaStatsList::ValuesFromRecord(r));
            // Here creatureType comes before range, while the damage effect takes range ahead of
            // its stats. Both are ints, so a swap would compile unnoticed.
            e = CreateTimedStatsBoost(id, teType, duration, cooldown, &stats,
                                      _ToInt(r.textOf("creatureType")), _ToInt(r.textOf("range")),
                                      r.textOf("fxId"), _ToPoint(r.textOf("apFx")));
        } else if (type == "LarvaEffect") {
            e = CreateTimedMorphLarvaEffect(id, teType, duration, cooldown);
        }
        // An unknown type leaves e null, and the record is skipped.
        if (e) TIME_EFFECT.store(e->id, e);
    });
}

// Without the clearing, a second instance would append its records behind the old ones, and
// GetFromId would go on returning the old matches.
TimedEffectEnum::~TimedEffectEnum() {
    TIME_EFFECT.clear();
    ALL.clear();
}

// The search runs in order of creation, so of two effects with the same id the earlier one wins.
// An id that is not found gives slot 0.
TimedEffect* TimedEffectEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    for (const auto& e : ALL)
        if (e->id == id) return e.get();
    return TIME_EFFECT[0];
}

TimedEffect* TimedEffectEnum::CreateTimedDmgEffect(int id, int teType, int duration, int cooldown, int range,
                                                   const MetaStatsList* stats, const std::string& effectId,
                                                   engine::Vec2 apEffect, int dmgType, int defDmg,
                                                   int creatureType, int dontAffectCreature,
                                                   const std::string& casterEffect, engine::Vec2 apCaster) {
    // ALL holds the reference and the caller only borrows the pointer. Growth of the vector moves
    // the RefPtrs, not the effects, so earlier pointers stay valid until ALL is cleared.
    ALL.push_back(
        engine::adopt(new TimedDmg(id, teType, duration, cooldown, range, stats, effectId, apEffect, dmgType,
                                   defDmg, creatureType, dontAffectCreature, casterEffect, apCaster)));
    return ALL.back().get();
}

TimedEffect* TimedEffectEnum::CreateTimedLifeEffect(int id, int teType, int duration, int cooldown,
                                                    double value, int maxLimit) {
    ALL.push_back(engine::adopt(new LifeEffect(id, teType, duration, cooldown, value, maxLimit)));
    return ALL.back().get();
}

TimedEffect* TimedEffectEnum::CreateTimedDeadEffect(int id, int teType, int duration, int cooldown) {
    ALL.push_back(engine::adopt(new TimedDead(id, teType, duration, cooldown)));
    return ALL.back().get();
}

TimedEffect* TimedEffectEnum::CreateTimedStatsBoost(int id, int teType, int duration, int cooldown,
                                                    const MetaStatsList* stats, int creatureType, int range,
                                                    const std::string& fxId, engine::Vec2 apFx) {
    ALL.push_back(engine::adopt(
        new TimedStatsBoost(id, teType, duration, cooldown, stats, creatureType, range, fxId, apFx)));
    return ALL.back().get();
}

TimedEffect* TimedEffectEnum::CreateTimedMorphLarvaEffect(int id, int teType, int duration, int cooldown) {
    ALL.push_back(engine::adopt(new TimedMorphLarva(id, teType, duration, cooldown)));
    return ALL.back().get();
}

bool TimedEffectEnum::IsCastingTimedEffect(int id) {
    return slotHoldsId(5, id) || slotHoldsId(2, id) || slotHoldsId(4, id) || slotHoldsId(12, id);
}

bool TimedEffectEnum::IsSelfDestructTimedEffect(int id) {
    return slotHoldsId(SLOT_SELF_DESTRUCT, id);
}
