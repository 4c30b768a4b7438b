// Armies built by random sequences of the editors' operations travel through their text unchanged.
#include <random>
#include <sstream>
#include <string>

#include "ArmyFixture.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/MetaShadow.h"

namespace {
using namespace army;

// Source of all chance in the test. One generator drives names, unit types and editor steps, so a
// given seed repeats the same run on the same build, and a failing army can be produced again.
class RandomArmies {
public:
    explicit RandomArmies(unsigned seed) : rng_(seed) {}

    // Gives 0 to n - 1, both included. The argument n must be at least 1, which is why callers
    // check that a list has entries before they draw an index from it.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <class T, std::size_t N>
    T pick(const T (&options)[N]) {
        return options[below(static_cast<int>(N))];
    }

    // Names as the servers keep them: never empty, never starting with a character of the record's
    // own tag, never holding a tag.
    std::string name(const std::string& notFirst) {
        // Neither alphabet has a bracket, so no tag can appear inside a name. The first character
        // comes from letters alone and is drawn again while it occurs in notFirst: with "[U]" a
        // name cannot start with U.
        static const std::string letters = "BCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzAU";
        static const std::string rest = letters + "0123456789 -'";
        std::string out;
        do out = std::string(1, letters[static_cast<std::size_t>(below(static_cast<int>(letters.size())))]);
        while (notFirst.find(out[0]) != std::string::npos);
        // Adds 0 to 11 characters to the first one, so names are 1 to 12 long. Spaces, digits,
        // hyphens and apostrophes can appear from the second place on.
        for (int n = below(12); n > 0; --n)
            out += rest[static_cast<std::size_t>(below(static_cast<int>(rest.size())))];
        return out;
    }

    engine::RefPtr<KV_MetaUnit> unitType() {
        // Every footprint of the fixture can come up, so the texts also hold units that cover
        // further cells. A weapon of -1 leaves that slot empty.
        const int creatures[] = {SOLDIER, ORC, WAGON, TOWER, OGRE};
        const int weapons[] = {-1, SWORD, AXE, BOW};
        auto u = unit(KV_MetaUnit::ID_NEW, pick(creatures), pick(weapons), below(2) ? BUCKLER : -1,
                      below(2) ? MAIL : -1, below(3) ? -1 : HORSE, name("[U]"));
        // Slot quantities are copies of the stock, for display; any number travels.
        u->loadout->get_weaponEquip()->quantity = below(12) - 1;
        u->availableCount = below(6);
        u->builtCount = below(10);
        return u;
    }

    // One of the editors' changes, chosen at random, always one the editors would allow.
    void change(KV_MetaArmy& a) {
        // Squads are numbered from 1, hence the offset. The cell and its position are drawn
        // together so that they name the same place in the steps below.
        KV_MetaSquad* squad = a.GetSquad(1 + below(KV_MetaArmy::SQUAD_COUNT));
        const int cell = below(KV_MetaSquad::CELL_COUNT);
        const GridPos pos = KV_MetaSquad::GetPosInSquad(cell);
        KV_MetaUnit* type =
            a.unitInventory.empty()
                ? nullptr
                : a.unitInventory[static_cast<std::size_t>(below(static_cast<int>(a.unitInventory.size())))]
                      .get();
        // Adding types has two chances in ten and placing has three, against one each for taking a
        // unit off, returning a type and deleting it. This lets armies fill up over many steps.
        switch (below(10)) {
            case 0:
            case 1:
                a.AddInventoryUnit(unitType().get());
                break;
            case 2:
            case 3:
            case 4:
                // The player drops on a free spot: a few tries at cells of the squad.
                for (int tries = 0; type && tries < 6; ++tries) {
                    const GridPos at = KV_MetaSquad::GetPosInSquad(below(KV_MetaSquad::CELL_COUNT));
                    // A try that does not fit costs nothing and the next cell is drawn. After the
                    // first fitting cell the loop ends, so one step places at most one unit.
                    if (!a.CanAddUnitToArmy(at, type, squad)) continue;
                    if (a.AddUnitToArmy(at, type, squad))
                        type->availableCount = std::max(0, type->availableCount - 1);
                    break;
                }
                break;
            case 5:
                // Ids from 1 up are anchors. Empty and covered cells have negative ids and are
                // passed over, so a unit is taken off by its anchor.
                if (const KV_MetaUnit* placed = squad->GetCell(cell); placed->id >= 1)
                    if (KV_MetaUnit* placedType = a.GetInventoryUnit(placed->id)) {
                        // Taking off one unit leaves the count to the caller, so it is raised
                        // here. ReturnUnitFromArmy in the next case raises it by itself.
                        a.RemoveUnitFromArmy(pos, placedType, squad);
                        ++placedType->availableCount;
                    }
                break;
            case 6:
                if (type) a.ReturnUnitFromArmy(type);
                break;
            case 7:
                squad->SwitchSpeed();
                break;
            case 8:
                if (type) {
                    // The placed copies must go before their type does. A cell whose id has no
                    // unit type is read back as empty, so leftovers would make the two armies
                    // differ.
                    a.ReturnUnitFromArmy(type);
                    a.RemoveUnitFromInventory(type);
                }
                break;
            case 9:
                if (type) {
                    // Changes are made on a copy with the same id, since RefreshInventoryUnitAt
                    // finds the kept type by that id.
                    auto renamed = engine::adopt(new KV_MetaUnit(type->id));
                    renamed->Copy(*type);
                    renamed->name = name("[U]");
                    renamed->builtCount = below(10);
                    a.RefreshInventoryUnitAt(renamed.get());
                }
                // Runs in about one step of eighty, with or without a unit type, so that most
                // armies are not emptied.
                if (below(8) == 0) a.ResetArmy();
                break;
        }
    }

private:
    std::mt19937 rng_;
};

void describeLoadout(std::ostream& out, const MetaPlayerEquipement& l) {
    for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot)
        out << l.definitionAt(slot)->id << ' ';
    out << l.get_creatureEquip()->quantity << ' ' << l.get_weaponEquip()->quantity << ' '
        << l.get_shieldEquip()->quantity << ' ' << l.get_armorEquip()->quantity << ' '
        << l.get_specialEquip()->quantity;
}

// Everything an army text carries, read through the army's own fields, one line per part: the header,
// every unit type, and every cell with what it holds.
std::string describe(const KV_MetaArmy& a) {
    std::ostringstream out;
    // The text has no field for the budget: its header is id, used points, name and unit count.
    // This part shows that both armies have the same default.
    out << "army " << a.id << " points " << a.usedPoints << "/" << a.pointBudget << " '" << a.name << "'\n";
    for (const auto& u : a.unitInventory) {
        out << "type " << u->id << " '" << u->name << "' " << u->availableCount << " " << u->builtCount
            << " ";
        describeLoadout(out, *u->loadout);
        out << "\n";
    }
    for (int n = 1; n <= KV_MetaArmy::SQUAD_COUNT; ++n) {
        const KV_MetaSquad& s = *a.GetSquad(n);
        out << "squad " << s.id << " column " << s.column << " speed " << s.speed->id << "\n";
        for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) {
            const KV_MetaUnit& c = *s.GetCell(i);
            // The cell's own name is not listed, because a squad record stores nothing but an id
            // for each cell.
            out << " " << i << ":" << c.id;
            if (c.id >= 0) {
                out << " at " << c.position.x << "," << c.position.y << " ";
                describeLoadout(out, *c.loadout);
            } else if (c.id == KV_MetaUnit::ID_COVERED) {
                // A covered cell must point back to its anchor. One that is no MetaShadow prints
                // -99, which is no cell index and so stands out in the comparison.
                const auto* shadow = dynamic_cast<const MetaShadow*>(&c);
                out << " of " << (shadow ? shadow->anchorIndex : -99);
            }
            out << "\n";
        }
    }
    return out.str();
}
}  // namespace

using ArmyRoundTrip = ArmyTest;

TEST_F(ArmyRoundTrip, EveryArmyTheEditorsCanBuildReadsBackEqualAndWritesTheSameText) {
    RandomArmies random(20240611u);
    int armiesWithWideUnits = 0;
    for (int n = 0; n < 300; ++n) {
        // Ids run from 1 to 6. The second army starts with id 0, so an equal id afterwards must
        // have come from the text.
        KV_MetaArmy a(1 + random.below(6));
        a.name = random.name("[A]");
        for (int step = random.below(120); step > 0; --step) random.change(a);
        int placed = 0, covered = 0;
        for (const auto& squad : a.squads)
            for (const auto& cell : squad->cells) {
                placed += cell->id >= 1;
                covered += cell->id == KV_MetaUnit::ID_COVERED;
            }
        // Counts armies with at least three anchors and two covered cells. More than half of the
        // 300 must qualify.
        armiesWithWideUnits += placed >= 3 && covered >= 2;

        const std::string text = a.Encode();
        // This army has no stock, so its unit types keep the quantities written in the text
        // instead of taking them from inventories.
        KV_MetaArmy b(0);
        b.Decode(text);
        ASSERT_EQ(describe(b), describe(a)) << "army " << n << ": " << text;
        // Writing the decoded army again also catches differences that describe does not print.
        ASSERT_EQ(b.Encode(), text) << "army " << n;
    }
    // Most armies must hold several units, some of them larger than a cell, or the texts prove little.
    EXPECT_GT(armiesWithWideUnits, 150);
}
