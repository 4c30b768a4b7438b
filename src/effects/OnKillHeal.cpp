/*
 * Gives life to a set of actors after a kill. Cast first lists the targets that targetSet selects,
 * then plays the animation on each, applies the change that healType selects and sends one event
 * for them all.
 */
#include "effects/OnKillHeal.h"

#include "battle/BattleGlobal.h"
#include "battle/KV_Actor.h"
#include "effects/EffectChanges.h"
#include "effects/EffectEvent.h"
#include "effects/EffectPlayer.h"
#include "effects/EffectTargets.h"

OnKillHeal::OnKillHeal(int id, int value, int healType, int targetSet)
    : OnKillEffect(id), healType(healType), targetSet(targetSet), value(value) {
    name = "OnKillHeal";
}

engine::RefPtr<OnKillHeal> OnKillHeal::copy() const {
    return engine::adopt(new OnKillHeal(id, value, healType, targetSet));
}

void OnKillHeal::Cast() {
    if (!owner) return;
    engine::RefPtr<KV_Actor> keep(owner);
    EffectTargets::List targets;
    switch (targetSet) {
        case TARGET_SELF:
            targets.emplace_back(owner);
            break;
        case TARGET_SQUAD:
            EffectTargets::AppendSquad(owner, targets);
            break;
        case TARGET_ARMY:
            EffectTargets::AppendArmy(EffectTargets::OwnArmy(owner), targets);
            break;
        case TARGET_EVERYONE:
            EffectTargets::AppendArmy(EffectTargets::OwnArmy(owner), targets);
            EffectTargets::AppendArmy(EffectTargets::OtherArmy(owner), targets);
            break;
        default:
            // An unknown target set leaves the list empty, so the event goes out without a change.
            break;
    }
    EffectEvent event(owner, *this, id);
    const BattleGlobal& global = BattleGlobal::instance();
    engine::Node* layer = EffectPlayer::LayerOf(owner);
    for (const auto& t : targets) {
        EffectPlayer::Play("ID_FX_ANGELIC_BUFF", layer, t->getPosition(), {0.5f, 0}, global.effectScale,
                           EffectPlayer::Z_TOP, 0.5f);
        if (healType == REGEN) {
            const double before = t->life;
            t->life += value;
            // Life 95 plus value 10 with maximum 100 ends at 100, and the event records 5. An
            // actor already at its maximum records nothing.
            if (t->life >= t->maxLife) t->life = t->maxLife;
            if (t->life != before) event.Touch(t.get(), "life", t->life - before);
        } else if (healType == DEF) {
            // The maximum is raised first, so that the added life has room under it.
            EffectChanges::AddMaxLife(t.get(), value, event);
            EffectChanges::AddLife(t.get(), value, event);
        }
    }
    event.Send();
}
