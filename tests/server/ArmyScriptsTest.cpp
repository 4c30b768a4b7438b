// The army editor's and unit editor's scripts, checked through the army texts the game reads.
#include <fstream>

#include "../support/TrainingKit.h"
#include "ServerFixture.h"

// Each test here drives the army scripts as one logged-in player, then requests the army text
// again and checks that, so a change counts only if a later read shows it. Armies are numbered
// from 1 to 6, while squads (0 to 4) and cells (0 to 17) count from 0.
class ArmyScriptsTest : public ServerFixture {
protected:
    // The reply holds one text per requested army under the army's own number, so the same number
    // serves as request field and as key. Nothing is cached: a text fetched before an edit must be
    // fetched again after it.
    std::string army(int n) {
        return game("getArmyInfo.php", s.auth() + "&army_id=" + std::to_string(n)).textOf(std::to_string(n));
    }
    // Squad and position -1, -1 stand for the list of unplaced copies: as the start they take a
    // copy from it, as the end they return one to it. The raw answer is handed back so that a
    // caller can expect either success or "error_msg".
    engine::PlistValue move(int unit, int ss, int sp, int es, int ep, int armyId = 1) {
        return game("changeArmyUnitPlace.php",
                    s.auth() + "&army_id=" + std::to_string(armyId) + "&unit_id=" + std::to_string(unit) +
                        "&start_squad=" + std::to_string(ss) + "&start_pos=" + std::to_string(sp) +
                        "&end_squad=" + std::to_string(es) + "&end_pos=" + std::to_string(ep));
    }
    // The base set-up has to come before the login, and a derived fixture that changes the
    // starting collection must have done so by then.
    void SetUp() override {
        ServerFixture::SetUp();
        s = login("ivy");
    }
    Session s;
};

TEST_F(ArmyScriptsTest, ANewPlayerHasTheStarterArmyInArmyOneAndTheArena) {
    // Two armies are asked for in one request, joined by '|'; the reply must hold these two and
    // not army 1.
    engine::PlistValue a = game("getArmyInfo.php", s.auth() + "&army_id=2|5");
    EXPECT_TRUE(a.contains("2"));
    EXPECT_TRUE(a.contains("5"));
    EXPECT_FALSE(a.contains("1"));
    EXPECT_EQ(a.textOf("2").substr(0, 35), "2[A]0[A]Second Army[A]0[A]1[S]12[S]");
    EXPECT_EQ(army(1), support::trainingArmy());
    // The arena army is the training army under another number and name, so the expected text is
    // made from it. The 13 is the length of "Training Army".
    std::string arena = support::trainingArmy();
    arena[0] = '6';
    arena.replace(arena.find("Training Army"), 13, "Duel Army");
    EXPECT_EQ(army(6), arena);
}

TEST_F(ArmyScriptsTest, UnitTypesAreBuiltOnlyFromOwnedEquipmentAtTheirTrueCost) {
    // creature|armour|weapon|shield|special: 1002 (26) + 4165 (6) + 2042 (10) + 3117 (6) = 48 points.
    const std::string parts = "&part_info=1002|4165|2042|3117|-1";
    // The declared cost must equal the sum of the pieces: 47 is one short of 48.
    EXPECT_TRUE(
        game("createArmyUnit.php", s.auth() + "&army_id=1&unit_id=4&own_count=4" + parts + "&cost_point=47")
            .contains("error_msg"));
    // Four of each piece are owned.
    EXPECT_TRUE(
        game("createArmyUnit.php", s.auth() + "&army_id=1&unit_id=4&own_count=5" + parts + "&cost_point=48")
            .contains("error_msg"));
    // A weapon in the armour slot is not a loadout.
    EXPECT_TRUE(game("createArmyUnit.php",
                     s.auth() + "&army_id=1&unit_id=4&own_count=1&part_info=1002|2042|-1|-1|-1&cost_point=36")
                    .contains("error_msg"));
    ASSERT_FALSE(
        game("createArmyUnit.php", s.auth() + "&army_id=1&unit_id=4&own_count=4" + parts + "&cost_point=48")
            .contains("error_msg"));
    std::string a = army(1);
    // The text orders the slots differently from part_info: creature, weapon, shield, armour,
    // special. Each slot gives a quantity and a piece, so four copies need four of each piece, and
    // an empty slot reads 0[M]-1.
    EXPECT_NE(
        a.find("[A]4[A]4[U]New Unit[U]4[U]4[U]4[M]1002[PE]4[M]2042[PE]4[M]3117[PE]4[M]4165[PE]0[M]-1[A]"),
        std::string::npos)
        << a;
    // The guards already use 9 of the 12 creatures 1001 with the bowmen and riders: 4 more is too many.
    EXPECT_TRUE(game("createArmyUnit.php",
                     s.auth() + "&army_id=1&unit_id=5&own_count=5&part_info=1001|-1|2043|-1|-1&cost_point=28")
                    .contains("error_msg"));
    // Four is the most that fits: three guards, three bowmen and two riders take eight creatures,
    // and four more reach twelve exactly, where five would need thirteen.
    EXPECT_FALSE(
        game("createArmyUnit.php",
             s.auth() + "&army_id=1&unit_id=5&own_count=4&part_info=1001|-1|2043|-1|-1&cost_point=28")
            .contains("error_msg"));
    // Each army draws on the whole collection by itself.
    EXPECT_FALSE(
        game("createArmyUnit.php", s.auth() + "&army_id=2&unit_id=1&own_count=4" + parts + "&cost_point=48")
            .contains("error_msg"));
}

TEST_F(ArmyScriptsTest, PlacingMovingAndReturningUnitsFollowTheirFootprints) {
    // The rider (2 wide) left in the list cannot stand at x = 0, nor over the bowman at cell 8.
    EXPECT_TRUE(move(3, -1, -1, 0, 3).contains("error_msg"));
    // A rider covers its anchor and the cell numbered six lower. Anchor 14 would therefore also
    // take cell 8, and anchors 0 to 5 have no such cell, which is why 3 is refused above.
    EXPECT_TRUE(move(3, -1, -1, 0, 14).contains("error_msg"));
    ASSERT_FALSE(move(3, -1, -1, 0, 10).contains("error_msg"));
    std::vector<int> cells = squadCells(army(1), 0);
    // A positive number is the unit id at its anchor, -2 a cell covered by a wider unit, and -1 an
    // empty one. The new rider at 10 covers 4; the earlier one at 15 covers 9.
    EXPECT_EQ(cells, (std::vector<int>{-1, -1, -1, -1, -2, -1, 2, 2, 2, -2, 3, -1, 1, 1, 1, 3, -1, -1}));
    // Each row is unit id, copies left in the list, copies built. Rows run from the highest id
    // down, so the rider comes first and the guard is at index 2.
    EXPECT_EQ(unitCounts(army(1))[0], (std::array<int, 3>{3, 0, 2}));
    EXPECT_TRUE(move(3, -1, -1, 1, 17).contains("error_msg"));  // no copy left in the list

    // A guard moves to another squad, then back to the list; only an anchor can be taken.
    EXPECT_TRUE(move(1, 0, 9, 1, 0).contains("error_msg"));
    ASSERT_FALSE(move(1, 0, 12, 1, 0).contains("error_msg"));
    // This starts where the previous move ended, so the two must stay in this order.
    ASSERT_FALSE(move(1, 1, 0, -1, -1).contains("error_msg"));
    std::string a = army(1);
    EXPECT_EQ(squadCells(a, 0)[12], -1);
    EXPECT_EQ(squadCells(a, 1), std::vector<int>(18, -1));
    // Of the three guards, two still stand in squad 0 and the returned one is back in the list.
    EXPECT_EQ(unitCounts(a)[2], (std::array<int, 3>{1, 1, 3}));
    EXPECT_EQ(a.substr(0, 9), "1[A]328[A");  // 308 + 62 for the rider - 42 for the guard

    // A move onto a unit of another type is refused and leaves both in place.
    EXPECT_TRUE(move(2, 0, 6, 0, 13).contains("error_msg"));
    // The bowman must still be at its starting cell: a refused move may not lift the unit first
    // and then fail.
    EXPECT_EQ(squadCells(army(1), 0)[6], 2);
}

// A collection large enough to build more guards than the point budget can place.
class PointBudgetTest : public ArmyScriptsTest {
protected:
    // Forty of each guard piece let the tests build 30 guards in one army, which leaves ten of
    // each piece for further units there.
    void adjust(server::ServerConfig& c) override {
        c.starterCollectionPath = dir_ + "/collection.txt";
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before anything reads the path.
        std::ofstream(c.starterCollectionPath)
            << "6[C]40[M]1001[C]40[M]2041[C]40[M]3112[C]40[M]4151[C]3[M]2048[C]2[M]5221\n";
    }
};

TEST_F(PointBudgetTest, ThePointBudgetLimitsWhatIsPlaced) {
    // Guards of 42 points, built 30 times: 23 of them make 966 points, a 24th would pass 1000.
    ASSERT_FALSE(
        game("createArmyUnit.php",
             s.auth() + "&army_id=2&unit_id=1&own_count=30&part_info=1001|4151|2041|3112|-1&cost_point=42")
            .contains("error_msg"));
    int placed = 0;
    // The loop tries 36 cells with 30 guards built, both more than 23, so neither space nor copies
    // can be what stops the placing. Refused tries are simply not counted.
    for (int squad = 0; squad < 2; ++squad)
        for (int cell = 0; cell < 18; ++cell)
            if (!move(1, -1, -1, squad, cell, 2).contains("error_msg")) ++placed;
    EXPECT_EQ(placed, 23);
    std::string a = army(2);
    EXPECT_EQ(a.substr(0, 9), "2[A]966[A");
    // 30 built less 23 placed leaves 7 in the list.
    EXPECT_EQ(unitCounts(a)[0], (std::array<int, 3>{1, 7, 30}));
}

TEST_F(ArmyScriptsTest, SpeedsResetsAndDeletionsChangeOnlyWhatTheySay) {
    ASSERT_FALSE(
        game("changeSquadSpeed.php", s.auth() + "&army_id=1&squad_id=0&speed=2").contains("error_msg"));
    ASSERT_FALSE(game("resetArmy.php", s.auth() + "&army_id=1").contains("error_msg"));
    std::string a = army(1);
    EXPECT_EQ(squadSpeed(a, 0), 2);  // a reset keeps the speeds
    for (int sq = 0; sq < 5; ++sq) EXPECT_EQ(squadCells(a, sq), std::vector<int>(18, -1)) << sq;
    // After a reset the copies left equal the copies built for every type; the types themselves
    // stay.
    EXPECT_EQ(unitCounts(a), (std::vector<std::array<int, 3>>{{3, 2, 2}, {2, 3, 3}, {1, 3, 3}}));
    EXPECT_EQ(a.substr(0, 7), "1[A]0[A");

    // One bowman is placed first so that the deletion has a cell to clear as well as a type to
    // remove.
    ASSERT_FALSE(move(2, -1, -1, 0, 0).contains("error_msg"));
    ASSERT_FALSE(game("deleteArmyUnit.php", s.auth() + "&army_id=1&unit_id=2").contains("error_msg"));
    a = army(1);
    // The remaining types keep their ids; 3 and 1 are not renumbered to close the gap.
    EXPECT_EQ(unitCounts(a), (std::vector<std::array<int, 3>>{{3, 2, 2}, {1, 3, 3}}));
    EXPECT_EQ(squadCells(a, 0)[0], -1);
    EXPECT_TRUE(game("deleteArmyUnit.php", s.auth() + "&army_id=1&unit_id=2").contains("error_msg"));

    // Changing a type takes its copies off the squads: rebuilt guards stand in the list.
    ASSERT_FALSE(move(1, -1, -1, 0, 17).contains("error_msg"));
    // Using an existing unit id replaces that type. Leaving out the shield lowers the cost from 42
    // to 36, and the count drops from three to two.
    ASSERT_FALSE(
        game("createArmyUnit.php",
             s.auth() + "&army_id=1&unit_id=1&own_count=2&part_info=1001|4151|2041|-1|-1&cost_point=36")
            .contains("error_msg"));
    a = army(1);
    EXPECT_EQ(squadCells(a, 0)[17], -1);
    // The type keeps its name "Guard", and both rebuilt copies are counted as unplaced.
    EXPECT_NE(a.find("1[U]Guard[U]2[U]2[U]2[M]1001[PE]2[M]2041[PE]0[M]-1[PE]2[M]4151[PE]0[M]-1"),
              std::string::npos)
        << a;
}

// Every refusal of the army scripts, each sent against the same army: the answer carries
// "error_msg" and the six armies and the collection read back exactly as before.
TEST_F(PointBudgetTest, EveryRefusalLeavesTheArmiesAndTheCollectionAsTheyWere) {
    // Army 2: 30 guards (42 points each), 23 of them placed in squads 1 and 2 (966 points).
    ASSERT_FALSE(
        game("createArmyUnit.php",
             s.auth() + "&army_id=2&unit_id=1&own_count=30&part_info=1001|4151|2041|3112|-1&cost_point=42")
            .contains("error_msg"));
    // Cells are filled in order across squads: 17 is the last of squad 0, 18 becomes squad 1 cell
    // 0, and 22 becomes squad 1 cell 4.
    for (int cell = 0; cell < 23; ++cell)
        ASSERT_FALSE(move(1, -1, -1, cell / 18, cell % 18, 2).contains("error_msg"));

    // Joins the collection and all six armies into one string, so a side effect on an army the
    // request did not name shows up too.
    auto state = [this] {
        std::string all = game("getItemFavorites.php", s.auth()).textOf("itemFavorites");
        for (int a = 1; a <= 6; ++a) all += "\n" + army(a);
        return all;
    };
    // Taken after the guards are placed; every later comparison is against this one text.
    const std::string before = state();
    const std::string guard = "&part_info=1001|4151|2041|3112|-1&cost_point=42";
    struct Case {
        const char* why;
        const char* script;
        std::string fields;
    };
    // Several cases sit just past a limit set up above. Eleven more guards would need 41 of the 40
    // pieces owned, and one more placed guard would make 966 + 42 = 1008 points. Reading "1|7"
    // shows that one valid army in the list does not save the request.
    const Case cases[] = {
        {"a squad past the fifth", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=0&start_pos=0&end_squad=5&end_pos=0"},
        {"a cell past the eighteenth", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=0&start_pos=0&end_squad=2&end_pos=18"},
        {"a negative cell", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=0&start_pos=0&end_squad=2&end_pos=-2"},
        {"an occupied cell", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=0&start_pos=0&end_squad=0&end_pos=1"},
        {"a two-wide rider at x = 0", "changeArmyUnitPlace.php",
         "&army_id=1&unit_id=3&start_squad=-1&start_pos=-1&end_squad=1&end_pos=3"},
        {"a unit type the army lacks", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=7&start_squad=-1&start_pos=-1&end_squad=3&end_pos=0"},
        {"a type of another army", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=3&start_squad=-1&start_pos=-1&end_squad=3&end_pos=0"},
        {"more copies than built", "changeArmyUnitPlace.php",
         "&army_id=1&unit_id=2&start_squad=-1&start_pos=-1&end_squad=1&end_pos=0"},
        {"a unit taken from a cell it does not stand on", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=3&start_pos=0&end_squad=-1&end_pos=-1"},
        {"from the list to the list", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=-1&start_pos=-1&end_squad=-1&end_pos=-1"},
        {"over the point budget", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=-1&start_pos=-1&end_squad=2&end_pos=0"},
        {"a place that is not a number", "changeArmyUnitPlace.php",
         "&army_id=2&unit_id=1&start_squad=-1&start_pos=-1&end_squad=2x&end_pos=0"},
        {"more pieces than owned", "createArmyUnit.php", "&army_id=2&unit_id=2&own_count=11" + guard},
        {"a cost below the pieces' sum", "createArmyUnit.php",
         "&army_id=2&unit_id=2&own_count=1&part_info=1001|4151|2041|3112|-1&cost_point=41"},
        {"a cost above the pieces' sum", "createArmyUnit.php",
         "&army_id=2&unit_id=2&own_count=1&part_info=1001|4151|2041|3112|-1&cost_point=43"},
        {"a piece the player never owned", "createArmyUnit.php",
         "&army_id=2&unit_id=2&own_count=1&part_info=1002|-1|-1|-1|-1&cost_point=26"},
        {"a weapon in the armour slot", "createArmyUnit.php",
         "&army_id=2&unit_id=2&own_count=1&part_info=1001|2041|-1|-1|-1&cost_point=20"},
        {"no creature", "createArmyUnit.php",
         "&army_id=2&unit_id=2&own_count=1&part_info=-1|4151|2041|-1|-1&cost_point=16"},
        {"four pieces only", "createArmyUnit.php",
         "&army_id=2&unit_id=2&own_count=1&part_info=1001|4151|2041|3112&cost_point=42"},
        {"no copy built", "createArmyUnit.php", "&army_id=2&unit_id=2&own_count=0" + guard},
        {"a hundred copies", "createArmyUnit.php", "&army_id=2&unit_id=2&own_count=100" + guard},
        {"a unit id below 1", "createArmyUnit.php", "&army_id=2&unit_id=0&own_count=1" + guard},
        {"army 0", "createArmyUnit.php", "&army_id=0&unit_id=2&own_count=1" + guard},
        {"army 7", "createArmyUnit.php", "&army_id=7&unit_id=2&own_count=1" + guard},
        {"deleting a type the army lacks", "deleteArmyUnit.php", "&army_id=2&unit_id=2"},
        {"deleting in army 7", "deleteArmyUnit.php", "&army_id=7&unit_id=1"},
        {"speed 3", "changeSquadSpeed.php", "&army_id=2&squad_id=0&speed=3"},
        {"speed -1", "changeSquadSpeed.php", "&army_id=2&squad_id=0&speed=-1"},
        {"squad 5", "changeSquadSpeed.php", "&army_id=2&squad_id=5&speed=1"},
        {"a speed in army 0", "changeSquadSpeed.php", "&army_id=0&squad_id=0&speed=1"},
        {"resetting army 7", "resetArmy.php", "&army_id=7"},
        {"resetting army -1", "resetArmy.php", "&army_id=-1"},
        {"reading army 7", "getArmyInfo.php", "&army_id=1|7"},
        {"reading army 0", "getArmyInfo.php", "&army_id=0"},
    };
    for (const Case& c : cases) {
        engine::PlistValue a = game(c.script, s.auth() + c.fields);
        EXPECT_TRUE(a.contains("error_msg")) << c.why;
        EXPECT_FALSE(a.textOf("error_msg").empty()) << c.why;
        // The state is compared after each case, not once at the end. As nothing is restored in
        // between, a change that slips through also fails the cases after it, so the first one
        // reported is the cause.
        EXPECT_EQ(state(), before) << c.why;
    }
    // A session that is not the player's own changes nothing either.
    Session stranger = s;
    // Only the copy's token is spoiled; s stays valid because state() still needs it to read the
    // armies.
    stranger.token = "not-the-token";
    EXPECT_TRUE(game("resetArmy.php", stranger.auth() + "&army_id=2").contains("error_msg"));
    EXPECT_EQ(state(), before);
}
