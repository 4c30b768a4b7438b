#pragma once
// The equipment definitions, read from the "ModelEquipementEnum" section. EQUIPMENT is filled by
// position in the file, not by id: slot k holds the k-th record, and the rules name a few pieces by
// that position (the artillery of the animation-set choice, the summons' creature and weapon, the
// attack-cast weapons, the demon warrior's pieces), so the order of the records is part of the data.
#include <array>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "definitions/DefinitionTable.h"
#include "definitions/ModelEquipement.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "model/MetaStatsList.h"

class ModelEquipementEnum : public engine::Ref, public Singleton<ModelEquipementEnum> {
public:
    // Slot 0 is the empty item, so 499 records fit.
    static DefinitionTable<ModelEquipement, 500> EQUIPMENT;
    // Every record whose id is not -1, in file order (also those beyond the table).
    static std::vector<engine::RefPtr<ModelEquipement>> ALL;

    static ModelEquipement* GetFromId(int id);
    // Whether definition is the piece the rules name by its position slot. An empty slot, or one
    // holding a record of id -1 (a piece no unit can hold), matches nothing: otherwise every empty
    // item would pass for the named piece.
    static bool IsInSlot(const ModelEquipement* definition, int slot);
    // A definition from its converted values, in the order of the record's description; the twenty
    // stats come last, in stat id order. Appended to ALL unless its id is -1.
    static engine::RefPtr<ModelEquipement> CreateModelEquip(
        int id, int rarity, int type, int genre, int largeur, int hauteur, const std::string& nameId,
        const std::string& detailsId, ModelProjectileEffect* projectile, ModelAttack* attack,
        SpecialEffect* effect0, SpecialEffect* effect1, int spare10, int meleeSoundKind, bool caster,
        int spare32, int range, int defense, int value, int picture, int reloadTime,
        const std::array<int, MetaStatsList::COUNT>& stats);

    // How a "kind[KK]id" pair of a record finds its effect definition: the effect registries are
    // built above the definitions and hand this resolver in. Without one, records carry no effects.
    using EffectSlotResolver = SpecialEffect* (*)(int kind, int id);
    static void SetEffectSlotResolver(EffectSlotResolver resolver);

    ~ModelEquipementEnum() override;

private:
    friend class Singleton<ModelEquipementEnum>;
    ModelEquipementEnum();
};
