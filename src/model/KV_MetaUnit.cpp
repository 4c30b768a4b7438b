#include "model/KV_MetaUnit.h"

#include <utility>

#include "app/KV_TextFactory.h"
#include "definitions/DefinitionText.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/TextCutter.h"
#include "definitions/TextWriter.h"

namespace {
// Made once: every cell of every squad is a unit and asks for the name.
const std::string kDefaultNameId = "DEFAULT_UNIT_NAME";

MetaSquadSpeed* holdSpeed() {
    MetaSquadSpeedEnum::instance();
    return MetaSquadSpeedEnum::SPEED_HOLD;
}
}  // namespace

KV_MetaUnit::KV_MetaUnit(int id) : KV_MetaUnit(id, DefaultName()) {}

KV_MetaUnit::KV_MetaUnit(int id, std::string name)
    : KV_MetaUnit(id, std::move(name), CellDefaults::current()) {}

KV_MetaUnit::KV_MetaUnit(int id, std::string name, const CellDefaults& defaults,
                         engine::RefPtr<MetaPlayerEquipement> givenLoadout)
    : position(-1, -1),
      id(id),
      availableCount(0),
      builtCount(0),
      name(std::move(name)),
      speed(defaults.speed),
      animSet(defaults.animSet),
      loadout(givenLoadout ? std::move(givenLoadout)
                           : engine::adopt(new MetaPlayerEquipement(defaults.emptyItem))) {}

KV_MetaUnit::CellDefaults KV_MetaUnit::CellDefaults::current() {
    // In the order a unit has always asked: the registries come up in that order when none is loaded.
    MetaSquadSpeed* const hold = holdSpeed();
    ModelAnim* const set = ModelAnimEnum::GetFromSlot(0);
    return {hold, set, ModelEquipementEnum::GetFromId(-1)};
}

KV_MetaUnit::~KV_MetaUnit() = default;

std::string KV_MetaUnit::DefaultName() {
    return KV_TextFactory::GetMsg(kDefaultNameId);
}

void KV_MetaUnit::Copy(const KV_MetaUnit& other) {
    id = other.id;
    position = other.position;
    speed = other.speed;
    name = other.name;
    availableCount = other.availableCount;
    builtCount = other.builtCount;
    animSet = other.animSet ? ModelAnimEnum::GetFromId(other.animSet->id) : ModelAnimEnum::GetFromSlot(0);
    loadout->Copy(*other.loadout);
}

void KV_MetaUnit::copyCurrent(const KV_MetaUnit& other, ModelAnim* set) {
    id = other.id;
    position = other.position;
    speed = other.speed;
    name = other.name;
    availableCount = other.availableCount;
    builtCount = other.builtCount;
    animSet = set;
    loadout->copyCurrent(*other.loadout);
}

void KV_MetaUnit::Decode(const std::string& text, const Inventory& creatureInventory,
                         const Inventory& otherInventory) {
    decodeText(text, creatureInventory, otherInventory);
}

namespace {
struct PlainUnit {
    int id, available, built;
    std::string_view name, loadout;
};

// Whether the cut would skip nothing at the front of a piece of text.
bool startsClear(std::string_view text, std::string_view tag) {
    return text.empty() || tag.find(text.front()) == std::string_view::npos;
}

// "id[U]name[U]available[U]built[U]loadout" as the server writes it: plain numbers, and a name and a
// loadout that start with no character of the tag and hold no tag.
bool readPlainUnit(std::string_view text, PlainUnit& unit) {
    const std::string_view tag = KV_MetaUnit::SEPARATOR;
    if (!takePlainInt(text, unit.id) || !takeTag(text, tag)) return false;
    const std::size_t nameEnd = TextCutter::find(text, tag, 0);
    if (nameEnd == std::string_view::npos || nameEnd == 0 || !startsClear(text, tag)) return false;
    unit.name = text.substr(0, nameEnd);
    text.remove_prefix(nameEnd + tag.size());
    if (!takePlainInt(text, unit.available) || !takeTag(text, tag) || !takePlainInt(text, unit.built))
        return false;
    unit.loadout = {};
    if (text.empty()) return true;
    if (!takeTag(text, tag) || !startsClear(text, tag) ||
        TextCutter::find(text, tag, 0) != std::string_view::npos)
        return false;
    unit.loadout = text;
    return true;
}
}  // namespace

void KV_MetaUnit::decodeText(std::string_view text, const Inventory& creatureInventory,
                             const Inventory& otherInventory) {
    PlainUnit plain;
    if (readPlainUnit(text, plain)) {
        id = plain.id;
        name = plain.name;
        availableCount = plain.available;
        builtCount = plain.built;
        loadout->decodeText(plain.loadout);
    } else {
        TextCutter fields(text, SEPARATOR);
        id = leadingInt(fields.nextOrEmpty());
        name = fields.nextOrEmpty();
        availableCount = leadingInt(fields.nextOrEmpty());
        builtCount = leadingInt(fields.nextOrEmpty());
        loadout->decodeText(fields.nextOrEmpty());
    }

    // Read through the definitions, so that a slot left empty stays unmade.
    MetaPlayerEquipement& equipment = *loadout;
    for (const auto& item : creatureInventory)
        if (item && item->definition->id == equipment.definitionAt(0)->id)
            equipment.set_creatureEquip(item.get());
    for (const auto& item : otherInventory) {
        if (!item) continue;
        const int itemId = item->definition->id;
        if (itemId == equipment.definitionAt(1)->id) equipment.set_weaponEquip(item.get());
        if (itemId == equipment.definitionAt(2)->id) equipment.set_shieldEquip(item.get());
        if (itemId == equipment.definitionAt(3)->id) equipment.set_armorEquip(item.get());
        if (itemId == equipment.definitionAt(4)->id) equipment.set_specialEquip(item.get());
    }
}

std::string KV_MetaUnit::Encode() const {
    std::string out;
    appendEncoded(out);
    return out;
}

void KV_MetaUnit::appendEncoded(std::string& out) const {
    {
        TextWriter w(out, 3 * TextWriter::INT_ROOM + name.size() + 4 * SEPARATOR.size());
        w.putInt(id);
        w.put(SEPARATOR);
        w.put(name);
        w.put(SEPARATOR);
        w.putInt(availableCount);
        w.put(SEPARATOR);
        w.putInt(builtCount);
        w.put(SEPARATOR);
    }
    loadout->appendEncoded(out);
}

namespace {
// The set each artillery piece uses, by the piece's position in the equipment table.
struct ArtillerySet {
    int equipmentSlot, animSet;
};
constexpr ArtillerySet kArtillery[] = {{4, 21},  {5, 1},   {6, 30}, {14, 3},
                                       {15, 12}, {16, 16}, {17, 5}, {25, 8}};

// Humanoid sets: one row per weapon test, in the order the tests override each other; columns
// horse, boar, on foot.
enum Mount { HORSE, BOAR, FOOT };
constexpr int kOneHand[] = {25, 19, 26};
constexpr int kTwoHand[] = {13, 28, 27};
constexpr int kSpear[] = {2, 29, 4};
constexpr int kStaff[] = {20, 18, 6};
constexpr int kPistol[] = {23, 22, 24};
constexpr int kBow[] = {17, 11, 31};
constexpr int kMusket[] = {9, 10, 14};
}  // namespace

void KV_MetaUnit::ChooseAnimSet() {
    const MetaEquipement* creature = loadout->get_creatureEquip();
    if (creature->isArtillery()) {
        // An artillery piece the table does not list keeps whatever set it had.
        for (const auto& a : kArtillery)
            if (ModelEquipementEnum::IsInSlot(creature->definition.get(), a.equipmentSlot))
                animSet = ModelAnimEnum::GetFromSlot(a.animSet);
        return;
    }
    const MetaEquipement* special = loadout->get_specialEquip();
    const Mount mount = special->isHorse() ? HORSE : special->isBoar() ? BOAR : FOOT;
    const MetaEquipement* weapon = loadout->get_weaponEquip();
    // A unit being created counts as one-handed, and so does a placed unit whose weapon item is
    // marked with the quantity -1.
    const bool oneHand =
        weapon->is1Hand() || id == ID_NEW || (id != ID_EMPTY && id != ID_COVERED && weapon->quantity == -1);
    const int* row = nullptr;
    if (oneHand) row = kOneHand;
    if (weapon->is2Hand()) row = kTwoHand;
    if (weapon->isSpear()) row = kSpear;
    if (weapon->isStaff()) row = kStaff;
    if (weapon->isPistol()) row = kPistol;
    if (weapon->isBow()) row = kBow;
    if (weapon->isMusket()) row = kMusket;
    if (row) animSet = ModelAnimEnum::GetFromSlot(row[mount]);
}
