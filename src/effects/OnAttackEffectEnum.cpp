/*
 * Builds the attack triggers from their records and hands them out by id. For each record the
 * constructor resolves the attack slot, lets CreateOnAttackEffect add the trigger to ALL and then
 * stores it in the table. GetFromId searches ALL and falls back to slot 0.
 */
#include "effects/OnAttackEffectEnum.h"

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "definitions/ModelAttackEnum.h"
#include "model/MetaStatsList.h"

DefinitionTable<OnAttackEffect, 12> OnAttackEffectEnum::ON_ATTACK_EFFECT;
std::vector<engine::RefPtr<OnAttackEffect>> OnAttackEffectEnum::ALL;

namespace {
// An attack slot that is outside the attack table or empty strikes with the default attack, whose
// area is empty.
ModelAttack* attackInSlot(int slot) {
    ModelAttack* a = ModelAttackEnum::MODELATTACK[slot];
    return a ? a : ModelAttackEnum::MODELATTACK[0];
}
}  // namespace

OnAttackEffectEnum::OnAttackEffectEnum() {
    // The default is kept out of ALL, and its temporary pointer ends with this statement, so the
    // table alone has to hold it.
    ON_ATTACK_EFFECT.store(
        0, engine::adopt(new OnAttackEffect(-1, 0, "-", {}, attackInSlot(0), nullptr, "-")).get());
    forEachRecord("onAttackEffect", "onAttackEffect", [](const engine::PlistValue& r) {
        // These values last only for one record; the trigger takes its own through OwnStats.
        const MetaStatsList stats(MetaStatsList::ValuesFromRecord(r));
        OnAttackEffect* e =
            CreateOnAttackEffect(_ToInt(r.textOf("id")), _ToInt(r.textOf("waitTime")), r.textOf("effectId"),
                                 _ToPoint(r.textOf("ap")), attackInSlot(_ToInt(r.textOf("modelAttack"))),
                                 &stats, r.textOf("sfxId"));
        ON_ATTACK_EFFECT.store(e->id, e);
    });
}

OnAttackEffectEnum::~OnAttackEffectEnum() {
    // Both collections are static and would otherwise keep their triggers after the registry is
    // gone.
    ON_ATTACK_EFFECT.clear();
    ALL.clear();
}

OnAttackEffect* OnAttackEffectEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    // With duplicate ids the first record read wins.
    for (const auto& e : ALL)
        if (e->id == id) return e.get();
    return ON_ATTACK_EFFECT[0];
}

OnAttackEffect* OnAttackEffectEnum::CreateOnAttackEffect(int id, int waitTime, const std::string& effectId,
                                                         engine::Vec2 ap, ModelAttack* attack,
                                                         const MetaStatsList* stats,
                                                         const std::string& sfxId) {
    // Only ALL is filled here; the caller must store the trigger in the table itself.
    ALL.push_back(engine::adopt(new OnAttackEffect(id, waitTime, effectId, ap, attack, stats, sfxId)));
    return ALL.back().get();
}
