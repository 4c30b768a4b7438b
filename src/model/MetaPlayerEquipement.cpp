/*
 * Holds the five slots of a loadout, works out the unit's values from them, and reads and writes
 * them as text. A slot is in one of two states: a bare quantity and definition, or an item object
 * made when a getter first asks for it. definitionIn, quantityIn and assign hide which state
 * applies, so the other methods go through them. The setters, the copies and the text reading
 * write with assign and then call refreshStats, which brings the stat list up to date once
 * get_stats has made it. The sums, the choice of attack and projectile and the encoding read
 * definitions only, so they make no item.
 */
#include "model/MetaPlayerEquipement.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "definitions/DefinitionText.h"
#include "definitions/ModelAttackEnum.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/ModelProjectileEffectEnum.h"
#include "definitions/SpecialEffect.h"
#include "definitions/TextCutter.h"
#include "definitions/TextWriter.h"

MetaPlayerEquipement::MetaPlayerEquipement()
    : MetaPlayerEquipement(nullptr, nullptr, nullptr, nullptr, nullptr) {}

// A null item leaves its slot as built, with quantity 0 and no definition, which definitionIn
// reads as emptyDefinition. No refreshStats is needed here, since no stat list exists yet.
MetaPlayerEquipement::MetaPlayerEquipement(const MetaEquipement* creature, const MetaEquipement* weapon,
                                           const MetaEquipement* shield, const MetaEquipement* armor,
                                           const MetaEquipement* special)
    : emptyDefinition(ModelEquipementEnum::GetFromId(-1)) {
    const auto take = [this](Slot& slot, const MetaEquipement* item) {
        if (item) assign(slot, item->quantity, ModelEquipementEnum::GetFromId(item->definition->id));
    };
    take(creatureEquip, creature);
    take(weaponEquip, weapon);
    take(shieldEquip, shield);
    take(armorEquip, armor);
    take(specialEquip, special);
}

// Leaves every slot without item and definition, which is the state isUntouched recognises.
MetaPlayerEquipement::MetaPlayerEquipement(ModelEquipement* emptyItem) : emptyDefinition(emptyItem) {}

MetaPlayerEquipement::~MetaPlayerEquipement() = default;

// Const because the slots are mutable: making the item changes how the content is stored, not what
// it is. The slot keeps a reference, and a change made through the returned pointer changes the
// loadout itself.
MetaEquipement* MetaPlayerEquipement::itemIn(Slot& slot) const {
    if (!slot.item) {
        slot.item = engine::adopt(new MetaEquipement(slot.quantity, definitionIn(slot)));
        // The item holds the definition from here on. The slot's own quantity is left behind and
        // goes stale, so read it through quantityIn.
        slot.definition = nullptr;
    }
    return slot.item.get();
}

// Looks in the item first, then in the slot, then falls back to this loadout's empty item. The
// sums dereference the result unchecked, so emptyDefinition must not be null.
ModelEquipement* MetaPlayerEquipement::definitionIn(const Slot& slot) const {
    if (slot.item) return slot.item->definition.get();
    return slot.definition ? slot.definition.get() : emptyDefinition.get();
}

int MetaPlayerEquipement::quantityIn(const Slot& slot) {
    return slot.item ? slot.item->quantity : slot.quantity;
}

// An existing item is changed in place, so pointers handed out earlier stay valid and show the new
// content. The stat list is not touched: the caller runs refreshStats after its last assign.
void MetaPlayerEquipement::assign(Slot& slot, int quantity, ModelEquipement* definition) {
    if (slot.item) {
        slot.item->quantity = quantity;
        slot.item->definition = definition;
        return;
    }
    slot.quantity = quantity;
    slot.definition = definition;
}

// The owner is needed because a slot without a definition of its own reads as its owner's empty
// item, not as this loadout's.
void MetaPlayerEquipement::copyInto(Slot& slot, const Slot& from, const MetaPlayerEquipement& owner) {
    assign(slot, quantityIn(from), ModelEquipementEnum::GetFromId(owner.definitionIn(from)->id));
}

MetaStatsList* MetaPlayerEquipement::get_stats() const {
    if (!stats) {
        stats = engine::adopt(new MetaStatsList());
        stats->FeedFromPlayerEquipement(this);
    }
    return stats.get();
}

// Feeds the same list again, so a pointer got from get_stats stays good. A loadout whose stats
// nobody asked for skips the summing.
void MetaPlayerEquipement::refreshStats() {
    if (stats) stats->FeedFromPlayerEquipement(this);
}

namespace {
// What a slot set to no item takes: the empty item, looked up again as any copied item is.
ModelEquipement* emptyItemDefinition() {
    return ModelEquipementEnum::GetFromId(ModelEquipementEnum::GetFromId(-1)->id);
}
}  // namespace

// This and the four setters below work alike. The quantity comes along with the definition, which
// is how KV_MetaUnit::decodeText gives a slot the inventory's count.
void MetaPlayerEquipement::set_creatureEquip(const MetaEquipement* item) {
    assign(creatureEquip, item ? item->quantity : 0,
           item ? ModelEquipementEnum::GetFromId(item->definition->id) : emptyItemDefinition());
    refreshStats();
}
void MetaPlayerEquipement::set_weaponEquip(const MetaEquipement* item) {
    assign(weaponEquip, item ? item->quantity : 0,
           item ? ModelEquipementEnum::GetFromId(item->definition->id) : emptyItemDefinition());
    refreshStats();
}
void MetaPlayerEquipement::set_shieldEquip(const MetaEquipement* item) {
    assign(shieldEquip, item ? item->quantity : 0,
           item ? ModelEquipementEnum::GetFromId(item->definition->id) : emptyItemDefinition());
    refreshStats();
}
void MetaPlayerEquipement::set_armorEquip(const MetaEquipement* item) {
    assign(armorEquip, item ? item->quantity : 0,
           item ? ModelEquipementEnum::GetFromId(item->definition->id) : emptyItemDefinition());
    refreshStats();
}
void MetaPlayerEquipement::set_specialEquip(const MetaEquipement* item) {
    assign(specialEquip, item ? item->quantity : 0,
           item ? ModelEquipementEnum::GetFromId(item->definition->id) : emptyItemDefinition());
    refreshStats();
}

void MetaPlayerEquipement::Copy(const MetaPlayerEquipement& other) {
    copyInto(creatureEquip, other.creatureEquip, other);
    copyInto(weaponEquip, other.weaponEquip, other);
    copyInto(shieldEquip, other.shieldEquip, other);
    copyInto(armorEquip, other.armorEquip, other);
    copyInto(specialEquip, other.specialEquip, other);
    // Run once after all five slots, so the list is never summed from a half-copied loadout.
    refreshStats();
}

// Even an empty slot gets its definition stored here, so isUntouched is false for this loadout
// afterwards.
void MetaPlayerEquipement::copyCurrent(const MetaPlayerEquipement& other) {
    // A definition found by id is the one its id finds again, and the empty item (id -1) is found by
    // -1: the look-ups of Copy would give back the very same definitions.
    assign(creatureEquip, quantityIn(other.creatureEquip), other.definitionIn(other.creatureEquip));
    assign(weaponEquip, quantityIn(other.weaponEquip), other.definitionIn(other.weaponEquip));
    assign(shieldEquip, quantityIn(other.shieldEquip), other.definitionIn(other.shieldEquip));
    assign(armorEquip, quantityIn(other.armorEquip), other.definitionIn(other.armorEquip));
    assign(specialEquip, quantityIn(other.specialEquip), other.definitionIn(other.specialEquip));
    refreshStats();
}

// The test is on storage, not on meaning: a slot explicitly set to the empty item reads the same
// as an untouched one but fails here, because its definition is filled in.
bool MetaPlayerEquipement::isUntouched(const ModelEquipement* emptyItem) const {
    if (referenceCount() != 1 || stats || emptyDefinition.get() != emptyItem) return false;
    for (const Slot* slot : {&creatureEquip, &weaponEquip, &shieldEquip, &armorEquip, &specialEquip})
        if (slot->item || slot->definition || slot->quantity != 0) return false;
    return true;
}

// Makes no item, so ids can be compared without changing any slot's state. Outside 0 to 4 the
// result is null, which callers that dereference it must avoid.
const ModelEquipement* MetaPlayerEquipement::definitionAt(int slot) const {
    switch (slot) {
        case 0:
            return definitionIn(creatureEquip);
        case 1:
            return definitionIn(weaponEquip);
        case 2:
            return definitionIn(shieldEquip);
        case 3:
            return definitionIn(armorEquip);
        case 4:
            return definitionIn(specialEquip);
        default:
            return nullptr;
    }
}

// Sums saturate: a definition file with absurd values gives absurd units, never an overflow.
template <class Value>
int MetaPlayerEquipement::sum(Value value) const {
    // Five int values fit easily in 64 bits, and the clamp comes only after the last one, so
    // opposite signs still cancel. Two pieces of 2000000000 total 4000000000, which is returned as
    // 2147483647.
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

// The getters below fix the stat ids: attacks take 1 to 10 and the matching resistance lies 10
// higher, so fire is 5 and 15. The two array methods depend on this numbering.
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
    // Index 0 is id 1 (slash) and index 9 is id 10 (holy).
    for (int i = 0; i < 10; ++i) out[i] = sumOfStat(i + 1);
    return out;
}

int* MetaPlayerEquipement::new_GetRssStatesArry() const {
    int* out = new int[10];
    // Same order of kinds as the attack array: index 4 is id 15, fire resistance.
    for (int i = 0; i < 10; ++i) out[i] = sumOfStat(i + 11);
    return out;
}

// Entry 0 of the attack table counts as having none, just like null. The weapon's attack is
// returned without that test, so the result can itself be null or entry 0.
ModelAttack* MetaPlayerEquipement::get_attack() const {
    ModelAttack* own = definitionIn(creatureEquip)->attack.get();
    if (own && own != ModelAttackEnum::MODELATTACK[0]) return own;
    return definitionIn(weaponEquip)->attack.get();
}

ModelProjectileEffect* MetaPlayerEquipement::get_effect() const {
    // Entry 0 stands for no projectile and lets the next piece decide. The weapon comes last and
    // its value is returned as it is, even if null or this entry.
    ModelProjectileEffect* none = ModelProjectileEffectEnum::MODELPROJECTILEEFFECT[0];
    ModelProjectileEffect* creature = definitionIn(creatureEquip)->projectile.get();
    if (creature && creature != none) return creature;
    ModelProjectileEffect* special = definitionIn(specialEquip)->projectile.get();
    if (special && special != none) return special;
    return definitionIn(weaponEquip)->projectile.get();
}

// The pointers are borrowed from the definitions and must not be deleted. An effect carried by two
// pieces appears twice, and so counts twice in get_CastTimeReduction.
std::vector<SpecialEffect*> MetaPlayerEquipement::get_specialEffect() const {
    std::vector<SpecialEffect*> effects;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        for (const auto& effect : definitionAt(slot)->specialEffects)
            if (effect) effects.push_back(effect.get());
    return effects;
}

int MetaPlayerEquipement::get_CastTimeReduction() const {
    long long total = 0;
    for (const SpecialEffect* effect : get_specialEffect()) total += effect->GetCastingTimeBonus();
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void MetaPlayerEquipement::Decode(const std::string& text) {
    decodeText(text);
}

namespace {
// "q[M]id[PE]q[M]id[PE]q[M]id[PE]q[M]id[PE]q[M]id" with plain numbers and nothing else, as the server
// writes every loadout, into quantity and id pairs.
bool readPlainLoadout(std::string_view text, int (&values)[2 * MetaPlayerEquipement::SLOT_COUNT]) {
    // Slot s fills values[2s] with the quantity and values[2s + 1] with the id: "2[M]7[PE]1[M]9"
    // starts the array with 2, 7, 1, 9. After a failure the array may be partly filled and must
    // not be used.
    for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot) {
        if (slot > 0 && !takeTag(text, MetaPlayerEquipement::SEPARATOR)) return false;
        if (!takePlainInt(text, values[2 * slot]) || !takeTag(text, MetaEquipement::SEPARATOR) ||
            !takePlainInt(text, values[2 * slot + 1]))
            return false;
    }
    // Text left over after the fifth item is refused, which sends the whole record to the general
    // reading.
    return text.empty();
}
}  // namespace

void MetaPlayerEquipement::decodeText(std::string_view text) {
    // The order of the record, which differs from the order in which the members are declared.
    Slot* const slots[] = {&creatureEquip, &weaponEquip, &shieldEquip, &armorEquip, &specialEquip};
    int values[2 * SLOT_COUNT];
    // The record is checked to its end before any slot is written, and readPlainLoadout cuts its
    // own copy of the view, so the other branch starts again from the full text.
    if (readPlainLoadout(text, values)) {
        for (int slot = 0; slot < SLOT_COUNT; ++slot)
            assign(*slots[slot], values[2 * slot], ModelEquipementEnum::GetFromId(values[2 * slot + 1]));
    } else {
        TextCutter fields(text, SEPARATOR);
        // Every slot is written even when the record is short, so nothing of the earlier content
        // survives.
        for (Slot* slot : slots) {
            TextCutter item(fields.nextOrEmpty(), MetaEquipement::SEPARATOR);
            const int quantity = leadingInt(item.nextOrEmpty());
            assign(*slot, quantity, ModelEquipementEnum::GetFromId(leadingInt(item.nextOrEmpty())));
        }
    }
    refreshStats();
}

std::string MetaPlayerEquipement::Encode() const {
    std::string out;
    appendEncoded(out);
    return out;
}

// Quantity first, then id, as decodeText expects. Reading through the helpers lets a loadout be
// written back without making its items.
void MetaPlayerEquipement::writeItem(TextWriter& w, const Slot& slot) const {
    w.putInt(quantityIn(slot));
    w.put(MetaEquipement::SEPARATOR);
    w.putInt(definitionIn(slot)->id);
}

void MetaPlayerEquipement::appendEncoded(std::string& out) const {
    // Room for the longest record: ten numbers, five "[M]" and four "[PE]", so the tags alone take
    // 5 * 3 + 4 * 4 = 31 characters. A field added below needs its share here.
    TextWriter w(out, SLOT_COUNT * (2 * TextWriter::INT_ROOM + MetaEquipement::SEPARATOR.size()) +
                          (SLOT_COUNT - 1) * SEPARATOR.size());
    // Same slot order as in decodeText. No separator follows the last item, since readPlainLoadout
    // accepts nothing after it.
    writeItem(w, creatureEquip);
    w.put(SEPARATOR);
    writeItem(w, weaponEquip);
    w.put(SEPARATOR);
    writeItem(w, shieldEquip);
    w.put(SEPARATOR);
    writeItem(w, armorEquip);
    w.put(SEPARATOR);
    writeItem(w, specialEquip);
}
