/*
 * Declares the shared registry of death effects, which is filled once when the singleton is
 * constructed and then queried by id. The containers are static, so the look-up and the factories
 * work on them without an instance in hand.
 */
#pragma once
// The death effects, read from the "dieEffect" section; DIE_EFFECTS slot N holds the effect of id N.
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "effects/DieEffects.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class ModelStats;
class MetaStatsList;

class DieEffectEnum : public engine::Ref, public Singleton<DieEffectEnum> {
public:
    static DefinitionTable<DieEffects, 30> DIE_EFFECTS;
    // Owns every effect the factories make, in creation order; GetFromId searches this list rather
    // than the table.
    static std::vector<engine::RefPtr<DieEffects>> ALL;

    static DieEffects* GetFromId(int id);
    static DieEffects* CreateDieStats(int id, int genreFilter, int range, ModelStats* stat, int value,
                                      int defenceBoost);
    static DieEffects* CreateExplodeDie(int id, const std::string& explodId, engine::Vec2 ap, int largeur,
                                        int hauteur, const MetaStatsList* stats, const std::string& sfxId);
    static DieEffects* CreateRaiseDead(int id, int raiseTimer, int raiseType);

    ~DieEffectEnum() override;

private:
    // The constructor is private, so Singleton needs this friendship to build the instance.
    friend class Singleton<DieEffectEnum>;
    DieEffectEnum();
};
