#pragma once
// A loadout: the five equipment slots of one unit type, and every value a unit draws from them
// (size on the squad grid, cost, range, defence, reload time, attack and resistance values, attack,
// projectile, special effects). Setting a slot copies the item into the slot's own object, never
// sharing the caller's; the stat list always equals the sum of the five definitions.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/SmallObjectPool.h"
#include "model/MetaEquipement.h"
#include "model/MetaStatsList.h"

class ModelAttack;
class ModelProjectileEffect;
class SpecialEffect;
class TextWriter;

class MetaPlayerEquipement : public engine::Ref {
public:
    static inline const std::string SEPARATOR = "[PE]";

    // Five empty items.
    MetaPlayerEquipement();
    // Copies of the five items; a null item is the empty item.
    MetaPlayerEquipement(const MetaEquipement* creature, const MetaEquipement* weapon,
                         const MetaEquipement* shield, const MetaEquipement* armor,
                         const MetaEquipement* special);
    ~MetaPlayerEquipement() override;
    // One per squad cell and unit type: from the small-object pool.
    static void* operator new(std::size_t size) { return engine::SmallObjectPool::allocateObject(size); }
    static void operator delete(void* p, std::size_t size) {
        engine::SmallObjectPool::deallocateObject(p, size);
    }

    MetaEquipement* get_creatureEquip() const { return itemIn(creatureEquip); }
    MetaEquipement* get_weaponEquip() const { return itemIn(weaponEquip); }
    MetaEquipement* get_shieldEquip() const { return itemIn(shieldEquip); }
    MetaEquipement* get_armorEquip() const { return itemIn(armorEquip); }
    MetaEquipement* get_specialEquip() const { return itemIn(specialEquip); }
    // The per-kind sums of the five definitions' stats.
    MetaStatsList* get_stats() const;

    // A null item empties the slot.
    void set_creatureEquip(const MetaEquipement* item);
    void set_weaponEquip(const MetaEquipement* item);
    void set_shieldEquip(const MetaEquipement* item);
    void set_armorEquip(const MetaEquipement* item);
    void set_specialEquip(const MetaEquipement* item);
    void Copy(const MetaPlayerEquipement& other);

    int get_largeur() const;
    int get_hauteur() const;
    int get_Value() const;
    int get_Range() const;
    int get_Defense() const;
    int get_reloadTime() const;

    int get_SlashAttack() const;
    int get_BluntAttack() const;
    int get_PierceAttack() const;
    int get_ExplosionAttack() const;
    int get_FireAttack() const;
    int get_IceAttack() const;
    int get_PoisonAttack() const;
    int get_LightningAttack() const;
    int get_DarkAttack() const;
    int get_HolyAttack() const;
    int get_SlashResist() const;
    int get_BluntResist() const;
    int get_PierceResist() const;
    int get_ExplosionResist() const;
    int get_FireResist() const;
    int get_IceResist() const;
    int get_PoisonResist() const;
    int get_LightningResist() const;
    int get_DarkResist() const;
    int get_HolyResist() const;
    // New arrays of the ten attack sums and the ten resistance sums, slash to holy; the caller owns
    // them (delete[]).
    int* new_GetAtkStatesArry() const;
    int* new_GetRssStatesArry() const;

    // The creature's attack, or the weapon's when the creature has none (the default attack).
    ModelAttack* get_attack() const;
    // The creature's projectile, else the special piece's, else the weapon's.
    ModelProjectileEffect* get_effect() const;
    // The special effects of the five pieces, creature to special, each piece's slot 0 before its
    // slot 1; empty slots are left out, so an effect in slot 1 alone still counts.
    std::vector<SpecialEffect*> get_specialEffect() const;
    // The sum of the casting-time modifiers among those effects, which screens show as the change to
    // the unit's casting time.
    int get_CastTimeReduction() const;

    // "creature[PE]weapon[PE]shield[PE]armour[PE]special", each an item record. A missing item reads
    // as empty text.
    void Decode(const std::string& text);
    std::string Encode() const;
    // The same reading of a loadout record inside a larger text, and the same writing at its end.
    void decodeText(std::string_view text);
    void appendEncoded(std::string& out) const;

    // The definitions of the five slots in the order creature, weapon, shield, armour, special.
    const ModelEquipement* definitionAt(int slot) const;
    static constexpr int SLOT_COUNT = 5;

private:
    friend class KV_MetaUnit;
    friend class KV_MetaSquad;

    // Five empty items holding the given empty item: a squad looks it up once for all its cells.
    explicit MetaPlayerEquipement(ModelEquipement* emptyItem);
    // Copy, for a loadout whose definitions were all looked up in the registry as it stands now (a
    // unit type read from the same army text): they are taken as they are, not looked up again.
    void copyCurrent(const MetaPlayerEquipement& other);
    // Whether no one else holds this loadout and it is still as MetaPlayerEquipement(emptyItem)
    // made it: a squad hands such a loadout of a cell it covers on to the covered-cell marker.
    bool isUntouched(const ModelEquipement* emptyItem) const;

    // Most loadouts are read from a text, written back and dropped without anyone asking for a slot's
    // item, so a slot holds its quantity and definition itself until the item is first handed out;
    // from then on the item is the slot's content and keeps its identity for the loadout's life.
    struct Slot {
        engine::RefPtr<MetaEquipement> item;
        engine::RefPtr<ModelEquipement> definition;  // before the item is made; null: the empty item
        int quantity = 0;
    };

    void refreshStats();
    int sumOfStat(int id) const;
    template <class Value>
    int sum(Value value) const;
    // The slot's item, made now if the slot has not handed one out yet.
    MetaEquipement* itemIn(Slot& slot) const;
    ModelEquipement* definitionIn(const Slot& slot) const;
    static int quantityIn(const Slot& slot);
    // The slot takes the quantity and the definition, as an item copied or read into it does.
    void assign(Slot& slot, int quantity, ModelEquipement* definition);
    void copyInto(Slot& slot, const Slot& from, const MetaPlayerEquipement& owner);
    void writeItem(TextWriter& w, const Slot& slot) const;

    mutable Slot shieldEquip;
    mutable Slot weaponEquip;
    mutable Slot creatureEquip;
    mutable Slot armorEquip;
    mutable Slot specialEquip;
    // Summed when first asked for; once made it keeps its identity for the loadout's life.
    mutable engine::RefPtr<MetaStatsList> stats;
    engine::RefPtr<ModelEquipement> emptyDefinition;  // the definition an untouched slot holds
};
