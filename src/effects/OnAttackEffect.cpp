/*
 * Counts the bearer's attacks and, when waitTime is reached, prepares an extra strike around its
 * first target. Cast does the counting and UseEffect collects the victims, sends the event and
 * queues the strike for the next update. The victims are therefore those standing in the area now,
 * not those found there when the strike is made.
 */
#include "effects/OnAttackEffect.h"

#include <algorithm>
#include <memory>

#include "battle/BattleGlobal.h"
#include "battle/Grid.h"
#include "battle/GridCase.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "effects/EffectEvent.h"
#include "effects/EffectPlayer.h"
#include "model/MetaStatsList.h"

namespace {
constexpr float kStrikeSeconds = 0.69444f;
}

OnAttackEffect::OnAttackEffect(int id, int waitTime, const std::string& effectId, engine::Vec2 ap,
                               ModelAttack* attack, const MetaStatsList* stats, const std::string& sfxId)
    : id(id),
      sfxId(sfxId),
      effectId(effectId),
      ap(ap),
      waitTime(waitTime),
      stats(OwnStats(stats)),
      attack(attack) {
    name = "OnAttackEffect";
}

// attackCount and owner are not passed on, so each copy counts from zero for its own bearer.
engine::RefPtr<OnAttackEffect> OnAttackEffect::copy() const {
    return engine::adopt(new OnAttackEffect(id, waitTime, effectId, ap, attack.get(), stats.get(), sfxId));
}

void OnAttackEffect::SetOwner(KV_Actor* actor) {
    owner = actor;
}

// With waitTime 3, the first two calls only count and the third strikes and resets. A waitTime of
// 1 or less strikes on every call.
void OnAttackEffect::Cast() {
    attackCount += 1;
    if (attackCount < waitTime) return;
    attackCount = 0;
    UseEffect();
}

void OnAttackEffect::UseEffect() {
    if (!owner) return;
    engine::RefPtr<KV_Actor> keep(owner);
    // Without a target (an unlimited reach that found nobody) the strike has nowhere to land; the
    // attack was still counted.
    KV_Actor* first = owner->targets.empty() ? nullptr : owner->targets.front().get();
    const RoundManager* r = BattleGlobal::instance().roundManager.get();
    const Grid* grid = r ? r->grid.get() : nullptr;
    if (!first || !first->cell || !grid) return;

    // Shared ownership lets the request outlive this method, because the queued call reads it
    // later.
    auto request = std::make_shared<EffectHitRequest>();
    request->animation = effectId;
    request->anchor = ap;
    request->stats = OwnStats(stats.get());
    request->displayTime = kStrikeSeconds;
    request->playAt = first;
    EffectEvent event(owner, *this, id);

    const int c = first->cell->pos.x, row = first->cell->pos.y;
    // TEAM2 faces left, so its column offsets are mirrored.
    const int dir = owner->team == BattleGlobal::TEAM2 ? -1 : 1;
    if (attack) {
        // The area is clipped to the field before it is walked, so huge extents cost no more than
        // the field itself.
        const long long rowFrom = std::max<long long>(-static_cast<long long>(attack->rowsAbove), -row);
        // The upper bounds are exclusive: rowsAbove 1 and rows 2 cover the offsets -1 and 0 and 1.
        const long long rowTo = std::min<long long>(attack->rows, Grid::ROWS - row);
        const long long colFrom = -static_cast<long long>(attack->columnsBehind);
        const long long colTo = attack->columnsAhead;
        const long long reach = Grid::COLUMNS;
        for (long long i = rowFrom; i < rowTo; ++i) {
            for (long long j = std::max(colFrom, -reach); j < std::min(colTo, reach); ++j) {
                // With the target in column 4, columnsBehind 1 and columnsAhead 2, j runs from -1
                // to 1: columns 3, 4, 5, or 5, 4, 3 for TEAM2.
                const long long column = c + dir * j;
                if (column < 0 || column >= Grid::COLUMNS) continue;
                const GridCase* cell =
                    grid->GetCaseFromPos(static_cast<int>(column), static_cast<int>(row + i));
                if (cell && cell->occupant) {
                    request->victims.emplace_back(cell->occupant);
                    event.Touch(cell->occupant, "hit");
                }
            }
        }
    }
    // Sent even when no victim was found; the strike is then still queued with an empty list.
    event.Send();

    KV_Actor* striker = owner;
    EffectPlayer::NextUpdate(owner,
                             [striker, request] { striker->createAttackEffect(nullptr, request.get()); });
    EffectPlayer::Sound(sfxId);
}
