/*
 * Keeps the triggers in two static collections: ALL holds the created ones and serves look-ups by
 * id, while the table gives direct access by slot. Building the singleton fills both and
 * destroying it empties both. Returned pointers are borrowed, so whoever keeps one needs a
 * reference of its own.
 */
#pragma once
// The attack triggers, read from the "onAttackEffect" section; ON_ATTACK_EFFECT slot N holds the
// trigger of id N.
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/OnAttackEffect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class OnAttackEffectEnum : public engine::Ref, public Singleton<OnAttackEffectEnum> {
public:
    static DefinitionTable<OnAttackEffect, 12> ON_ATTACK_EFFECT;
    static std::vector<engine::RefPtr<OnAttackEffect>> ALL;

    static OnAttackEffect* GetFromId(int id);
    static OnAttackEffect* CreateOnAttackEffect(int id, int waitTime, const std::string& effectId,
                                                engine::Vec2 ap, ModelAttack* attack,
                                                const MetaStatsList* stats, const std::string& sfxId);

    ~OnAttackEffectEnum() override;

private:
    friend class Singleton<OnAttackEffectEnum>;
    OnAttackEffectEnum();
};
