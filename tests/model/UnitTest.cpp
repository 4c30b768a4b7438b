/*
 * Checks units and the battlefield actors that hold them: defaults, the text record, copying, the
 * choice of animation set, free ids and covered cells. A unit owns a loadout, and an actor owns a
 * unit, so the copy tests follow content down through both while the target keeps its own objects.
 * Decoding takes the pieces from the text but their quantities from the inventory lists passed in.
 * The animation tests fill a unit's slots and previous set, call ChooseAnimSet and read back the
 * result.
 */
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "model/KVUtilsUnits.h"
#include "model/KV_MetaActor.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaShadow.h"

namespace {
// A loadout record of the five pieces at these positions (0: the empty item), each of quantity q.
std::string loadoutText(int creature, int weapon, int shield, int armour, int special, int q = 0) {
    // With creature 1, weapon 41 and armour 151 the text is
    // 0[M]1001[PE]0[M]2041[PE]0[M]-1[PE]0[M]4151[PE]0[M]-1. The quantities are 0 by default, so
    // any other quantity after decoding must have come from the inventory.
    std::string out;
    for (int pos : {creature, weapon, shield, armour, special}) {
        const int id = pos ? ModelEquipementEnum::EQUIPMENT[pos]->id : -1;
        // The separator goes before each piece except the first, which is the one that finds the
        // text still empty.
        out += (out.empty() ? "" : "[PE]") + std::to_string(q) + "[M]" + std::to_string(id);
    }
    return out;
}
}  // namespace

using Unit = ModelTest;

TEST_F(Unit, ANewUnitIsUnplacedHoldsItsSquadAndCarriesTheDefaultName) {
    KV_MetaUnit unit(KV_MetaUnit::ID_NEW);
    EXPECT_EQ(unit.id, -3);
    // Both coordinates are -1 until the unit is placed.
    EXPECT_EQ(unit.position, GridPos(-1, -1));
    EXPECT_EQ(unit.availableCount, 0);
    EXPECT_EQ(unit.builtCount, 0);
    // Comes from the DEFAULT_UNIT_NAME entry that the fixture puts in the language table.
    EXPECT_EQ(unit.name, "Recruits");
    EXPECT_EQ(unit.speed, MetaSquadSpeedEnum::SPEED_HOLD);
    EXPECT_EQ(unit.animSet, ModelAnimEnum::MODELANI[0]);
    EXPECT_EQ(unit.loadout->get_Value(), 0);

    MetaShadow shadow(7);
    EXPECT_EQ(shadow.id, KV_MetaUnit::ID_COVERED);
    // A shadow's own id marks it as covered; the constructor argument is kept apart as the index
    // of its anchor.
    EXPECT_EQ(shadow.anchorIndex, 7);
}

TEST_F(Unit, DecodingTiesTheSlotsToTheInventoryQuantities) {
    // Creatures come in a list of their own, apart from the items for the other slots.
    KV_MetaUnit::Inventory creatures = {item(3, 1), item(8, 2)};
    // The sword twice: the last match wins. The horse matches no slot of this unit.
    KV_MetaUnit::Inventory others = {item(9, 41), item(5, 151), item(6, 41), item(2, 221)};
    KV_MetaUnit unit(KV_MetaUnit::ID_EMPTY);
    // The fields are id, name, available count, built count and loadout, joined by [U]; the
    // loadout keeps its own [PE] and [M] separators inside the last field.
    unit.Decode("7[U]Guards[U]2[U]5[U]" + loadoutText(1, 41, 0, 151, 0), creatures, others);
    EXPECT_EQ(unit.id, 7);
    EXPECT_EQ(unit.name, "Guards");
    EXPECT_EQ(unit.availableCount, 2);
    EXPECT_EQ(unit.builtCount, 5);
    EXPECT_EQ(unit.loadout->get_creatureEquip()->quantity, 3);
    EXPECT_EQ(unit.loadout->get_weaponEquip()->quantity, 6);
    EXPECT_EQ(unit.loadout->get_armorEquip()->quantity, 5);
    // The horse in the inventory does not fill the empty special slot: the inventory supplies
    // quantities, not pieces.
    EXPECT_EQ(unit.loadout->get_specialEquip()->quantity, 0);
    EXPECT_EQ(unit.loadout->get_specialEquip()->definition, ModelEquipementEnum::EQUIPMENT[0]);
    EXPECT_EQ(unit.loadout->get_SlashAttack(), 5);
    EXPECT_EQ(others[0]->quantity, 9);  // the inventory is only read

    // The quantities written are the ones taken from the inventory (3, 6 and 5), not the zeros of
    // the text that was decoded.
    EXPECT_EQ(unit.Encode(), "7[U]Guards[U]2[U]5[U]3[M]1001[PE]6[M]2041[PE]0[M]-1[PE]5[M]4151[PE]0[M]-1");
}

TEST_F(Unit, ANameStartingWithTheTagLettersLosesThemOnTheWayBack) {
    KV_MetaUnit unit(4);
    unit.name = "Ulan";
    KV_MetaUnit back(KV_MetaUnit::ID_EMPTY);
    // Empty inventories are accepted; the slots here are all empty, so there is no quantity to
    // look up.
    back.Decode(unit.Encode(), {}, {});
    EXPECT_EQ(back.id, 4);
    EXPECT_EQ(back.name, "lan");
    EXPECT_EQ(back.loadout->Encode(), unit.loadout->Encode());
}

TEST_F(Unit, CopyTakesTheContentAndKeepsTheCellsOwnObjects) {
    KV_MetaUnit source(5);
    source.position = GridPos(1, 4);
    source.name = "Pikes";
    source.availableCount = 2;
    source.builtCount = 3;
    source.speed = MetaSquadSpeedEnum::SPEED_FAST;
    source.animSet = ModelAnimEnum::GetFromId(4);
    source.loadout->set_weaponEquip(item(2, 46).get());

    KV_MetaUnit cell(KV_MetaUnit::ID_EMPTY);
    // Remembered to show that the copy fills the existing loadout, so pointers to it stay good.
    MetaPlayerEquipement* cellLoadout = cell.loadout.get();
    cell.Copy(source);
    EXPECT_EQ(cell.id, 5);
    EXPECT_EQ(cell.position, GridPos(1, 4));
    EXPECT_EQ(cell.name, "Pikes");
    EXPECT_EQ(cell.availableCount, 2);
    EXPECT_EQ(cell.builtCount, 3);
    EXPECT_EQ(cell.speed, MetaSquadSpeedEnum::SPEED_FAST);
    EXPECT_EQ(cell.animSet, ModelAnimEnum::MODELANI[4]);
    EXPECT_EQ(cell.loadout.get(), cellLoadout);
    EXPECT_EQ(cell.loadout->get_weaponEquip()->definition, at(46));
    // Emptying the source's slot afterwards must not change the cell, which has items of its own.
    source.loadout->set_weaponEquip(nullptr);
    EXPECT_EQ(cell.loadout->get_weaponEquip()->definition, at(46));
}

TEST_F(Unit, ChooseAnimSet) {
    // previousSet is the set before the call, so a row that expects the same number shows that the
    // choice left it alone.
    struct Case {
        const char* what;
        int creature, weapon, special;
        int id, weaponQuantity, previousSet, expectedSet;
    };
    // Listed artillery gets a set by its position, whatever its weapon or mount: position 4 with a
    // bow and a horse still gets 21. Other artillery keeps its set, as position 27 does with 13.
    // For the rest, mount and weapon genre decide together: a one-hand weapon gives 26 on foot, 25
    // on a horse, 19 on a boar. Where the genre is unknown, id -3 or a weapon quantity of -1 gives
    // 26, but ids -1 and -2 keep the old set despite that quantity.
    const Case cases[] = {
        {"foot bow", 1, 48, 0, 5, 1, 0, 31},
        {"foot one hand", 1, 41, 0, 5, 1, 0, 26},
        {"foot two hand", 1, 44, 0, 5, 1, 0, 27},
        {"foot spear", 1, 46, 0, 5, 1, 0, 4},
        {"foot staff", 1, 52, 0, 5, 1, 0, 6},
        {"foot pistol", 1, 51, 0, 5, 1, 0, 24},
        {"foot musket", 1, 50, 0, 5, 1, 0, 14},
        {"horse one hand", 1, 41, 221, 5, 1, 0, 25},
        {"horse musket", 1, 50, 221, 5, 1, 0, 9},
        {"horse two hand", 1, 44, 221, 5, 1, 0, 13},
        {"boar spear", 1, 46, 223, 5, 1, 0, 29},
        {"boar bow", 1, 48, 223, 5, 1, 0, 11},
        {"boar one hand", 1, 41, 223, 5, 1, 0, 19},
        {"being created, no weapon", 1, 0, 0, -3, 0, 0, 26},
        // a weapon of a genre no test knows: only the identifier rules can pick one-hand
        {"odd weapon keeps its set", 1, 60, 0, 5, 1, 13, 13},
        {"odd weapon while created", 1, 60, 0, -3, 1, 13, 26},
        {"odd weapon of quantity -1", 1, 60, 0, 5, -1, 13, 26},
        {"empty cell with quantity -1", 1, 60, 0, -1, -1, 13, 13},
        {"covered cell with quantity -1", 1, 60, 0, -2, -1, 13, 13},
        {"artillery 4", 4, 48, 221, 5, 1, 0, 21},
        {"artillery 5", 5, 0, 0, 5, 1, 0, 1},
        {"artillery 6", 6, 0, 0, 5, 1, 0, 30},
        {"artillery 14", 14, 0, 0, 5, 1, 0, 3},
        {"artillery 15", 15, 0, 0, 5, 1, 0, 12},
        {"artillery 16", 16, 0, 0, 5, 1, 0, 16},
        {"artillery 17", 17, 0, 0, 5, 1, 0, 5},
        {"artillery 25", 25, 0, 0, 5, 1, 0, 8},
        {"unlisted artillery keeps its set", 27, 41, 221, 5, 1, 13, 13},
        {"one-cell field gun is no artillery", 26, 41, 0, 5, 1, 0, 26},
    };
    for (const auto& c : cases) {
        KV_MetaUnit unit(c.id);
        unit.loadout->set_creatureEquip(item(1, c.creature).get());
        // The weapon is the one slot whose quantity varies between rows, because -1 there can
        // change the choice.
        unit.loadout->set_weaponEquip(item(c.weaponQuantity, c.weapon).get());
        unit.loadout->set_specialEquip(item(1, c.special).get());
        unit.animSet = ModelAnimEnum::GetFromSlot(c.previousSet);
        unit.ChooseAnimSet();
        EXPECT_EQ(unit.animSet->id, c.expectedSet) << c.what;
        // Checks the name from the file as well as the id, which shows that the chosen set really
        // holds that record's data.
        EXPECT_EQ(unit.animSet->animIdle, "SET" + std::to_string(c.expectedSet)) << c.what;
    }
}

TEST_F(Unit, AMissingAnimationSetFallsBackToTheDefault) {
    // A file without animation sets: a foot soldier with a sword gets the default set.
    useDefinitions(records::equipment(fixture::piece(2041, 1, 1).record()));
    support::buildGameRegistries();
    KV_MetaUnit unit(5);
    // Position 1 is the sword in this file, as it is the only record.
    unit.loadout->set_weaponEquip(item(1, 1).get());
    // Cleared so that the default can only come from the fallback, not from a previous set being
    // kept.
    unit.animSet = nullptr;
    unit.ChooseAnimSet();
    EXPECT_EQ(unit.animSet, ModelAnimEnum::MODELANI[0]);
}

TEST_F(Unit, NewIdsAreTheSmallestFreeIdFromOne) {
    struct Case {
        std::vector<int> ids;
        int expected;
    };
    // Order and duplicates do not matter: {3, 1, 1, 2} leaves 4. Ids below 1 are ignored, so {-1,
    // -2, 0} gives 1, and a large id does not push the answer up: {1, 1000000} gives 2.
    const Case cases[] = {
        {{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {{3, 1, 1, 2}, 4}, {{-1, -2, 0}, 1}, {{1, 1000000}, 2},
    };
    for (const auto& c : cases) {
        std::vector<engine::RefPtr<KV_MetaUnit>> units;
        for (int id : c.ids) units.push_back(engine::adopt(new KV_MetaUnit(id)));
        EXPECT_EQ(KVUtils::GetAnIdThatNotUsed(units), c.expected) << ::testing::PrintToString(c.ids);
    }
    KV_MetaUnit one(1);
    // The function also takes plain pointers, and a null entry is skipped, not counted as an id.
    std::vector<KV_MetaUnit*> raw = {&one, nullptr};
    EXPECT_EQ(KVUtils::GetAnIdThatNotUsed(raw), 2);
}

TEST_F(Unit, CoveredCellsRowByRowWithoutTheAnchor) {
    struct Case {
        int width, height;
        std::vector<GridPos> cells;
    };
    // Cells are offsets from the anchor at (0, 0), x running fastest, so 2x2 gives (1,0), (0,1),
    // (1,1). A size of zero or less on a side covers nothing.
    const Case cases[] = {
        {2, 2, {{1, 0}, {0, 1}, {1, 1}}}, {1, 1, {}},  {0, 0, {}}, {3, 1, {{1, 0}, {2, 0}}},
        {1, 3, {{0, 1}, {0, 2}}},         {-2, 4, {}},
    };
    for (const auto& c : cases) {
        KV_MetaActor actor;
        actor.SetCoveredCells(c.width, c.height);
        // Stops the test on a wrong size, because the loop below indexes up to the expected count.
        ASSERT_EQ(actor.coveredCells.size(), c.cells.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(actor.coveredCells[i].x, c.cells[i].x) << c.width << "x" << c.height << " " << i;
            EXPECT_EQ(actor.coveredCells[i].y, c.cells[i].y) << c.width << "x" << c.height << " " << i;
        }
    }
    // A footprint from absurd definitions is held to the battlefield.
    KV_MetaActor huge;
    // The product of these sides, 2 to the power 60, does not fit a 32-bit int, so the limit has
    // to act before the sides are multiplied.
    huge.SetCoveredCells(1 << 30, 1 << 30);
    // 46 x 6 = 276 cells, less the anchor: 275.
    EXPECT_EQ(huge.coveredCells.size(), 46u * 6u - 1u);
}

TEST_F(Unit, AnActorCopiesItsUnitAndFootprint) {
    KV_MetaActor source;
    EXPECT_EQ(source.unit->id, KV_MetaUnit::ID_EMPTY);
    EXPECT_TRUE(source.coveredCells.empty());
    source.SetCoveredCells(2, 1);
    source.unit->id = 3;
    source.unit->loadout->set_weaponEquip(item(1, 48).get());
    // The four numbers all differ, so a copy that mixed up two of these fields would show.
    source.reloadTime = 3;
    source.side = 2;
    source.squad = 4;
    source.range = 6;

    KV_MetaActor copy;
    // Remembered to show that Copy writes into the actor's existing unit and does not replace it.
    KV_MetaUnit* ownUnit = copy.unit.get();
    copy.Copy(source);
    EXPECT_EQ(copy.unit.get(), ownUnit);
    EXPECT_EQ(copy.unit->id, 3);
    EXPECT_EQ(copy.unit->loadout->get_weaponEquip()->definition, at(48));
    // A 2x1 footprint leaves one cell besides the anchor; the size is asserted before entry 0 is
    // read.
    ASSERT_EQ(copy.coveredCells.size(), 1u);
    EXPECT_EQ(copy.coveredCells[0], GridPos(1, 0));
    EXPECT_EQ(copy.reloadTime, 3);
    EXPECT_EQ(copy.side, 2);
    EXPECT_EQ(copy.squad, 4);
    EXPECT_EQ(copy.range, 6);
}
