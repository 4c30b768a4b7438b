/*
 * Offers the kill rewards through a singleton whose construction fills both static collections and
 * whose destruction clears them. Each Create method builds a different subclass but returns it as
 * the base type, so callers reach its behaviour through the virtual Cast. ALL owns these objects;
 * the returned pointers are borrowed.
 */
#pragma once
// The kill triggers, read from the "OnKillEffect" section; ON_KILL_EFFECT slot N holds the trigger of
// id N.
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/OnKillEffect.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelStats;

class OnKillEffectEnum : public engine::Ref, public Singleton<OnKillEffectEnum> {
public:
    static DefinitionTable<OnKillEffect, 15> ON_KILL_EFFECT;
    static std::vector<engine::RefPtr<OnKillEffect>> ALL;

    static OnKillEffect* GetFromId(int id);
    static OnKillEffect* CreateOnKillEffectStats(int id, int amount, ModelStats* stat);
    static OnKillEffect* CreateOnKillEffectHeal(int id, int value, int healType, int targetSet);
    static OnKillEffect* CreateOnKillEffectRaiseUndead(int id, int raiseTime, int summonType);

    ~OnKillEffectEnum() override;

private:
    friend class Singleton<OnKillEffectEnum>;
    OnKillEffectEnum();
};
