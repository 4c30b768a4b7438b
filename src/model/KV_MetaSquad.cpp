#include "model/KV_MetaSquad.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "definitions/DefinitionText.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelAnimEnum.h"
#include "definitions/TextCutter.h"
#include "definitions/TextWriter.h"
#include "model/KV_MetaArmy.h"
#include "model/MetaShadow.h"

namespace {
enum Field { ID = 0, COLUMN = 1, SPEED = 2, FIRST_CELL = 3 };

MetaSquadSpeed* holdSpeed() {
    MetaSquadSpeedEnum::instance();
    return MetaSquadSpeedEnum::SPEED_HOLD;
}
}  // namespace

KV_MetaSquad::KV_MetaSquad(int id, KV_MetaArmy* army, int column)
    : column(column), id(id), speed(holdSpeed()), army(army) {
    const std::string name = KV_MetaUnit::DefaultName();
    const KV_MetaUnit::CellDefaults defaults = KV_MetaUnit::CellDefaults::current();
    for (auto& cell : cells) cell = engine::adopt(new KV_MetaUnit(KV_MetaUnit::ID_EMPTY, name, defaults));
}

KV_MetaSquad::~KV_MetaSquad() = default;

GridPos KV_MetaSquad::GetPosInSquad(int i) {
    if (i < 0 || i >= CELL_COUNT) return GridPos(0, 0);
    return GridPos(i / ROWS, i % ROWS);
}

KV_MetaUnit* KV_MetaSquad::GetCell(int i) const {
    return i >= 0 && i < CELL_COUNT ? cells[static_cast<std::size_t>(i)].get() : nullptr;
}

KV_MetaUnit* KV_MetaSquad::GetCellAt(int x, int y) const {
    return inSquad(x, y) ? GetCell(x * ROWS + y) : nullptr;
}

bool KV_MetaSquad::isEmptyAt(int x, int y) const {
    const KV_MetaUnit* cell = GetCellAt(x, y);
    return cell && cell->id == KV_MetaUnit::ID_EMPTY;
}

bool KV_MetaSquad::CanAddUnit(const GridPos& pos, const KV_MetaUnit* unit) const {
    if (!unit) return false;
    return fits(pos, unit->loadout->get_largeur(), unit->loadout->get_hauteur());
}

bool KV_MetaSquad::fits(const GridPos& pos, int width, int height) const {
    if (!inSquad(pos.x, pos.y)) return false;
    for (int i = 0; i < width; ++i) {
        const int x = pos.x - i;
        if (x < 0 || !isEmptyAt(x, pos.y)) return false;
        for (int k = 0; k < height; ++k) {
            const int y = pos.y + k;
            if (y >= ROWS || !isEmptyAt(x, y)) return false;
        }
    }
    return true;
}

bool KV_MetaSquad::AddUnit(const GridPos& pos, const KV_MetaUnit* unit) {
    Placing placing;
    return placeUnit(pos, unit, false, placing);
}

bool KV_MetaSquad::placeUnit(const GridPos& pos, const KV_MetaUnit* unit, bool current, Placing& placing) {
    if (!unit) return false;
    const int width = unit->loadout->get_largeur();
    const int height = unit->loadout->get_hauteur();
    if (!fits(pos, width, height)) return false;
    const int anchor = pos.x * ROWS + pos.y;
    KV_MetaUnit* anchorCell = cells[static_cast<std::size_t>(anchor)].get();
    if (current) {
        // The set Copy would look up, asked once for all the copies of the same set.
        if (!placing.setKnown || placing.setAsked != unit->animSet.get()) {
            placing.setAsked = unit->animSet.get();
            placing.setFound = placing.setAsked ? ModelAnimEnum::GetFromId(placing.setAsked->id)
                                                : ModelAnimEnum::GetFromSlot(0);
            placing.setKnown = true;
        }
        anchorCell->copyCurrent(*unit, placing.setFound);
    } else {
        anchorCell->Copy(*unit);
    }
    anchorCell->position = pos;
    // The fit test has kept the whole footprint inside the squad.
    for (int j = 0; j < width; ++j)
        for (int k = 0; k < height; ++k) {
            auto& cell = cells[static_cast<std::size_t>((pos.x - j) * ROWS + pos.y + k)];
            if (cell->id != KV_MetaUnit::ID_EMPTY) continue;
            if (!placing.coverName) {
                placing.coverName = KV_MetaUnit::DefaultName();
                placing.coverDefaults = KV_MetaUnit::CellDefaults::current();
            }
            // An empty cell no one else holds goes now: its untouched loadout serves the marker.
            engine::RefPtr<MetaPlayerEquipement> loadout;
            if (cell->referenceCount() == 1 && cell->loadout->isUntouched(placing.coverDefaults->emptyItem))
                loadout = std::move(cell->loadout);
            cell = engine::adopt<KV_MetaUnit>(
                new MetaShadow(anchor, *placing.coverName, *placing.coverDefaults, std::move(loadout)));
        }
    return true;
}

int KV_MetaSquad::RemoveUnit(const GridPos& pos, const KV_MetaUnit* unit) {
    if (!unit) return 0;
    const int width = unit->loadout->get_largeur();
    const int height = unit->loadout->get_hauteur();
    const long long firstX = std::max<long long>(0, static_cast<long long>(pos.x) - width + 1);
    const long long lastX = std::min<long long>(COLUMNS - 1, pos.x);
    const long long firstY = std::max<long long>(0, pos.y);
    const long long lastY = std::min<long long>(ROWS - 1, static_cast<long long>(pos.y) + height - 1);
    const KV_MetaUnit empty(KV_MetaUnit::ID_EMPTY);
    for (long long x = firstX; x <= lastX; ++x)
        for (long long y = firstY; y <= lastY; ++y)
            cells[static_cast<std::size_t>(x * ROWS + y)]->Copy(empty);
    return width;
}

void KV_MetaSquad::ResetSquad() {
    const KV_MetaUnit empty(KV_MetaUnit::ID_EMPTY);
    for (auto& cell : cells) cell->Copy(empty);
}

namespace {
MetaSquadSpeed* nextSpeed(const MetaSquadSpeed* speed) {
    MetaSquadSpeedEnum::instance();
    if (speed == MetaSquadSpeedEnum::SPEED_HOLD) return MetaSquadSpeedEnum::SPEED_SLOW;
    if (speed == MetaSquadSpeedEnum::SPEED_SLOW) return MetaSquadSpeedEnum::SPEED_FAST;
    return MetaSquadSpeedEnum::SPEED_HOLD;
}
}  // namespace

void KV_MetaSquad::SwitchSpeed() {
    speed = nextSpeed(speed.get());
    for (auto& cell : cells) cell->speed = speed;
}

int KV_MetaSquad::PreSwitchSpeed() const {
    return nextSpeed(speed.get())->value;
}

void KV_MetaSquad::Copy(const KV_MetaSquad& other) {
    id = other.id;
    column = other.column;
    speed = MetaSquadSpeedEnum::GetFromId(other.speed->id);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->Copy(*other.cells[i]);
}

void KV_MetaSquad::Decode(const std::string& text) {
    decodeText(text);
}

namespace {
constexpr int kSquadFields = FIRST_CELL + KV_MetaSquad::CELL_COUNT;

// "id[S]column[S]speed[S]cell 0[S]...[S]cell 17[S]" with plain numbers and nothing else, the last tag
// optional, as the server writes every squad.
bool readPlainSquad(std::string_view text, int (&values)[kSquadFields]) {
    for (int& value : values)
        if (!takePlainInt(text, value) || (!takeTag(text, KV_MetaSquad::SEPARATOR) && !text.empty()))
            return false;
    return text.empty();
}
}  // namespace

void KV_MetaSquad::decodeText(std::string_view text) {
    decodeRecord(text, SIZE_MAX);
}

void KV_MetaSquad::decodeRecord(std::string_view text, std::size_t firstCurrent) {
    int values[kSquadFields];
    int cellCount = CELL_COUNT;
    if (readPlainSquad(text, values)) {
        id = values[ID];
        column = values[COLUMN];
        speed = MetaSquadSpeedEnum::GetFromId(values[SPEED]);
    } else {
        TextCutter fields(text, SEPARATOR);
        std::string_view piece;
        if (fields.next(piece)) id = leadingInt(piece);
        if (fields.next(piece)) column = leadingInt(piece);
        if (fields.next(piece)) speed = MetaSquadSpeedEnum::GetFromId(leadingInt(piece));
        cellCount = 0;
        while (cellCount < CELL_COUNT && fields.next(piece))
            values[FIRST_CELL + cellCount++] = leadingInt(piece);
    }
    if (army) placeNamedUnits(values + FIRST_CELL, cellCount, firstCurrent);
}

void KV_MetaSquad::placeNamedUnits(const int* unitIds, int count, std::size_t firstCurrent) {
    const KV_MetaArmy::UnitInventory& types = army->unitInventory;
    // The army hands out unit type ids from 1 up: where the one type of each small id stands, so that
    // a cell finds it without a walk over all types. An id that several types share, or a large one,
    // is looked for as before, every type of that id in turn.
    constexpr int kSmallIds = 64, kNone = -1, kWalk = -2;
    int at[kSmallIds];
    std::fill(std::begin(at), std::end(at), kNone);
    for (std::size_t k = 0; k < types.size(); ++k) {
        const KV_MetaUnit* type = types[k].get();
        if (!type || type->id < 0 || type->id >= kSmallIds) continue;
        int& where = at[type->id];
        where = where == kNone && k < kSmallIds * 1024 ? static_cast<int>(k) : kWalk;
    }
    // A unit type that is also a cell of this squad changes its id when a unit is copied into it,
    // and the table no longer holds: the walk is taken from then on.
    bool walkAll = false;
    const auto cellIsType = [this, &types](int i) {
        const engine::RefPtr<KV_MetaUnit>& cell = cells[static_cast<std::size_t>(i)];
        // A cell only this squad holds is no entry of the list.
        return cell->referenceCount() > 1 && std::find(types.begin(), types.end(), cell) != types.end();
    };
    Placing placing;
    for (int i = 0; i < count; ++i) {
        const int unitId = unitIds[i];
        // Empty and covered cells name no unit type, whatever ids a unit text may carry.
        if (unitId < 0) continue;
        const GridPos pos = GetPosInSquad(i);
        const int where = walkAll || unitId >= kSmallIds ? kWalk : at[unitId];
        if (where == kNone) continue;
        // Placed as the army places a decoded unit.
        if (where >= 0) {
            const auto k = static_cast<std::size_t>(where);
            if (placeUnit(pos, types[k].get(), k >= firstCurrent, placing))
                walkAll = walkAll || cellIsType(i);
            continue;
        }
        bool placed = false;
        for (std::size_t k = 0; k < types.size(); ++k)
            if (types[k] && types[k]->id == unitId)
                placed = placeUnit(pos, types[k].get(), k >= firstCurrent, placing) || placed;
        if (placed) walkAll = walkAll || cellIsType(i);
    }
}

std::string KV_MetaSquad::Encode() const {
    std::string out;
    appendEncoded(out);
    return out;
}

void KV_MetaSquad::appendEncoded(std::string& out) const {
    TextWriter w(out, (3 + CELL_COUNT) * (TextWriter::INT_ROOM + SEPARATOR.size()));
    w.putInt(id);
    w.put(SEPARATOR);
    w.putInt(column);
    w.put(SEPARATOR);
    w.putInt(speed->id);
    w.put(SEPARATOR);
    for (const auto& cell : cells) {
        w.putInt(cell->id);
        w.put(SEPARATOR);
    }
}
