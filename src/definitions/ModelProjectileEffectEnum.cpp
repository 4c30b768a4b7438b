/*
 * Loads the projectile records into two static containers: ALL keeps them in file order, while the
 * table reaches them by id. The constructor stores a default in slot 0 before reading, because
 * both look-ups fall back on it. They create the instance on first use, and destroying it empties
 * both containers.
 */
#include "definitions/ModelProjectileEffectEnum.h"

#include "definitions/DefinitionSection.h"
#include "definitions/DefinitionText.h"
#include "model/MetaStatsList.h"

DefinitionTable<ModelProjectileEffect, 50> ModelProjectileEffectEnum::MODELPROJECTILEEFFECT;
std::vector<engine::RefPtr<ModelProjectileEffect>> ModelProjectileEffectEnum::ALL;

ModelProjectileEffectEnum::ModelProjectileEffectEnum() {
    // The default has id -1 and is not added to ALL, so it is reached only through slot 0.
    MODELPROJECTILEEFFECT.store(
        0,
        engine::adopt(new ModelProjectileEffect(-1, "-", "-", -1, 0, 0, {}, nullptr, "-", 0, "-", 0)).get());
    forEachRecord("ModelProjectileEffect", "ModelProjectileEffects", [](const engine::PlistValue& r) {
        // A slash value of -1 says the spell has no attack values; the other keys are then not read.
        engine::RefPtr<MetaStatsList> stats;
        // The local reference keeps the new list alive until the projectile holds its own.
        if (_ToInt(r.textOf("atkSlash")) != -1)
            stats = engine::adopt(new MetaStatsList(MetaStatsList::ValuesFromRecord(r)));
        ModelProjectileEffect* p =
            CreateModelEffect(_ToInt(r.textOf("id")), r.textOf("effectAnimId"), r.textOf("onHitAnimId"),
                              _ToInt(r.textOf("effectType")), _ToReal(r.textOf("offsetY")),
                              _ToReal(r.textOf("startOffsetY")), _ToPoint(r.textOf("ap")), stats.get(),
                              r.textOf("attackSoundA"), _ToInt(r.textOf("attackSoundACount")),
                              r.textOf("attackSoundB"), _ToInt(r.textOf("attackSoundBCount")));
        // The slot comes from the id, not the position: a record of id 7 goes to slot 7 wherever
        // it stands.
        MODELPROJECTILEEFFECT.store(p->id, p);
    });
}

ModelProjectileEffectEnum::~ModelProjectileEffectEnum() {
    MODELPROJECTILEEFFECT.clear();
    ALL.clear();
}

ModelProjectileEffect* ModelProjectileEffectEnum::GetFromId(int id) {
    if (!_instance) instance();  // a look-up never returns null, even before the definitions load
    // Walks in file order, so the first of two records sharing an id wins.
    for (const auto& p : ALL)
        if (p->id == id) return p.get();
    return MODELPROJECTILEEFFECT[0];
}

ModelProjectileEffect* ModelProjectileEffectEnum::GetFromSlot(int slot) {
    if (!_instance) instance();
    ModelProjectileEffect* p = MODELPROJECTILEEFFECT[slot];
    return p ? p : MODELPROJECTILEEFFECT[0];
}

ModelProjectileEffect* ModelProjectileEffectEnum::CreateModelEffect(
    int id, const std::string& effectAnimId, const std::string& onHitAnimId, int effectType, double offsetY,
    double startOffsetY, engine::Vec2 ap, MetaStatsList* stats, const std::string& attackSoundA,
    int attackSoundACount, const std::string& attackSoundB, int attackSoundBCount) {
    ALL.push_back(engine::adopt(
        new ModelProjectileEffect(id, effectAnimId, onHitAnimId, effectType, offsetY, startOffsetY, ap, stats,
                                  attackSoundA, attackSoundACount, attackSoundB, attackSoundBCount)));
    // ALL owns the projectile and the caller only borrows it. Later growth of ALL moves the
    // references, not the objects, so the pointer holds until ALL is cleared.
    return ALL.back().get();
}
