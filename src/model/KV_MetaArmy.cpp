/*
 * Keeps an army's unit types, free pieces, placed units and used points in step. Placing and
 * removing go through the squads, and the points are adjusted here; building and scrapping unit
 * types move pieces through changeItems. The text form holds a header, the unit types and then the
 * squads. Decode follows that order, because each squad record is read with the position at which
 * the newly added unit types begin.
 */
#include "model/KV_MetaArmy.h"

#include <algorithm>
#include <string_view>

#include "definitions/DefinitionText.h"
#include "definitions/ModelEquipement.h"
#include "definitions/TextCutter.h"
#include "definitions/TextWriter.h"
#include "model/KVUtilsUnits.h"
#include "model/SaturatingInt.h"

namespace {
// Fixed positions of the header fields; unit records begin at FIRST_UNIT, and the squads follow at
// a place that depends on the unit count.
enum Field { ID = 0, USED_POINTS = 1, NAME = 2, UNIT_COUNT = 3, FIRST_UNIT = 4 };
constexpr int kSquadColumns[KV_MetaArmy::SQUAD_COUNT] = {12, 9, 6, 3, 0};
}  // namespace

KV_MetaArmy::KV_MetaArmy(int id) : id(id), usedPoints(0), pointBudget(POINT_BUDGET) {
    for (int s = 0; s < SQUAD_COUNT; ++s)
        squads[static_cast<std::size_t>(s)] = engine::adopt(new KV_MetaSquad(s + 1, this, kSquadColumns[s]));
}

KV_MetaArmy::~KV_MetaArmy() {
    // A squad that someone else still holds must not reach back into a freed army.
    for (auto& squad : squads) squad->army = nullptr;
}

KV_MetaSquad* KV_MetaArmy::GetSquad(int n) const {
    return n >= 1 && n <= SQUAD_COUNT ? squads[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

KV_MetaUnit* KV_MetaArmy::GetInventoryUnit(int unitId) const {
    for (const auto& unit : unitInventory)
        if (unit && unit->id == unitId) return unit.get();
    return nullptr;
}

bool KV_MetaArmy::CanAddUnitToArmy(const GridPos& pos, const KV_MetaUnit* unit,
                                   const KV_MetaSquad* squad) const {
    return squad && squad->CanAddUnit(pos, unit);
}

bool KV_MetaArmy::AddUnitToArmy(const GridPos& pos, const KV_MetaUnit* unit, KV_MetaSquad* squad) {
    // The points change only after the squad has accepted the unit, so a refused placement leaves
    // the army as it was.
    if (!squad || !squad->AddUnit(pos, unit)) return false;
    usedPoints = saturatingAdd(usedPoints, unit->loadout->get_Value());
    return true;
}

bool KV_MetaArmy::AddUnitToArmyDecode(const GridPos& pos, const KV_MetaUnit* unit, KV_MetaSquad* squad) {
    return squad && squad->AddUnit(pos, unit);
}

void KV_MetaArmy::RemoveUnitFromArmy(const GridPos& pos, const KV_MetaUnit* unit, KV_MetaSquad* squad) {
    if (!squad || !unit) return;
    // Read before the cells are emptied: the caller may hand over the anchor cell itself.
    const int value = unit->loadout->get_Value();
    squad->RemoveUnit(pos, unit);
    // Widened before the minus sign, because the smallest int has no positive counterpart.
    usedPoints = saturatingAdd(usedPoints, -static_cast<long long>(value));
}

void KV_MetaArmy::ReturnUnitFromArmy(KV_MetaUnit* unit) {
    if (!unit || unit->id < 0) return;  // empty and covered cells are no placed unit
    // A snapshot, since unit may be one of the cells about to be emptied.
    KV_MetaUnit placed(unit->id);
    placed.Copy(*unit);
    const int value = placed.loadout->get_Value();
    for (const auto& squad : squads)
        for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) {
            // Covered cells have negative ids, so a match is an anchor and each placed copy counts
            // once. A type worth 50 that stands twice lowers the used points by 100.
            if (squad->cells[static_cast<std::size_t>(i)]->id != placed.id) continue;
            usedPoints = saturatingAdd(usedPoints, -static_cast<long long>(value));
            squad->RemoveUnit(KV_MetaSquad::GetPosInSquad(i), &placed);
            unit->availableCount = saturatingAdd(unit->availableCount, 1);
        }
}

void KV_MetaArmy::changeItems(const KV_MetaUnit* unit, int sign) {
    if (!unit) return;
    // Pieces for all built copies together: 3 built copies give -3 when taken and +3 when
    // returned, for each slot that uses the piece.
    const long long amount = static_cast<long long>(sign) * unit->builtCount;
    const MetaPlayerEquipement& loadout = *unit->loadout;
    // Slot 0 is the creature and is looked up in the creature stock only; slots 1 to 4 are looked
    // up in the other stock.
    const int creatureId = loadout.definitionAt(0)->id;
    for (const auto& item : creatureInventory) {
        if (!item) continue;
        const int itemId = item->definition->id;
        if (itemId >= 0 && itemId == creatureId) item->quantity = saturatingAdd(item->quantity, amount);
    }
    const ModelEquipement* slots[] = {loadout.definitionAt(1), loadout.definitionAt(2),
                                      loadout.definitionAt(3), loadout.definitionAt(4)};
    for (const auto& item : otherInventory) {
        if (!item) continue;
        const int itemId = item->definition->id;
        // Entries with a negative id stay unchanged, even if a slot carries the same id.
        if (itemId < 0) continue;
        // There is no break after a match, so a piece in two slots of a type built 3 times changes
        // by 6.
        for (const ModelEquipement* slot : slots)
            if (slot->id == itemId) item->quantity = saturatingAdd(item->quantity, amount);
    }
}

void KV_MetaArmy::RemoveUnitItems(const KV_MetaUnit* unit) {
    changeItems(unit, -1);
}

void KV_MetaArmy::ReturnUnitItems(const KV_MetaUnit* unit) {
    changeItems(unit, +1);
}

void KV_MetaArmy::AddInventoryUnit(KV_MetaUnit* unit) {
    if (!unit) return;
    // With ids 1, 2 and 4 in use the new one is 3. It is written to the caller's unit too, so that
    // RefreshInventoryUnitAt can later match the stored copy by id.
    unit->id = KVUtils::GetAnIdThatNotUsed(unitInventory);
    engine::RefPtr<KV_MetaUnit> copy = engine::adopt(new KV_MetaUnit(unit->id));
    copy->Copy(*unit);
    unitInventory.insert(unitInventory.begin(), copy);
}

void KV_MetaArmy::RemoveUnitFromInventory(const KV_MetaUnit* unit) {
    if (!unit) return;
    // Read once: unit may be one of the unit types about to go.
    const int unitId = unit->id;
    // Runs from the back, so an erase shifts only entries already checked. The index is unsigned
    // and is tested before it is lowered, so index 0 is still visited and an empty inventory ends
    // at once.
    for (std::size_t i = unitInventory.size(); i-- > 0;)
        if (unitInventory[i]->id == unitId) unitInventory.erase(unitInventory.begin() + static_cast<long>(i));
}

void KV_MetaArmy::RefreshInventoryUnitAt(const KV_MetaUnit* unit) {
    if (!unit) return;
    // The object itself is skipped, since the caller may pass the very entry held in the
    // inventory.
    for (const auto& type : unitInventory)
        if (type && type->id == unit->id && type.get() != unit) type->Copy(*unit);
}

int KV_MetaArmy::GetNumUnitInArmy() const {
    int count = 0;
    // Empty and covered cells have negative ids, so a unit that fills several cells counts once,
    // at its anchor.
    for (const auto& squad : squads)
        for (const auto& cell : squad->cells) count += cell->id >= 0 ? 1 : 0;
    return count;
}

void KV_MetaArmy::ResetArmy() {
    usedPoints = 0;
    for (const auto& squad : squads) squad->ResetSquad();
    pointBudget = POINT_BUDGET;
}

void KV_MetaArmy::Copy(const KV_MetaArmy& other) {
    name = other.name;
    id = other.id;
    usedPoints = other.usedPoints;
    pointBudget = other.pointBudget;
    // Copied into this army's own squads, so pointers from GetSquad stay valid.
    for (std::size_t s = 0; s < squads.size(); ++s) squads[s]->Copy(*other.squads[s]);
}

void KV_MetaArmy::Decode(const std::string& text) {
    // The pieces are views into text, not copies, so they hold only as long as text does.
    std::vector<std::string_view> fields;
    fields.reserve(FIRST_UNIT + 64);
    TextCutter cutter(text, SEPARATOR);
    for (std::string_view piece; cutter.next(piece);) fields.push_back(piece);
    const std::size_t count = fields.size();
    if (ID < count) id = leadingInt(fields[ID]);
    if (USED_POINTS < count) usedPoints = leadingInt(fields[USED_POINTS]);
    if (NAME < count) name = fields[NAME];
    // A negative count would lay the squads over the header.
    const std::size_t units =
        UNIT_COUNT < count ? static_cast<std::size_t>(std::max(0, leadingInt(fields[UNIT_COUNT]))) : 0;
    // Decoding appends, so the types of this record start here and not at 0 when the army already
    // had some.
    const std::size_t firstNew = unitInventory.size();
    // Reserves for records that can exist, not for the count claimed: with 9 fields and a count of
    // 1,000,000 it is 9 - 4 = 5 more. The inner min keeps the unsigned subtraction from wrapping
    // when there are fewer than 4 fields.
    unitInventory.reserve(firstNew + std::min(units, count - std::min(count, std::size_t{FIRST_UNIT})));
    for (std::size_t k = 0; k < units && FIRST_UNIT + k < count; ++k) {
        // Nameless: the record gives the name.
        engine::RefPtr<KV_MetaUnit> unit =
            engine::adopt(new KV_MetaUnit(KV_MetaUnit::ID_EMPTY, std::string()));
        unit->decodeText(fields[FIRST_UNIT + k], creatureInventory, otherInventory);
        unitInventory.push_back(unit);
    }
    // The squads sit where the given count puts them, even when fewer unit records came.
    for (std::size_t s = 0; s < squads.size(); ++s) {
        // With 2 unit types the units are fields 4 and 5, and the squads are fields 6 to 10. A
        // squad whose field is absent is left alone.
        const std::size_t at = FIRST_UNIT + units + s;
        if (at < count) squads[s]->decodeRecord(fields[at], firstNew);
    }
}

std::string KV_MetaArmy::Encode() const {
    // Room for the longest record each part may write, so that the text is never moved while it
    // grows.
    constexpr std::size_t kLoadoutRoom = MetaPlayerEquipement::SLOT_COUNT * 40;
    constexpr std::size_t kSquadRoom = (3 + KV_MetaSquad::CELL_COUNT) * 16;
    // An estimate per part: a fixed share for the header, the name's length, and room for each
    // squad and unit type.
    std::size_t room = 128 + name.size() + squads.size() * kSquadRoom;
    for (const auto& unit : unitInventory) room += 64 + unit->name.size() + kLoadoutRoom;
    std::string out;
    out.reserve(room);
    {
        // The writer gets room for three numbers, the name and four separators, and its scope ends
        // before the unit records are appended to the same string.
        TextWriter w(out,
                     2 * TextWriter::INT_ROOM + TextWriter::LONG_ROOM + name.size() + 4 * SEPARATOR.size());
        w.putInt(id);
        w.put(SEPARATOR);
        w.putInt(usedPoints);
        w.put(SEPARATOR);
        w.put(name);
        w.put(SEPARATOR);
        w.putInt(static_cast<long long>(unitInventory.size()));
        w.put(SEPARATOR);
    }
    for (const auto& unit : unitInventory) {
        unit->appendEncoded(out);
        // A separator after each unit but only between squads, so the text does not end in one.
        // With no unit types, squad 1 directly follows the header as field 4, where Decode looks
        // for it.
        out += SEPARATOR;
    }
    for (std::size_t s = 0; s < squads.size(); ++s) {
        if (s) out += SEPARATOR;
        squads[s]->appendEncoded(out);
    }
    return out;
}
