/*
 * Serves the army editor's requests: armies are read out as text, and unit types are built,
 * changed, placed, taken back and deleted. The handlers check the form first and then take the
 * database lock; those that write also open a transaction, and commit is the last step, reached
 * once the statements before it have succeeded. A unit type's available count is its copies not
 * standing in a squad, so built equals available plus its rows in placements. Whatever adds or
 * removes a placement must adjust available in the same transaction.
 */
#include "server/ArmyScripts.h"

#include <algorithm>
#include <map>
#include <set>

#include "server/Answers.h"
#include "server/ArenaScripts.h"
#include "server/ArmyStore.h"
#include "server/PlayerStore.h"
#include "server/TaggedText.h"
#include "server/Transaction.h"

namespace server {

namespace {

const char* const kNoArmy = "There is no such army.";
const char* const kNoUnit = "There is no such unit in this army.";

// A missing field and a number outside 1 to 6 both come back as nothing, so callers that use this
// answer both alike.
std::optional<int> armyOf(const ScriptRequest& r, const char* field = "army_id") {
    std::optional<std::int32_t> id = r.form.integer(field);
    if (!id || *id < 1 || *id > ArmyStore::kArmyCount) return std::nullopt;
    return *id;
}

// Writes the count itself, not a difference, so the caller must have read the old count under the
// same lock.
bool setAvailable(Database& db, int userId, int armyId, int unitId, int available) {
    Statement q =
        db.prepare("UPDATE units SET available = ?4 WHERE user_id = ?1 AND army_id = ?2 AND unit_id = ?3");
    return q.bind(1, userId).bind(2, armyId).bind(3, unitId).bind(4, available).run();
}

// Counts placed copies, not unit types: a type worth 40 that stands in three places uses 120
// points, and copies still in the list use none. Empty cells hold -1, which matches no type, since
// createArmyUnit takes ids from 1 up.
int usedPoints(Database& db, const EquipmentCatalog& catalog, int userId, int armyId) {
    std::vector<UnitType> units = ArmyStore::units(db, userId, armyId);
    ArmyStore::Anchors a = ArmyStore::anchors(db, userId, armyId);
    int used = 0;
    for (const auto& squad : a)
        for (int id : squad) {
            auto u = std::find_if(units.begin(), units.end(), [&](const UnitType& t) { return t.id == id; });
            if (u != units.end()) used += ArmyStore::unitValue(*u, catalog);
        }
    return used;
}

}  // namespace

// The handlers capture this, so the object must live as long as the table may call them.
void ArmyScripts::addTo(ScriptTable& table) {
    table.add("getArmyInfo.php", true, [this](const ScriptRequest& r) { return getArmyInfo(r); });
    table.add("getOthersArmyInfo.php", true, [this](const ScriptRequest& r) { return getOthersArmyInfo(r); });
    table.add("createArmyUnit.php", true, [this](const ScriptRequest& r) { return createArmyUnit(r); });
    table.add("deleteArmyUnit.php", true, [this](const ScriptRequest& r) { return deleteArmyUnit(r); });
    table.add("changeArmyUnitPlace.php", true,
              [this](const ScriptRequest& r) { return changeArmyUnitPlace(r); });
    table.add("changeSquadSpeed.php", true, [this](const ScriptRequest& r) { return changeSquadSpeed(r); });
    table.add("resetArmy.php", true, [this](const ScriptRequest& r) { return resetArmy(r); });
}

engine::PlistValue ArmyScripts::getArmyInfo(const ScriptRequest& r) {
    const std::string* list = r.form.text("army_id");
    if (!list) return Answers::error(Answers::kMalformed);
    // A set drops repeats and sorts: "3|1|3" is answered with armies 1 and 3, one entry each.
    std::set<int> ids;
    std::size_t start = 0;
    // Takes one number per turn and ends after the piece with no bar behind it. For "2|5" the
    // first turn reads 2 and moves start to 2, the second reads 5 and stops. One bad piece refuses
    // the whole request before the database is touched.
    while (true) {
        std::size_t bar = list->find('|', start);
        std::optional<std::int32_t> id = FormBody::parseInteger(std::string_view(*list).substr(
            start, bar == std::string::npos ? std::string::npos : bar - start));
        if (!id || *id < 1 || *id > ArmyStore::kArmyCount) return Answers::error(kNoArmy);
        ids.insert(*id);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    auto lock = ctx_.db.lock();
    engine::PlistValue d = Answers::empty();
    for (int id : ids) {
        std::optional<std::string> army = ArmyStore::encode(ctx_.db, ctx_.equipment, r.userId, id);
        // One unreadable army fails the whole answer, so the game never gets a list with an army
        // silently left out.
        if (!army) return Answers::error(Answers::kStorage);
        Answers::put(d, std::to_string(id), *army);
    }
    return d;
}

engine::PlistValue ArmyScripts::getOthersArmyInfo(const ScriptRequest& r) {
    std::optional<std::int32_t> other = r.form.integer("army_user_id");
    std::optional<int> army = armyOf(r);
    if (!other || !army) return Answers::error(Answers::kMalformed);
    // The permission and the army are read under one lock, so the answer cannot mix two states of
    // the database. The owner's id is not checked here; maySeeArmy decides on it.
    auto lock = ctx_.db.lock();
    if (!ArenaScripts::maySeeArmy(ctx_.db, r.userId, *other, *army))
        return Answers::error("You can only see the armies of your friends.");
    std::optional<std::string> text = ArmyStore::encode(ctx_.db, ctx_.equipment, *other, *army);
    if (!text) return Answers::error(Answers::kStorage);
    engine::PlistValue d = Answers::empty();
    Answers::put(d, "army_info", *text);
    return d;
}

// Builds a new type or changes an existing one: a unit_id already in the army is overwritten, any
// other is inserted. The cost in the form is never stored, just compared with the server's own
// sum.
engine::PlistValue ArmyScripts::createArmyUnit(const ScriptRequest& r) {
    std::optional<int> army = armyOf(r);
    std::optional<std::int32_t> unitId = r.form.integer("unit_id");
    std::optional<std::int32_t> count = r.form.integer("own_count");
    std::optional<std::int32_t> cost = r.form.integer("cost_point");
    const std::string* partInfo = r.form.text("part_info");
    if (!army || !unitId || !count || !cost || !partInfo) return Answers::error(Answers::kMalformed);
    if (*unitId < 1) return Answers::error(kNoUnit);
    if (*count < 1 || *count > kMaxBuilt) return Answers::error("A unit type is built 1 to 99 times.");

    // part_info comes as creature|armour|weapon|shield|special.
    std::vector<std::string> pieces = TaggedText::split(*partInfo, "|");
    // The loop below indexes five pieces, so any other number has to be refused first.
    if (pieces.size() != 5) return Answers::error(Answers::kMalformed);
    UnitType unit;
    unit.id = *unitId;
    unit.built = unit.available = *count;
    // The stored order is creature, weapon, shield, armour, special, so the form's second piece
    // goes to slot 3. "7|20|31|42|-1" becomes the parts 7, 31, 42, 20, -1.
    const int slotOfPiece[5] = {0, 3, 1, 2, 4};
    for (int i = 0; i < 5; ++i) {
        std::optional<std::int32_t> id = FormBody::parseInteger(pieces[i]);
        if (!id) return Answers::error(Answers::kMalformed);
        // Any negative number becomes -1, the single mark for an empty slot; 0 still counts as an
        // equipment id.
        unit.parts[slotOfPiece[i]] = *id < 0 ? -1 : *id;
    }
    std::string why;
    if (!StarterKit::validParts(unit, ctx_.equipment, &why))
        return Answers::error("This unit cannot be built: " + why + ".");
    if (*cost != ArmyStore::unitValue(unit, ctx_.equipment))
        return Answers::error("The unit's cost does not match its equipment.");

    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    std::vector<UnitType> units = ArmyStore::units(ctx_.db, r.userId, *army);
    auto existing =
        std::find_if(units.begin(), units.end(), [&](const UnitType& u) { return u.id == unit.id; });
    // The limit holds for new types alone, so an army with 60 types can still have one of them
    // changed.
    if (existing == units.end() && static_cast<int>(units.size()) >= kMaxUnitTypes)
        return Answers::error("This army holds as many unit types as it can.");

    // Every copy of every unit type of the army takes one of each of its pieces from the collection.
    std::map<int, int> need;
    // The type's old version is left out and its new one added instead. If another type built 3
    // times uses a piece and this type goes from 2 to 5 copies with it, the need is 3 + 5 = 8.
    // Just this army is counted, so the same collection can equip each of the armies.
    for (const UnitType& u : units)
        if (u.id != unit.id)
            for (int id : u.parts)
                if (id >= 0) need[id] += u.built;
    for (int id : unit.parts)
        if (id >= 0) need[id] += unit.built;
    std::map<int, int> owned = PlayerStore::collection(ctx_.db, r.userId);
    // Checking this unit's pieces is enough, because the change raises the need for no others. A
    // piece the player does not own is missing from the map, and owned[id] then gives 0.
    for (int id : unit.parts)
        if (id >= 0 && owned[id] < need[id])
            return Answers::error("There is not enough equipment for this unit.");

    if (existing != units.end()) {
        // A changed type comes off the squads; its copies go back to the list.
        unit.name = existing->name;
        Statement off =
            ctx_.db.prepare("DELETE FROM placements WHERE user_id = ?1 AND army_id = ?2 AND unit_id = ?3");
        Statement update = ctx_.db.prepare(
            "UPDATE units SET available = ?4, built = ?4, creature = ?5, weapon = ?6, shield = ?7, armour = "
            "?8, "
            "special = ?9 WHERE user_id = ?1 AND army_id = ?2 AND unit_id = ?3");
        // The fourth value fills both available and built: with the placements deleted, every copy
        // is free again.
        update.bind(1, r.userId).bind(2, *army).bind(3, unit.id).bind(4, unit.built);
        // Parameters 5 to 9 follow the slot order of parts, so the column order in the statement
        // must stay the same.
        for (int s = 0; s < 5; ++s) update.bind(5 + s, unit.parts[s]);
        if (!off.bind(1, r.userId).bind(2, *army).bind(3, unit.id).run() || !update.run())
            return Answers::error(Answers::kStorage);
    } else {
        unit.name = "New Unit";
        if (!ArmyStore::insertUnit(ctx_.db, r.userId, *army, unit)) return Answers::error(Answers::kStorage);
    }
    if (!t.commit()) return Answers::error(Answers::kStorage);
    return Answers::empty();
}

engine::PlistValue ArmyScripts::deleteArmyUnit(const ScriptRequest& r) {
    std::optional<int> army = armyOf(r);
    std::optional<std::int32_t> unitId = r.form.integer("unit_id");
    if (!army || !unitId) return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    Statement del = ctx_.db.prepare("DELETE FROM units WHERE user_id = ?1 AND army_id = ?2 AND unit_id = ?3");
    if (!del.bind(1, r.userId).bind(2, *army).bind(3, *unitId).run())
        return Answers::error(Answers::kStorage);
    // Asked before the second delete runs, because the count has to be that of the units row. Zero
    // means the army had no such type.
    if (ctx_.db.changes() != 1) return Answers::error(kNoUnit);
    // The type's placed copies go with it; otherwise anchors would name a unit that no longer
    // exists, and fits would still hold their cells occupied.
    Statement off =
        ctx_.db.prepare("DELETE FROM placements WHERE user_id = ?1 AND army_id = ?2 AND unit_id = ?3");
    if (!off.bind(1, r.userId).bind(2, *army).bind(3, *unitId).run() || !t.commit())
        return Answers::error(Answers::kStorage);
    return Answers::empty();
}

// Handles three moves: list to cell, cell to list and cell to cell. The first part takes the unit
// from its start and the second sets it down, both working on the same copy of the anchors.
engine::PlistValue ArmyScripts::changeArmyUnitPlace(const ScriptRequest& r) {
    std::optional<int> army = armyOf(r);
    std::optional<std::int32_t> unitId = r.form.integer("unit_id");
    std::optional<std::int32_t> ss = r.form.integer("start_squad"), sp = r.form.integer("start_pos");
    std::optional<std::int32_t> es = r.form.integer("end_squad"), ep = r.form.integer("end_pos");
    if (!army || !unitId || !ss || !sp || !es || !ep) return Answers::error(Answers::kMalformed);
    // -1 / -1 is the army's unit list; anything else must be a cell.
    auto isList = [](int s, int p) { return s == -1 && p == -1; };
    auto isCell = [](int s, int p) {
        return s >= 0 && s < ArmyStore::kSquads && p >= 0 && p < ArmyStore::kCells;
    };
    // A half-filled pair such as -1 / 3 is neither list nor cell and is refused, as is a move from
    // list to list.
    bool fromList = isList(*ss, *sp), toList = isList(*es, *ep);
    if ((!fromList && !isCell(*ss, *sp)) || (!toList && !isCell(*es, *ep)) || (fromList && toList))
        return Answers::error("This is not a place in the army.");

    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    std::vector<UnitType> units = ArmyStore::units(ctx_.db, r.userId, *army);
    auto unit = std::find_if(units.begin(), units.end(), [&](const UnitType& u) { return u.id == *unitId; });
    if (unit == units.end()) return Answers::error(kNoUnit);
    ArmyStore::Anchors anchors = ArmyStore::anchors(ctx_.db, r.userId, *army);

    if (fromList) {
        if (unit->available < 1) return Answers::error("Every copy of this unit is placed already.");
        // Points are spent only when a copy leaves the list; a move between cells keeps the sum.
        // With 960 used, a unit worth 40 still goes in at exactly 1000, and one worth 41 does not.
        if (usedPoints(ctx_.db, ctx_.equipment, r.userId, *army) +
                ArmyStore::unitValue(*unit, ctx_.equipment) >
            kPointBudget)
            return Answers::error("The army has not enough points left for this unit.");
    } else {
        // The start must be the unit's anchor cell; a cell it merely covers does not hold its id
        // here.
        if (anchors[*ss][*sp] != *unitId) return Answers::error("This unit is not at that place.");
        // Cleared in memory as well as in the table, so that fits does not count the unit's old
        // cells against it. A large unit can thus move by one cell, onto part of its own former
        // place.
        anchors[*ss][*sp] = -1;
        Statement off = ctx_.db.prepare(
            "DELETE FROM placements WHERE user_id = ?1 AND army_id = ?2 AND squad = ?3 AND cell = ?4");
        if (!off.bind(1, r.userId).bind(2, *army).bind(3, *ss).bind(4, *sp).run())
            return Answers::error(Answers::kStorage);
    }
    if (toList) {
        if (!setAvailable(ctx_.db, r.userId, *army, unit->id, unit->available + 1))
            return Answers::error(Answers::kStorage);
    } else {
        if (!ArmyStore::fits(anchors, *es, *ep, StarterKit::footprint(*unit, ctx_.equipment), units,
                             ctx_.equipment))
            return Answers::error("The unit does not fit there.");
        if (!ArmyStore::place(ctx_.db, r.userId, *army, *es, *ep, unit->id))
            return Answers::error(Answers::kStorage);
        // A move between cells leaves the free count alone, since the copy was already out of the
        // list.
        if (fromList && !setAvailable(ctx_.db, r.userId, *army, unit->id, unit->available - 1))
            return Answers::error(Answers::kStorage);
    }
    if (!t.commit()) return Answers::error(Answers::kStorage);
    return Answers::empty();
}

engine::PlistValue ArmyScripts::changeSquadSpeed(const ScriptRequest& r) {
    std::optional<int> army = armyOf(r);
    std::optional<std::int32_t> squad = r.form.integer("squad_id");
    std::optional<std::int32_t> speed = r.form.integer("speed");
    if (!army || !squad || !speed) return Answers::error(Answers::kMalformed);
    // Squads are numbered from 0 here, while the army text written by ArmyStore::encode numbers
    // them from 1.
    if (*squad < 0 || *squad >= ArmyStore::kSquads) return Answers::error("There is no such squad.");
    if (*speed < 0 || *speed > 2) return Answers::error("There is no such speed.");
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    Statement q =
        ctx_.db.prepare("UPDATE squads SET speed = ?4 WHERE user_id = ?1 AND army_id = ?2 AND squad = ?3");
    // createArmies writes a row for each squad, so an update that changes no row is answered as a
    // storage error and not as a wrong squad.
    if (!q.bind(1, r.userId).bind(2, *army).bind(3, *squad).bind(4, *speed).run() || ctx_.db.changes() != 1 ||
        !t.commit())
        return Answers::error(Answers::kStorage);
    return Answers::empty();
}

// Clears the squads but keeps the unit types and the squads' speeds.
engine::PlistValue ArmyScripts::resetArmy(const ScriptRequest& r) {
    std::optional<int> army = armyOf(r);
    if (!army) return Answers::error(Answers::kMalformed);
    auto lock = ctx_.db.lock();
    Transaction t(ctx_.db);
    if (!t.active()) return Answers::error(Answers::kStorage);
    // Every placed copy goes back to its unit type's list.
    Statement back = ctx_.db.prepare(
        "UPDATE units SET available = available + (SELECT COUNT(*) FROM placements p WHERE p.user_id = "
        "units.user_id "
        "AND p.army_id = units.army_id AND p.unit_id = units.unit_id) WHERE user_id = ?1 AND army_id = ?2");
    Statement off = ctx_.db.prepare("DELETE FROM placements WHERE user_id = ?1 AND army_id = ?2");
    // The order matters: the first statement counts the placements that the second deletes. A type
    // built 5 times with 2 copies placed goes from 3 available back to 5; the other way round it
    // would stay at 3.
    if (!back.bind(1, r.userId).bind(2, *army).run() || !off.bind(1, r.userId).bind(2, *army).run() ||
        !t.commit())
        return Answers::error(Answers::kStorage);
    return Answers::empty();
}

}  // namespace server
