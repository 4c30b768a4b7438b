#include "model/MetaPlayerEquipement.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "definitions/DefinitionText.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "effects/SpecialEffect.h"
#include "effects/StatsModifier.h"

namespace {
void copyInto(MetaEquipement& slot, const MetaEquipement* item) {
    if (item) {
        slot.Copy(*item);
    } else {
        MetaEquipement empty(0, nullptr);
        slot.Copy(empty);
    }
}
}  // namespace

MetaPlayerEquipement::MetaPlayerEquipement()
    : MetaPlayerEquipement(nullptr, nullptr, nullptr, nullptr, nullptr) {}

MetaPlayerEquipement::MetaPlayerEquipement(const MetaEquipement* creature, const MetaEquipement* weapon,
                                           const MetaEquipement* shield, const MetaEquipement* armor,
                                           const MetaEquipement* special)
    : shieldEquip(engine::adopt(new MetaEquipement(0, nullptr))),
      weaponEquip(engine::adopt(new MetaEquipement(0, nullptr))),
      creatureEquip(engine::adopt(new MetaEquipement(0, nullptr))),
      armorEquip(engine::adopt(new MetaEquipement(0, nullptr))),
      specialEquip(engine::adopt(new MetaEquipement(0, nullptr))),
      stats(engine::adopt(new MetaStatsList())) {
    // A slot given no item already holds the empty item; every cell of every squad starts so.
    if (creature) creatureEquip->Copy(*creature);
    if (weapon) weaponEquip->Copy(*weapon);
    if (shield) shieldEquip->Copy(*shield);
    if (armor) armorEquip->Copy(*armor);
    if (special) specialEquip->Copy(*special);
    refreshStats();
}

MetaPlayerEquipement::~MetaPlayerEquipement() = default;

void MetaPlayerEquipement::refreshStats() {
    stats->FeedFromPlayerEquipement(this);
}

void MetaPlayerEquipement::set_creatureEquip(const MetaEquipement* item) {
    copyInto(*creatureEquip, item);
    refreshStats();
}
void MetaPlayerEquipement::set_weaponEquip(const MetaEquipement* item) {
    copyInto(*weaponEquip, item);
    refreshStats();
}
void MetaPlayerEquipement::set_shieldEquip(const MetaEquipement* item) {
    copyInto(*shieldEquip, item);
    refreshStats();
}
void MetaPlayerEquipement::set_armorEquip(const MetaEquipement* item) {
    copyInto(*armorEquip, item);
    refreshStats();
}
void MetaPlayerEquipement::set_specialEquip(const MetaEquipement* item) {
    copyInto(*specialEquip, item);
    refreshStats();
}

void MetaPlayerEquipement::Copy(const MetaPlayerEquipement& other) {
    copyInto(*creatureEquip, other.creatureEquip.get());
    copyInto(*weaponEquip, other.weaponEquip.get());
    copyInto(*shieldEquip, other.shieldEquip.get());
    copyInto(*armorEquip, other.armorEquip.get());
    copyInto(*specialEquip, other.specialEquip.get());
    refreshStats();
}

const ModelEquipement* MetaPlayerEquipement::definitionAt(int slot) const {
    switch (slot) {
        case 0:
            return creatureEquip->definition.get();
        case 1:
            return weaponEquip->definition.get();
        case 2:
            return shieldEquip->definition.get();
        case 3:
            return armorEquip->definition.get();
        case 4:
            return specialEquip->definition.get();
        default:
            return nullptr;
    }
}

// Sums saturate: a definition file with absurd values gives absurd units, never an overflow.
template <class Value>
int MetaPlayerEquipement::sum(Value value) const {
    long long total = 0;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) total += value(*definitionAt(slot));
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

int MetaPlayerEquipement::sumOfStat(int id) const {
    return sum([id](const ModelEquipement& e) { return e.stats->valueOfId(id); });
}

int MetaPlayerEquipement::get_largeur() const {
    return sum([](const ModelEquipement& e) { return e.largeur; });
}
int MetaPlayerEquipement::get_hauteur() const {
    return sum([](const ModelEquipement& e) { return e.hauteur; });
}
int MetaPlayerEquipement::get_Value() const {
    return sum([](const ModelEquipement& e) { return e.value; });
}
int MetaPlayerEquipement::get_Range() const {
    return sum([](const ModelEquipement& e) { return e.range; });
}
int MetaPlayerEquipement::get_Defense() const {
    return sum([](const ModelEquipement& e) { return e.defense; });
}
int MetaPlayerEquipement::get_reloadTime() const {
    return sum([](const ModelEquipement& e) { return e.get_reloadTime(); });
}

int MetaPlayerEquipement::get_SlashAttack() const {
    return sumOfStat(1);
}
int MetaPlayerEquipement::get_BluntAttack() const {
    return sumOfStat(2);
}
int MetaPlayerEquipement::get_PierceAttack() const {
    return sumOfStat(3);
}
int MetaPlayerEquipement::get_ExplosionAttack() const {
    return sumOfStat(4);
}
int MetaPlayerEquipement::get_FireAttack() const {
    return sumOfStat(5);
}
int MetaPlayerEquipement::get_IceAttack() const {
    return sumOfStat(6);
}
int MetaPlayerEquipement::get_PoisonAttack() const {
    return sumOfStat(7);
}
int MetaPlayerEquipement::get_LightningAttack() const {
    return sumOfStat(8);
}
int MetaPlayerEquipement::get_DarkAttack() const {
    return sumOfStat(9);
}
int MetaPlayerEquipement::get_HolyAttack() const {
    return sumOfStat(10);
}
int MetaPlayerEquipement::get_SlashResist() const {
    return sumOfStat(11);
}
int MetaPlayerEquipement::get_BluntResist() const {
    return sumOfStat(12);
}
int MetaPlayerEquipement::get_PierceResist() const {
    return sumOfStat(13);
}
int MetaPlayerEquipement::get_ExplosionResist() const {
    return sumOfStat(14);
}
int MetaPlayerEquipement::get_FireResist() const {
    return sumOfStat(15);
}
int MetaPlayerEquipement::get_IceResist() const {
    return sumOfStat(16);
}
int MetaPlayerEquipement::get_PoisonResist() const {
    return sumOfStat(17);
}
int MetaPlayerEquipement::get_LightningResist() const {
    return sumOfStat(18);
}
int MetaPlayerEquipement::get_DarkResist() const {
    return sumOfStat(19);
}
int MetaPlayerEquipement::get_HolyResist() const {
    return sumOfStat(20);
}

int* MetaPlayerEquipement::new_GetAtkStatesArry() const {
    int* out = new int[10];
    for (int i = 0; i < 10; ++i) out[i] = sumOfStat(i + 1);
    return out;
}

int* MetaPlayerEquipement::new_GetRssStatesArry() const {
    int* out = new int[10];
    for (int i = 0; i < 10; ++i) out[i] = sumOfStat(i + 11);
    return out;
}

ModelAttack* MetaPlayerEquipement::get_attack() const {
    ModelAttack* own = creatureEquip->definition->attack.get();
    if (own && own != ModelAttackEnum::MODELATTACK[0]) return own;
    return weaponEquip->definition->attack.get();
}

ModelProjectileEffect* MetaPlayerEquipement::get_effect() const {
    ModelProjectileEffect* none = ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0];
    ModelProjectileEffect* creature = creatureEquip->definition->projectile.get();
    if (creature && creature != none) return creature;
    ModelProjectileEffect* special = specialEquip->definition->projectile.get();
    if (special && special != none) return special;
    return weaponEquip->definition->projectile.get();
}

std::vector<SpecialEffect*> MetaPlayerEquipement::get_specialEffect() const {
    std::vector<SpecialEffect*> effects;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        for (const auto& effect : definitionAt(slot)->specialEffects)
            if (effect) effects.push_back(effect.get());
    return effects;
}

int MetaPlayerEquipement::get_CastTimeReduction() const {
    long long total = 0;
    for (const SpecialEffect* effect : get_specialEffect()) {
        if (effect->name != "StatsModifier") continue;
        const auto* modifier = static_cast<const StatsModifier*>(effect);
        if (modifier->type == StatsModifier::TYPE_CASTINGTIME) total += modifier->value;
    }
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void MetaPlayerEquipement::Decode(const std::string& text) {
    std::vector<std::string> fields;
    split(text, SEPARATOR, fields);
    creatureEquip->Decode(pieceAt(fields, 0));
    weaponEquip->Decode(pieceAt(fields, 1));
    shieldEquip->Decode(pieceAt(fields, 2));
    armorEquip->Decode(pieceAt(fields, 3));
    specialEquip->Decode(pieceAt(fields, 4));
    refreshStats();
}

std::string MetaPlayerEquipement::Encode() const {
    return creatureEquip->Encode() + SEPARATOR + weaponEquip->Encode() + SEPARATOR + shieldEquip->Encode() +
           SEPARATOR + armorEquip->Encode() + SEPARATOR + specialEquip->Encode();
}
