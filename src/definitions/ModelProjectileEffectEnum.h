#pragma once
// The projectiles, read from the "ModelProjectileEffect" section; MODELPROJECTILEEFFECT slot N holds
// the projectile of id N. Equipment names its projectile by slot.
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "definitions/ModelProjectileEffect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelProjectileEffectEnum : public engine::Ref, public Singleton<ModelProjectileEffectEnum> {
public:
    static DefinitionTable<ModelProjectileEffect, 50> MODELPROJECTILEEFFECT;
    static std::vector<engine::RefPtr<ModelProjectileEffect>> ALL;

    static ModelProjectileEffect* GetFromId(int id);
    // The projectile in slot, or the default (slot 0) when the slot is outside the table or empty.
    static ModelProjectileEffect* GetFromSlot(int slot);
    static ModelProjectileEffect* CreateModelEffect(int id, const std::string& effectAnimId,
                                                    const std::string& onHitAnimId, int effectType,
                                                    double offsetY, double startOffsetY, engine::Vec2 ap,
                                                    MetaStatsList* stats, const std::string& attackSoundA,
                                                    int attackSoundACount, const std::string& attackSoundB,
                                                    int attackSoundBCount);

    ~ModelProjectileEffectEnum() override;

private:
    friend class Singleton<ModelProjectileEffectEnum>;
    ModelProjectileEffectEnum();
};
