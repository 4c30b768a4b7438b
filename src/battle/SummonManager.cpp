#include "battle/SummonManager.h"

#include <algorithm>

#include "battle/BattleArmy.h"
#include "battle/KV_Actor.h"
#include "battle/Summon.h"

void SummonManager::CreateSummon(BattleArmy* army, int delay, int type, bool countingRaise) {
    if (!army) return;
    summons.push_back(engine::adopt(new Summon(army, delay, type, countingRaise)));
}

void SummonManager::Update() {
    // Placing a newcomer can lead to new requests (its death under a negative aura, a raise-undead
    // trigger); they wait for the next update, and only the requests handled here leave the list.
    const std::vector<engine::RefPtr<Summon>> present = summons;
    std::vector<Summon*> handled;
    for (const auto& request : present) {
        request->delay -= 1;
        if (request->delay <= 0) {
            request->army->PushSummon(request->type, request->countingRaise);
            handled.push_back(request.get());
        }
    }
    std::erase_if(summons, [&](const engine::RefPtr<Summon>& s) {
        return std::find(handled.begin(), handled.end(), s.get()) != handled.end();
    });
}

void SummonManager::CastOnUndeadRaise(int type, int team) {
    if (type == Summon::TYPE_IMMORTAL_WARRIOR) return;
    const std::vector<engine::RefPtr<OnRaiseUndead>> present = raiseTriggers;
    for (const auto& trigger : present)
        if (trigger->owner && trigger->owner->team == team) trigger->Cast();
}
