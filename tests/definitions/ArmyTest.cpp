/*
 * Exercises placing, removing, copying and resetting units in an army and its squads. A squad is a
 * grid of 3 columns by 6 rows, and cell index is x * 6 + y. Placing a unit type puts a copy in the
 * anchor cell and shadows in the rest of its footprint, and the army adds the type's value to its
 * used points; removing undoes both. Unit types live in the army's inventory under an id, and
 * placed copies carry that id. The fixture builds the definition registries before each test, as
 * units need them for size and value.
 */
#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/MetaShadow.h"

using namespace army;

using Squad = ArmyTest;
using Army = ArmyTest;

TEST_F(Squad, AUnitFitsWhereItsWholeFootprintLiesInTheSquadOnEmptyCells) {
    struct Case {
        int creature;
        std::vector<GridPos> fit, misfit;
    };
    std::vector<GridPos> everyCell;
    // Splits each index into column and row, so index 13 becomes (2, 1). The list therefore holds
    // all eighteen anchors a 1 x 1 unit can take.
    for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) everyCell.push_back(KV_MetaSquad::GetPosInSquad(i));
    // Column and row must be checked each on its own. (0, 6) would give index 6 and (1, -1) index
    // 5, both real cells, though the positions lie outside the squad.
    const Case cases[] = {
        {SOLDIER, everyCell, {{3, 0}, {-1, 2}, {0, 6}, {1, -1}}},
        // Width reaches towards x = 0, height towards y = 5.
        {WAGON, {{1, 0}, {2, 5}, {1, 3}}, {{0, 0}, {0, 5}}},
        {TOWER, {{0, 0}, {1, 1}, {2, 2}, {0, 3}}, {{0, 4}, {2, 5}}},
        {OGRE, {{1, 0}, {2, 4}}, {{0, 2}, {1, 5}}},
        // A unit of no size (no creature) fits anywhere in the squad, but not beside it.
        {-1, {{0, 0}, {2, 5}}, {{3, 3}}},
    };
    for (const auto& c : cases) {
        // CanAddUnit must only ask, so one squad serves all positions of a case: had a fitting
        // unit been placed, later positions could be refused for that reason.
        KV_MetaSquad squad(1, nullptr, 12);
        auto u = unit(3, c.creature);
        for (const GridPos& p : c.fit)
            EXPECT_TRUE(squad.CanAddUnit(p, u.get())) << c.creature << " " << p.x << "," << p.y;
        for (const GridPos& p : c.misfit)
            EXPECT_FALSE(squad.CanAddUnit(p, u.get())) << c.creature << " " << p.x << "," << p.y;
        // A refused unit must leave no trace, not even the part of its footprint that lies inside
        // the squad. The next check looks for that.
        for (const GridPos& p : c.misfit) EXPECT_FALSE(squad.AddUnit(p, u.get()));
        EXPECT_EQ(cellIds(squad), cellsWith({}));
    }
}

TEST_F(Squad, PlacingA2x2UnitFillsItsAnchorAndCoversTheRestOfItsFootprint) {
    KV_MetaSquad squad(2, nullptr, 9);
    // A screen showing cell 7 keeps the object it holds even when the cell is replaced.
    engine::RefPtr<KV_MetaUnit> shown = squad.cells[7];
    // And one showing a loadout keeps that loadout to itself.
    engine::RefPtr<MetaPlayerEquipement> shownLoadout = squad.cells[8]->loadout;
    auto ogre = unit(4, OGRE, SWORD);
    ASSERT_TRUE(squad.AddUnit(GridPos(2, 1), ogre.get()));

    // The anchor (2, 1) is cell 13. Width 2 reaches back to column 1 and height 2 goes on to row
    // 2, which adds (2, 2), (1, 1) and (1, 2), or cells 14, 7 and 8. These get -2.
    EXPECT_EQ(cellIds(squad), cellsWith({{13, 4}, {7, -2}, {8, -2}, {14, -2}}));
    const KV_MetaUnit* anchor = squad.GetCell(13);
    EXPECT_EQ(anchor->position, GridPos(2, 1));
    EXPECT_EQ(anchor->name, "Guards");
    EXPECT_EQ(anchor->loadout->get_weaponEquip()->definition->id, SWORD);
    // The cell holds a copy. The unit type stays with the caller, and one type can be placed many
    // times.
    EXPECT_NE(anchor, ogre.get());
    for (int covered : {7, 8, 14}) {
        const auto* shadow = dynamic_cast<const MetaShadow*>(squad.GetCell(covered));
        ASSERT_NE(shadow, nullptr) << covered;
        EXPECT_EQ(shadow->anchorIndex, 13);
        // A shadow has the empty definition in every slot, so the ogre's equipment is found at its
        // anchor and not once per covered cell.
        for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot)
            EXPECT_EQ(shadow->loadout->definitionAt(slot), ModelEquipementEnum::EQUIPMENT[0]) << covered;
    }
    // Placing puts new objects into the cells and does not alter the old ones. The held object
    // still reads as an empty cell with id -1.
    EXPECT_NE(squad.cells[7], shown);
    EXPECT_EQ(shown->id, -1);
    ASSERT_NE(shown->loadout, nullptr);
    EXPECT_EQ(shown->loadout->definitionAt(0), ModelEquipementEnum::EQUIPMENT[0]);
    EXPECT_NE(squad.cells[8]->loadout, shownLoadout);

    auto soldier = unit(5, SOLDIER);
    // (1, 2) is covered cell 8 and (2, 1) is the anchor itself. (1, 3) is cell 9, just past the
    // footprint, and stays free.
    EXPECT_FALSE(squad.CanAddUnit(GridPos(1, 2), soldier.get()));
    EXPECT_FALSE(squad.CanAddUnit(GridPos(2, 1), soldier.get()));
    EXPECT_TRUE(squad.CanAddUnit(GridPos(1, 3), soldier.get()));
    // A wide unit whose footprint would reach a covered cell does not fit either.
    EXPECT_FALSE(squad.CanAddUnit(GridPos(2, 0), unit(6, OGRE).get()));
}

TEST_F(Army, RemovingAPlacedUnitEmptiesItsCellsAndFreesItsPoints) {
    KV_MetaArmy a(1);
    KV_MetaSquad* squad = a.GetSquad(3);
    auto ogre = unit(4, OGRE, SWORD);  // 55 points
    // The army leaves the points to the editor: a unit over the budget still fits.
    a.pointBudget = 40;
    ASSERT_TRUE(a.CanAddUnitToArmy(GridPos(2, 1), ogre.get(), squad));
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(2, 1), ogre.get(), squad));
    EXPECT_EQ(a.usedPoints, 55);
    EXPECT_EQ(a.GetFreePoints(), -15);
    // Units are counted by anchor: the ogre fills four cells and counts once.
    EXPECT_EQ(a.GetNumUnitInArmy(), 1);
    // A second unit on a covered cell is refused and costs nothing.
    EXPECT_FALSE(a.AddUnitToArmy(GridPos(1, 1), unit(5, SOLDIER).get(), squad));
    EXPECT_EQ(a.usedPoints, 55);

    // The editor hands over the anchor cell itself; its value is still the one taken off.
    a.RemoveUnitFromArmy(GridPos(2, 1), squad->GetCell(13), squad);
    // All four cells must be empty again, though only the anchor position was given. The covered
    // cells are found from the footprint.
    EXPECT_EQ(cellIds(*squad), cellsWith({}));
    EXPECT_EQ(a.usedPoints, 0);
    EXPECT_EQ(a.GetNumUnitInArmy(), 0);
    // A second removal at the same place finds nothing left of the unit and returns 2.
    EXPECT_EQ(squad->RemoveUnit(GridPos(2, 1), ogre.get()), 2);
}

TEST_F(Army, RemovalStaysInsideTheSquadWhenAUnitHasGrownSincePlacement) {
    KV_MetaArmy a(1);
    KV_MetaSquad* squad = a.GetSquad(1);
    auto small = unit(1, SOLDIER);
    auto other = unit(2, ORC);
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(0, 5), small.get(), squad));  // cell 5
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(1, 0), other.get(), squad));  // cell 6, just past cell 5
    MetaEquipement ogre(1, ModelEquipementEnum::GetFromId(OGRE));
    // From (0, 5) the new footprint includes (0, 6), which as a bare index is cell 6, where the
    // orc stands. Removal has to drop such positions by column and row, or it would wipe out a
    // neighbour.
    small->loadout->set_creatureEquip(&ogre);  // now 2 x 2: reaches x = -1 and y = 6
    a.RemoveUnitFromArmy(GridPos(0, 5), small.get(), squad);
    EXPECT_EQ(cellIds(*squad), cellsWith({{6, 2}}));
}

TEST_F(Army, ReturningAUnitTypeTakesEveryPlacedCopyBackToItsCount) {
    KV_MetaArmy a(2);
    auto wagon = unit(7, WAGON, AXE);  // 36 points, 2 wide
    // Placing does not lower this count. It is still 1 after three placements, and the return adds
    // 3 to make 4.
    wagon->availableCount = 1;
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(1, 0), wagon.get(), a.GetSquad(1)));
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(2, 5), wagon.get(), a.GetSquad(1)));
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(2, 2), wagon.get(), a.GetSquad(5)));
    auto soldier = unit(8, SOLDIER);
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(0, 0), soldier.get(), a.GetSquad(5)));
    EXPECT_EQ(a.usedPoints, 3 * 36 + 10);
    EXPECT_EQ(a.GetNumUnitInArmy(), 4);

    a.ReturnUnitFromArmy(wagon.get());
    EXPECT_EQ(wagon->availableCount, 4);
    // 118 points less three wagons at 36 leaves the soldier's 10.
    EXPECT_EQ(a.usedPoints, 10);
    EXPECT_EQ(cellIds(*a.GetSquad(1)), cellsWith({}));
    // The wagon in this squad covered cells 14 and 8. The soldier in cell 0 has another id and
    // must stay.
    EXPECT_EQ(cellIds(*a.GetSquad(5)), cellsWith({{0, 8}}));

    // An empty cell is no placed unit: handing one over changes nothing.
    a.ReturnUnitFromArmy(a.GetSquad(2)->GetCell(0));
    EXPECT_EQ(a.usedPoints, 10);
    EXPECT_EQ(a.GetSquad(2)->GetCell(0)->availableCount, 0);
}

TEST_F(Army, NewArmiesAndCellPositions) {
    KV_MetaArmy a(3);
    EXPECT_EQ(a.id, 3);
    EXPECT_EQ(a.name, "");
    EXPECT_EQ(a.usedPoints, 0);
    EXPECT_EQ(a.pointBudget, 1000);
    EXPECT_EQ(a.GetNumUnitInArmy(), 0);
    // Default columns fall by three from squad to squad, starting with 12 for squad 1.
    const int columns[] = {12, 9, 6, 3, 0};
    for (int n = 1; n <= 5; ++n) {
        ASSERT_NE(a.GetSquad(n), nullptr);
        EXPECT_EQ(a.GetSquad(n)->id, n);
        EXPECT_EQ(a.GetSquad(n)->column, columns[n - 1]);
        EXPECT_EQ(a.GetSquad(n)->speed, MetaSquadSpeedEnum::SPEED_HOLD);
        EXPECT_EQ(a.GetSquad(n)->army, &a);
    }
    EXPECT_EQ(a.GetSquad(0), nullptr);
    EXPECT_EQ(a.GetSquad(6), nullptr);

    struct Case {
        int index;
        GridPos pos;
    };
    // Six rows make a column, so 5 is the end of column 0 and 6 the start of column 1. Indexes
    // outside 0 to 17 give (0, 0), the same as cell 0, so the result alone cannot reveal a bad
    // index.
    const Case cases[] = {{0, {0, 0}},  {5, {0, 5}},  {6, {1, 0}}, {13, {2, 1}},
                          {17, {2, 5}}, {18, {0, 0}}, {-1, {0, 0}}};
    for (const auto& c : cases) EXPECT_EQ(KV_MetaSquad::GetPosInSquad(c.index), c.pos) << c.index;
}

TEST_F(Squad, SpeedsCycleHoldSlowFastAndEveryOtherSpeedGoesToHold) {
    KV_MetaSquad squad(1, nullptr, 12);
    ASSERT_TRUE(squad.AddUnit(GridPos(0, 0), unit(1, SOLDIER).get()));
    struct Step {
        int preview;
        MetaSquadSpeed* after;
    };
    // The preview is the id of the speed that the next switch will set, and asking for it changes
    // nothing.
    const Step steps[] = {{1, MetaSquadSpeedEnum::SPEED_SLOW},
                          {2, MetaSquadSpeedEnum::SPEED_FAST},
                          {0, MetaSquadSpeedEnum::SPEED_HOLD}};
    for (const auto& s : steps) {
        EXPECT_EQ(squad.PreSwitchSpeed(), s.preview);
        squad.SwitchSpeed();
        EXPECT_EQ(squad.speed, s.after);
        // Each cell has its own speed pointer, so a switch must reach all eighteen, empty cells
        // included.
        for (const auto& cell : squad.cells) EXPECT_EQ(cell->speed, s.after);
    }
    // No speed has id 3, so decoding falls back to the null speed, from which the cycle starts
    // again at hold.
    squad.Decode("1[S]12[S]3[S]");
    EXPECT_EQ(squad.speed, MetaSquadSpeedEnum::SPEED_NULL);
    EXPECT_EQ(squad.PreSwitchSpeed(), 0);
    squad.SwitchSpeed();
    EXPECT_EQ(squad.speed, MetaSquadSpeedEnum::SPEED_HOLD);
}

TEST_F(Army, ResetEmptiesTheSquadsButKeepsUnitTypesAndSpeeds) {
    KV_MetaArmy a(1);
    auto soldier = unit(0, SOLDIER);
    soldier->availableCount = 2;
    a.AddInventoryUnit(soldier.get());
    // Places the army's own copy of the type, which is what the inventory keeps after
    // AddInventoryUnit.
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(1, 1), a.unitInventory[0].get(), a.GetSquad(2)));
    a.GetSquad(2)->SwitchSpeed();
    a.pointBudget = 1200;
    a.ResetArmy();
    EXPECT_EQ(a.usedPoints, 0);
    EXPECT_EQ(a.pointBudget, 1000);
    EXPECT_EQ(a.GetNumUnitInArmy(), 0);
    EXPECT_EQ(a.GetSquad(2)->speed, MetaSquadSpeedEnum::SPEED_SLOW);
    ASSERT_EQ(a.unitInventory.size(), 1u);
    // The count is still 2. Unlike ReturnUnitFromArmy, a reset does not credit the placed unit
    // back.
    EXPECT_EQ(a.unitInventory[0]->availableCount, 2);
}

TEST_F(Army, ACopyTakesNamePointsAndSquadsIntoItsOwnObjectsButNoInventory) {
    KV_MetaArmy a(4);
    a.name = "Guard";
    a.creatureInventory.push_back(item(3, SOLDIER));
    auto ogre = unit(0, OGRE);
    // This also writes the new id 1 into ogre, so the unit placed next carries id 1 and not 0.
    a.AddInventoryUnit(ogre.get());
    ASSERT_TRUE(a.AddUnitToArmy(GridPos(2, 1), ogre.get(), a.GetSquad(4)));
    a.GetSquad(4)->SwitchSpeed();

    KV_MetaArmy copy(-1);
    copy.Copy(a);
    EXPECT_EQ(copy.id, 4);
    EXPECT_EQ(copy.name, "Guard");
    EXPECT_EQ(copy.usedPoints, 50);
    EXPECT_TRUE(copy.creatureInventory.empty());
    EXPECT_TRUE(copy.unitInventory.empty());
    EXPECT_EQ(cellIds(*copy.GetSquad(4)), cellsWith({{13, 1}, {7, -2}, {8, -2}, {14, -2}}));
    EXPECT_EQ(copy.GetSquad(4)->speed, MetaSquadSpeedEnum::SPEED_SLOW);
    // The copied squad has to point to its new army. A pointer taken over from the source would
    // tie it to the wrong one.
    EXPECT_EQ(copy.GetSquad(4)->army, &copy);

    // Emptying the source shows that the two armies share no cells.
    a.ResetArmy();
    EXPECT_EQ(copy.GetSquad(4)->GetCell(13)->id, 1);
}

TEST_F(Army, UnitTypesEnterWithTheFirstFreeIdAndLeaveByTheirId) {
    KV_MetaArmy a(1);
    auto first = unit(-3, SOLDIER, -1, -1, -1, -1, "First");
    auto second = unit(-3, ORC, -1, -1, -1, -1, "Second");
    a.AddInventoryUnit(first.get());
    a.AddInventoryUnit(second.get());
    // The id is written back into the object passed in, so the caller can use it later to refresh
    // or remove the type.
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    ASSERT_EQ(a.unitInventory.size(), 2u);
    EXPECT_EQ(a.unitInventory[0]->name, "Second");  // newest first
    EXPECT_NE(a.unitInventory[0], second.get());    // a copy is kept

    second->name = "Renamed";
    second->builtCount = 4;
    // The kept entry is another object, so edits to second reach the army only through this call,
    // which matches on id 2.
    a.RefreshInventoryUnitAt(second.get());
    EXPECT_EQ(a.GetInventoryUnit(2)->name, "Renamed");
    EXPECT_EQ(a.GetInventoryUnit(2)->builtCount, 4);
    EXPECT_EQ(a.GetInventoryUnit(1)->name, "First");

    // New types go to the front, so index 1 is the older type, with id 1. Its removal frees that
    // id, and the next type gets 1 rather than 3.
    a.RemoveUnitFromInventory(a.unitInventory[1].get());  // the kept unit type itself
    ASSERT_EQ(a.unitInventory.size(), 1u);
    EXPECT_EQ(a.unitInventory[0]->id, 2);
    auto third = unit(-3, SOLDIER);
    a.AddInventoryUnit(third.get());
    EXPECT_EQ(third->id, 1);
}

TEST_F(Army, UnitItemsLeaveAndReturnToTheInventoriesByBuiltCount) {
    KV_MetaArmy a(1);
    a.creatureInventory = {item(5, ORC), item(9, SOLDIER), item(2, -1)};
    a.otherInventory = {item(10, SWORD), item(8, BUCKLER), item(4, -1), item(6, AXE)};
    // Built 3 times: an orc with a sword in the weapon and the special slot, a buckler, no armour.
    auto u = unit(1, ORC, SWORD, BUCKLER, -1, SWORD);
    u->builtCount = 3;
    a.RemoveUnitItems(u.get());
    // Lists quantities in inventory order, so the checks also show that no item was moved or
    // dropped.
    auto quantities = [](const KV_MetaArmy::Inventory& inventory) {
        std::vector<int> q;
        for (const auto& i : inventory) q.push_back(i->quantity);
        return q;
    };
    // Three orcs leave, 5 - 3 = 2. The soldiers and the item without a piece are untouched.
    EXPECT_EQ(quantities(a.creatureInventory), (std::vector<int>{2, 9, 2}));
    // The sword counts twice; the empty items stand for no piece at all and stay.
    EXPECT_EQ(quantities(a.otherInventory), (std::vector<int>{4, 5, 4, 6}));
    // The return adds the same amounts, 3 orcs, 6 swords and 3 bucklers, and restores the starting
    // stock exactly.
    a.ReturnUnitItems(u.get());
    EXPECT_EQ(quantities(a.creatureInventory), (std::vector<int>{5, 9, 2}));
    EXPECT_EQ(quantities(a.otherInventory), (std::vector<int>{10, 8, 4, 6}));
}
