/*
 * Carries out one firing of a damage effect: a caster animation plays, actors are gathered by
 * range and filtered by genre, and those left become the victims of a single hit request. The
 * event naming them goes out at once, whereas the damage waits for the display's next update and
 * runs through the owner's GenerateTimedDmg or GenerateTimedDefDmg. TimedEffect::Cast decides when
 * a firing is due; without an owner it does nothing.
 */
#include "effects/TimedDmg.h"

#include <memory>
#include "battle/BattleGlobal.h"
#include "battle/BattleScreenHooks.h"
#include "battle/KV_Actor.h"
#include "effects/EffectEvent.h"
#include "effects/EffectPlayer.h"
#include "effects/EffectTargets.h"

#include "model/MetaStatsList.h"

TimedDmg::TimedDmg(int id, int teType, int duration, int cooldown, int range, const MetaStatsList* stats,
                   const std::string& effectId, engine::Vec2 apEffect, int dmgType, int defDmg,
                   int creatureType, int dontAffectCreature, const std::string& casterEffect,
                   engine::Vec2 apCaster)
    : TimedEffect(id, teType, duration, cooldown),
      stats(OwnStats(stats)),
      dontAffectCreature(dontAffectCreature),
      creatureType(creatureType),
      effectId(effectId),
      apEffect(apEffect),
      dmgType(dmgType),
      defDmg(defDmg),
      casterEffect(casterEffect),
      apCaster(apCaster),
      range(range) {
    name = "TimedDmg";
}

// The running countdown goes in as the new cooldown, so a copy taken at CD 5 with 2 turns left has
// 2 for both. The method is not virtual: called through a TimedEffect pointer, the base version
// builds a plain effect that hits nobody.
engine::RefPtr<TimedDmg> TimedDmg::copy() const {
    return engine::adopt(new TimedDmg(id, teType, duration, countdown, range, stats.get(), effectId, apEffect,
                                      dmgType, defDmg, creatureType, dontAffectCreature, casterEffect,
                                      apCaster));
}

void TimedDmg::CastEffect() {
    if (!owner) return;
    engine::RefPtr<KV_Actor> keep(owner);
    BattleGlobal& global = BattleGlobal::instance();
    if (range == RANGE_EVERYONE) {
        engine::Node* panel = global.battleLayer ? global.battleLayer->GetFuckMeLayer() : nullptr;
        EffectPlayer::Play(casterEffect, panel ? panel : EffectPlayer::LayerOf(owner), {0, 0}, apCaster,
                           global.effectScale, EffectPlayer::Z_TOP, 0.5f);
    } else {
        EffectPlayer::Play(casterEffect, EffectPlayer::LayerOf(owner), owner->getPosition(), apCaster,
                           global.effectScale, EffectPlayer::Z_TOP, 0.5f);
    }

    // The self and squad ranges exist in the file format but reach nobody: only their caster
    // animation shows.
    EffectTargets::List candidates;
    if (range == RANGE_ARMY || range == RANGE_EVERYONE)
        EffectTargets::AppendArmy(EffectTargets::OwnArmy(owner), candidates);
    if (range == RANGE_EVERYONE) EffectTargets::AppendArmy(EffectTargets::OtherArmy(owner), candidates);

    auto request = std::make_shared<EffectHitRequest>();
    request->animation = effectId;
    request->anchor = apEffect;
    request->stats = OwnStats(stats.get());
    request->amount = defDmg;
    EffectEvent event(owner, *this, id);
    for (const auto& a : candidates) {
        if (!EffectTargets::PassesGenre(a.get(), creatureType)) continue;
        const int genre = a->CreatureGenre();
        // Genre 0 is exempt from the exclusion, so a dontAffectCreature of 0 bars nobody; with 3,
        // actors of genre 3 drop out here.
        if (genre != 0 && genre == dontAffectCreature) continue;
        request->victims.push_back(a);
        // Only a direct loss has its amount fixed at this point; a special hit is reported with 0.
        event.Touch(a.get(), dmgType == DMGTYPE_DEF ? "defDmg" : "hit", dmgType == DMGTYPE_DEF ? defDmg : 0);
    }
    event.Send();
    // Any other dmgType ends here: its animation and event have gone out, but no damage follows.
    if (request->victims.empty() || (dmgType != DMGTYPE_SPECIAL && dmgType != DMGTYPE_DEF)) return;

    // The hits land on the next update of the display; the request carries its own copy of the
    // values, since this effect may have expired by then.
    const int type = dmgType;
    // A local, like type: naming owner or dmgType inside the lambda would capture the effect
    // itself.
    KV_Actor* shooter = owner;
    EffectPlayer::NextUpdate(owner, [shooter, request, type] {
        if (type == DMGTYPE_SPECIAL)
            shooter->GenerateTimedDmg(nullptr, request.get());
        else
            shooter->GenerateTimedDefDmg(nullptr, request.get());
    });
}
