/*
 * Keeps each army in three tables, units, squads and placements, and turns it into the text the
 * game reads. Placements hold just the anchor cell of a copy; fits and encode work out the other
 * cells from the unit's footprint, so a change of equipment needs no rewriting of cells. The
 * writing methods open no transaction, so a caller that needs several rows to stand or fall
 * together must provide one.
 */
#include "server/ArmyStore.h"

#include <algorithm>

namespace server {

namespace {

// The squads' columns on the battlefield, squad 1 first.
constexpr int kColumns[5] = {12, 9, 6, 3, 0};

// Names the game reads back whole: none begins with a character of "[A]".
const char* const kArmyNames[6] = {"Training Army", "Second Army", "Third Army",
                                   "Fourth Army",   "Fifth Army",  "Duel Army"};

}  // namespace

std::string ArmyStore::defaultName(int armyId) {
    // Army ids start at 1 and the names at 0, so army 6 gets the sixth name; an id out of range
    // gets an empty one.
    return armyId >= 1 && armyId <= kArmyCount ? kArmyNames[armyId - 1] : std::string();
}

bool ArmyStore::insertUnit(Database& db, int userId, int armyId, const UnitType& u) {
    Statement q = db.prepare(
        "INSERT INTO units(user_id, army_id, unit_id, name, available, built, creature, weapon, shield, "
        "armour, "
        "special) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    q.bind(1, userId).bind(2, armyId).bind(3, u.id).bind(4, u.name).bind(5, u.available).bind(6, u.built);
    // Parameters 7 to 11 take the parts in slot order: creature, weapon, shield, armour, special.
    for (int s = 0; s < 5; ++s) q.bind(7 + s, u.parts[s]);
    return q.run();
}

// Checks neither room nor free copies: the caller runs fits first and lowers the type's available
// count itself.
bool ArmyStore::place(Database& db, int userId, int armyId, int squad, int cell, int unitId) {
    Statement q = db.prepare(
        "INSERT INTO placements(user_id, army_id, squad, cell, unit_id) VALUES(?1, ?2, ?3, ?4, ?5)");
    return q.bind(1, userId).bind(2, armyId).bind(3, squad).bind(4, cell).bind(5, unitId).run();
}

// Stops at the first insert that fails and leaves the rows already written for the caller to undo.
bool ArmyStore::createArmies(Database& db, int userId, const ArmyLayout& starter) {
    for (int army = 1; army <= kArmyCount; ++army) {
        // Armies 2 to 5 get just their squad rows, at speed 0; changeSquadSpeed updates these rows
        // and never adds one.
        bool stocked = army == 1 || army == kArmyCount;
        for (int s = 0; s < kSquads; ++s) {
            Statement q =
                db.prepare("INSERT INTO squads(user_id, army_id, squad, speed) VALUES(?1, ?2, ?3, ?4)");
            if (!q.bind(1, userId)
                     .bind(2, army)
                     .bind(3, s)
                     .bind(4, stocked ? starter.squads[s].speed : 0)
                     .run())
                return false;
        }
        if (!stocked) continue;
        // Inserted oldest first, so that the army lists them in the starter text's order.
        for (auto u = starter.units.rbegin(); u != starter.units.rend(); ++u)
            if (!insertUnit(db, userId, army, *u)) return false;
        // Values from 1 up are anchors and become placements; lower ones name no unit and are
        // skipped.
        for (int s = 0; s < kSquads; ++s)
            for (int c = 0; c < kCells; ++c)
                if (starter.squads[s].cells[c] >= 1 &&
                    !place(db, userId, army, s, c, starter.squads[s].cells[c]))
                    return false;
    }
    return true;
}

// Lists the newest type first. The failed flag is raised but never cleared, so one flag, set to
// false beforehand, can serve several reads in a row, as in encode.
std::vector<UnitType> ArmyStore::units(Database& db, int userId, int armyId, bool* failed) {
    Statement q = db.prepare(
        "SELECT unit_id, name, available, built, creature, weapon, shield, armour, special FROM units "
        "WHERE user_id = ?1 AND army_id = ?2 ORDER BY seq DESC");
    q.bind(1, userId).bind(2, armyId);
    std::vector<UnitType> list;
    while (q.step()) {
        UnitType u;
        u.id = static_cast<int>(q.integer(0));
        u.name = q.text(1);
        u.available = static_cast<int>(q.integer(2));
        u.built = static_cast<int>(q.integer(3));
        for (int s = 0; s < 5; ++s) u.parts[s] = static_cast<int>(q.integer(4 + s));
        list.push_back(std::move(u));
    }
    if (failed && q.failed()) *failed = true;
    return list;
}

// Nothing is returned both for an unknown unit and for a failed read; a caller that must tell them
// apart has to use units.
std::optional<UnitType> ArmyStore::unit(Database& db, int userId, int armyId, int unitId) {
    for (UnitType& u : units(db, userId, armyId))
        if (u.id == unitId) return u;
    return std::nullopt;
}

ArmyStore::Anchors ArmyStore::anchors(Database& db, int userId, int armyId, bool* failed) {
    Anchors a;
    for (auto& squad : a) squad.fill(-1);
    Statement q =
        db.prepare("SELECT squad, cell, unit_id FROM placements WHERE user_id = ?1 AND army_id = ?2");
    q.bind(1, userId).bind(2, armyId);
    while (q.step()) {
        auto s = q.integer(0), c = q.integer(1);
        // A row outside the 5 squads or 18 cells is passed over, since it would write beyond the
        // arrays.
        if (s >= 0 && s < kSquads && c >= 0 && c < kCells) a[s][c] = static_cast<int>(q.integer(2));
    }
    if (failed && q.failed()) *failed = true;
    return a;
}

std::array<int, ArmyStore::kSquads> ArmyStore::speeds(Database& db, int userId, int armyId, bool* failed) {
    // A squad without a row keeps speed 0.
    std::array<int, kSquads> speeds{};
    Statement q = db.prepare("SELECT squad, speed FROM squads WHERE user_id = ?1 AND army_id = ?2");
    q.bind(1, userId).bind(2, armyId);
    while (q.step()) {
        auto s = q.integer(0);
        if (s >= 0 && s < kSquads) speeds[s] = static_cast<int>(q.integer(1));
    }
    if (failed && q.failed()) *failed = true;
    return speeds;
}

int ArmyStore::placedUnitCount(Database& db, int userId, int armyId) {
    Statement q = db.prepare("SELECT COUNT(*) FROM placements WHERE user_id = ?1 AND army_id = ?2");
    q.bind(1, userId).bind(2, armyId);
    // A count that cannot be read comes back as 0, the same as an army with nothing placed.
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

// Adds up the values of the pieces; an id the catalog does not find adds nothing. Pieces worth 10,
// 5 and 8 with two empty slots make 23.
int ArmyStore::unitValue(const UnitType& unit, const EquipmentCatalog& catalog) {
    int value = 0;
    for (int id : unit.parts)
        if (const EquipmentInfo* info = catalog.find(id)) value += info->value;
    return value;
}

// Compares the cells the unit would cover with those of each placed unit in the same squad. A unit
// being moved must be taken out of anchors first, or it blocks itself.
bool ArmyStore::fits(const Anchors& anchors, int squad, int cell, std::pair<int, int> size,
                     const std::vector<UnitType>& units, const EquipmentCatalog& catalog) {
    if (squad < 0 || squad >= kSquads) return false;
    std::vector<int> wanted = StarterKit::coveredCells(cell, size);
    // No cells means that the footprint cannot lie in the squad from this anchor.
    if (wanted.empty()) return false;
    for (int c = 0; c < kCells; ++c) {
        int id = anchors[squad][c];
        if (id < 1) continue;
        auto u = std::find_if(units.begin(), units.end(), [&](const UnitType& t) { return t.id == id; });
        // A placed id without a unit type counts as one cell, and a placed unit whose cells cannot
        // be worked out still holds its anchor, so an occupied anchor is never given away.
        std::vector<int> taken = StarterKit::coveredCells(
            c, u == units.end() ? std::make_pair(1, 1) : StarterKit::footprint(*u, catalog));
        if (taken.empty()) taken.push_back(c);
        for (int t : taken)
            if (std::find(wanted.begin(), wanted.end(), t) != wanted.end()) return false;
    }
    return true;
}

std::optional<std::string> ArmyStore::encode(Database& db, const EquipmentCatalog& catalog, int userId,
                                             int armyId) {
    bool failed = false;
    std::vector<UnitType> list = units(db, userId, armyId, &failed);
    Anchors a = anchors(db, userId, armyId, &failed);
    std::array<int, kSquads> speed = speeds(db, userId, armyId, &failed);
    // One flag gathers the failures of the three reads, so a partly read army is never written
    // out.
    if (failed) return std::nullopt;

    // Starts as a copy of the anchors and gets -2 in the further cells each unit covers. Only
    // cells still at -1 are marked, so another unit's anchor is never overwritten.
    std::array<std::array<int, kCells>, kSquads> cells = a;
    int used = 0;
    for (int s = 0; s < kSquads; ++s) {
        for (int c = 0; c < kCells; ++c) {
            int id = a[s][c];
            if (id < 1) continue;
            auto u = std::find_if(list.begin(), list.end(), [&](const UnitType& t) { return t.id == id; });
            // An anchor whose type is gone costs no points and covers no further cells.
            if (u == list.end()) continue;
            used += unitValue(*u, catalog);
            for (int k : StarterKit::coveredCells(c, StarterKit::footprint(*u, catalog)))
                if (k != c && cells[s][k] == -1) cells[s][k] = -2;
        }
    }

    // The head is id, used points, name and number of types, such as "1[A]120[A]Training
    // Army[A]2[A]".
    std::string out = std::to_string(armyId) + "[A]" + std::to_string(used) + "[A]" + defaultName(armyId) +
                      "[A]" + std::to_string(list.size()) + "[A]";
    for (const UnitType& u : list) {
        out += std::to_string(u.id) + "[U]" + u.name + "[U]" + std::to_string(u.available) + "[U]" +
               std::to_string(u.built) + "[U]";
        for (int s = 0; s < 5; ++s) {
            if (s) out += "[PE]";
            // A unit built 3 times with piece 20 writes "3[M]20" for that slot; an empty slot
            // writes "0[M]-1".
            out += std::to_string(u.parts[s] >= 0 ? u.built : 0) + "[M]" + std::to_string(u.parts[s]);
        }
        out += "[A]";
    }
    for (int s = 0; s < kSquads; ++s) {
        if (s) out += "[A]";
        // Squads are stored from 0 but written from 1: the first one at speed 1 begins
        // "1[S]12[S]1[S]", and its 18 cells follow.
        out += std::to_string(s + 1) + "[S]" + std::to_string(kColumns[s]) + "[S]" +
               std::to_string(speed[s]) + "[S]";
        for (int c = 0; c < kCells; ++c) out += std::to_string(cells[s][c]) + "[S]";
    }
    return out;
}

}  // namespace server
