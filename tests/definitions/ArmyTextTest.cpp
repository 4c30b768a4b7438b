/*
 * Turns whole armies written as text into KV_MetaArmy objects and back, and pins down what
 * partial, damaged or repeated texts leave in the army. The builders make squad records and the
 * constants hold unit records; a case joins them with "[A]", hands the text to Decode and reads
 * the units, squads and cells that result. A cell of the text carries only an id, which is looked
 * up among the army's unit types, those of earlier decodes included. Decoding needs the equipment
 * and speed registries, so they are built in ArmyTest's SetUp and again wherever a case replaces
 * the definitions.
 */
#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "definitions/ModelCampaign.h"
#include "definitions/ModelCampaignEnum.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/MetaShadow.h"

namespace {
using namespace army;

// A squad record in the writer's form: every field, the last cell included, ends with "[S]".
std::string squadText(int id, int column, int speed, std::initializer_list<std::pair<int, int>> set = {}) {
    // Cells not named in the set stay -1, the id of an empty cell. The index is not checked, so a
    // cell must be 0 to 17.
    std::vector<int> cells(KV_MetaSquad::CELL_COUNT, -1);
    for (auto [cell, unitId] : set) cells[static_cast<std::size_t>(cell)] = unitId;
    // Three leading fields and eighteen cells give 21 fields, each closed by "[S]". Encode's
    // output is compared with this text character by character, so the closing separator matters.
    std::string out =
        std::to_string(id) + "[S]" + std::to_string(column) + "[S]" + std::to_string(speed) + "[S]";
    for (int c : cells) out += std::to_string(c) + "[S]";
    return out;
}

// Writes squads from the given number to 5, with "[A]" between the records but none at the end, so
// the caller adds the one before them. emptySquads(4) gives squad 4 at column 3 and squad 5 at
// column 0. The number must be at least 1, as it indexes the columns; above 5 the text is empty.
std::string emptySquads(int from) {
    const int columns[] = {12, 9, 6, 3, 0};
    std::string out;
    for (int n = from; n <= 5; ++n) out += (n > from ? "[A]" : "") + squadText(n, columns[n - 1], 0);
    return out;
}

std::vector<int> unitIds(const KV_MetaArmy& a) {
    std::vector<int> ids;
    for (const auto& u : a.unitInventory) ids.push_back(u->id);
    return ids;
}

// A unit record is id, name, available count and built count, then pieces joined by "[PE]", each a
// quantity and a definition id around "[M]". The first three pieces are creature, weapon and
// shield, and "0[M]-1" is an empty slot: here a soldier with a sword.
const std::string kGuards = "1[U]Guards[U]2[U]3[U]1[M]1001[PE]1[M]2001[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1";
// The empty weapon slot has to be written, since a piece is known by its place: without it the
// buckler would be read as the weapon.
const std::string kOgres = "2[U]Ogres[U]0[U]1[U]1[M]1005[PE]0[M]-1[PE]1[M]3001[PE]0[M]-1[PE]0[M]-1";
}  // namespace

using ArmyText = ArmyTest;

TEST_F(ArmyText, DecodesTheServersArmyAndWritesItBackInTheSameForm) {
    // Spelled out by hand and compared with squadText, so that the helper is held to a literal
    // record before its output is used as input and as expected output.
    const std::string squad1 =
        "1[S]12[S]1[S]1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-1[S]-2[S]-2[S]-1[S]-1[S]-1[S]-1[S]2[S]-2[S]-1[S]-1[S]-1["
        "S]";
    ASSERT_EQ(squad1, squadText(1, 12, 1, {{0, 1}, {7, -2}, {8, -2}, {13, 2}, {14, -2}}));
    // Squad 2 names a unit type the army does not have.
    const std::string text = "1[A]65[A]Training Army[A]2[A]" + kGuards + "[A]" + kOgres + "[A]" + squad1 +
                             "[A]" + squadText(2, 9, 2, {{3, 9}}) + "[A]" + emptySquads(3);
    KV_MetaArmy a(1);
    a.Decode(text);

    EXPECT_EQ(a.id, 1);
    // The fixture's values for soldier, sword, ogre and buckler add up to 10 + 5 + 50 + 3 = 68, so
    // a recount of these pieces would not give 65.
    EXPECT_EQ(a.usedPoints, 65);  // as the record says, not recounted
    EXPECT_EQ(a.name, "Training Army");
    ASSERT_EQ(unitIds(a), (std::vector<int>{1, 2}));
    const KV_MetaUnit& guards = *a.unitInventory[0];
    EXPECT_EQ(guards.name, "Guards");
    EXPECT_EQ(guards.availableCount, 2);
    EXPECT_EQ(guards.builtCount, 3);
    EXPECT_EQ(guards.loadout->get_weaponEquip()->definition->id, SWORD);
    EXPECT_EQ(a.unitInventory[1]->loadout->get_shieldEquip()->definition->id, BUCKLER);

    const KV_MetaSquad& s1 = *a.GetSquad(1);
    EXPECT_EQ(s1.speed, MetaSquadSpeedEnum::SPEED_SLOW);
    EXPECT_EQ(cellIds(s1), cellsWith({{0, 1}, {7, -2}, {8, -2}, {13, 2}, {14, -2}}));
    EXPECT_EQ(s1.GetCell(13)->name, "Ogres");
    // Cells are numbered down a column of six rows, so 13 is column 2, row 1 (2 * 6 + 1). The 2 x
    // 2 ogre spreads to the next row and to the column before: 14 is (2, 1 + 1), 7 is (1, 1) and 8
    // is (1, 2).
    EXPECT_EQ(s1.GetCell(13)->position, GridPos(2, 1));
    for (int c : {7, 8, 14}) {
        const auto* shadow = dynamic_cast<const MetaShadow*>(s1.GetCell(c));
        ASSERT_NE(shadow, nullptr) << c;
        EXPECT_EQ(shadow->anchorIndex, 13);
    }
    EXPECT_EQ(a.GetSquad(2)->speed, MetaSquadSpeedEnum::SPEED_FAST);
    EXPECT_EQ(a.GetSquad(2)->GetCell(3)->id, -1);
    // One cell of guards and one of ogres count; the ogre's three shadows and the cell with the
    // unknown id 9 do not.
    EXPECT_EQ(a.GetNumUnitInArmy(), 2);

    // The unknown unit type is not written back; everything else is, exactly.
    std::string written = text;
    // The record must occur in the text: if find gave npos, replace would throw std::out_of_range.
    written.replace(written.find(squadText(2, 9, 2, {{3, 9}})), squadText(2, 9, 2, {{3, 9}}).size(),
                    squadText(2, 9, 2));
    EXPECT_EQ(a.Encode(), written);
}

TEST_F(ArmyText, AnyTextDecodesSafelyAndMissingFieldsKeepTheirDefaults) {
    // Squad 1 is compared in full and squad 2 only by id and column, which is enough to see
    // whether the second record was found at its place.
    struct Case {
        const char* what;
        std::string text;
        int id, usedPoints;
        std::string name;
        std::vector<int> units;
        int squad1Column;
        MetaSquadSpeed* squad1Speed;
        std::vector<int> squad1Cells;
        int squad2Id, squad2Column;
    };
    // Speeds are compared by address, so these are read in the test body, after SetUp has built
    // the registries. In a record 0 is hold, 1 slow and 2 fast.
    MetaSquadSpeed* hold = MetaSquadSpeedEnum::SPEED_HOLD;
    MetaSquadSpeed* fast = MetaSquadSpeedEnum::SPEED_FAST;
    // The squads start after the four header fields and the announced number of units. With a
    // count of 2147483647 that position no longer fits a 32-bit int, yet the one unit present must
    // be read and the squads must keep their defaults, such as column 12 for squad 1.
    const Case cases[] = {
        {"empty text", "", 0, 0, "", {}, 12, hold, cellsWith({}), 2, 9},
        {"header only", "5[A]40", 5, 40, "", {}, 12, hold, cellsWith({}), 2, 9},
        // A negative count is none: the squads follow the header at once.
        {"negative count",
         "5[A]40[A]Horde[A]-2[A]" + squadText(1, 13, 2) + "[A]" + squadText(2, 8, 0),
         5,
         40,
         "Horde",
         {},
         13,
         fast,
         cellsWith({}),
         2,
         8},
        // More units announced than written: the records present are read and the squads, sought
        // where the count puts them, are missing.
        {"count beyond the records",
         "5[A]40[A]Horde[A]9[A]" + kGuards,
         5,
         40,
         "Horde",
         {1},
         12,
         hold,
         cellsWith({}),
         2,
         9},
        // A unit record claiming the empty-cell id fills no empty cell.
        {"unit of id -1",
         "5[A]0[A]Horde[A]1[A]-1[U]Ghost[U]0[U]0[U]1[M]1001[A]" + emptySquads(1),
         5,
         0,
         "Horde",
         {-1},
         12,
         hold,
         cellsWith({}),
         2,
         9},
        // A cut squad record keeps the defaults of what it lacks; its cells stay empty.
        {"short squad",
         "5[A]0[A]Horde[A]1[A]" + kGuards + "[A]" + squadText(1, 12, 2, {{4, 1}}) + "[A]2[S]7",
         5,
         0,
         "Horde",
         {1},
         12,
         fast,
         cellsWith({{4, 1}}),
         2,
         7},
        {"garbage", "x[A]]][A][A][A][S][U][PE][M]", 0, 0, "", {}, 12, hold, cellsWith({}), 2, 9},
        {"huge count", "1[A]2[A]n[A]2147483647[A]3", 1, 2, "n", {3}, 12, hold, cellsWith({}), 2, 9},
    };
    for (const auto& c : cases) {
        // Built with id 7, which no case expects: even an empty text replaces the id, with 0.
        KV_MetaArmy a(7);
        a.Decode(c.text);
        EXPECT_EQ(a.id, c.id) << c.what;
        EXPECT_EQ(a.usedPoints, c.usedPoints) << c.what;
        EXPECT_EQ(a.name, c.name) << c.what;
        EXPECT_EQ(unitIds(a), c.units) << c.what;
        EXPECT_EQ(a.GetSquad(1)->id, 1) << c.what;
        EXPECT_EQ(a.GetSquad(1)->column, c.squad1Column) << c.what;
        EXPECT_EQ(a.GetSquad(1)->speed, c.squad1Speed) << c.what;
        EXPECT_EQ(cellIds(*a.GetSquad(1)), c.squad1Cells) << c.what;
        EXPECT_EQ(a.GetSquad(2)->id, c.squad2Id) << c.what;
        EXPECT_EQ(a.GetSquad(2)->column, c.squad2Column) << c.what;
        EXPECT_EQ(a.pointBudget, 1000) << c.what;
    }
}

// Piece 7777 has no definition and the record stops after the weapon. Both the unknown creature
// and the missing shield get the empty definition, EQUIPMENT[0], and the creature keeps its
// written quantity of 2.
TEST_F(ArmyText, UnitRecordsWithUnknownPiecesGetEmptyItemsAndDecodingAgainAppends) {
    const std::string text = "3[A]0[A]Horde[A]1[A]4[U]Lost[U]1[U]1[U]2[M]7777[PE]1[M]2001[A]" +
                             squadText(1, 12, 0, {{0, 4}}) + "[A]" + emptySquads(2);
    KV_MetaArmy a(3);
    a.Decode(text);
    ASSERT_EQ(unitIds(a), (std::vector<int>{4}));
    const MetaPlayerEquipement& loadout = *a.unitInventory[0]->loadout;
    EXPECT_EQ(loadout.get_creatureEquip()->definition, ModelEquipementEnum::EQUIPMENT[0]);
    EXPECT_EQ(loadout.get_creatureEquip()->quantity, 2);
    EXPECT_EQ(loadout.get_weaponEquip()->definition->id, SWORD);
    EXPECT_EQ(loadout.get_shieldEquip()->definition, ModelEquipementEnum::EQUIPMENT[0]);
    // A unit of no size still takes its anchor cell.
    EXPECT_EQ(cellIds(*a.GetSquad(1)), cellsWith({{0, 4}}));

    // Decoding does not clear the unit types, so the same id is now there twice, while the squads
    // are filled afresh from the text.
    a.Decode(text);
    EXPECT_EQ(unitIds(a), (std::vector<int>{4, 4}));
    EXPECT_EQ(cellIds(*a.GetSquad(1)), cellsWith({{0, 4}}));
}

TEST_F(ArmyText, UnitRecordsTakeTheQuantitiesOfTheArmysStock) {
    KV_MetaArmy a(1);
    // The stock must be in place before Decode, which takes the quantities from it: the record
    // says 1 soldier and 1 sword, and the loadout ends up with 6 and 9.
    a.creatureInventory = {item(6, SOLDIER)};
    a.otherInventory = {item(9, SWORD), item(2, BUCKLER)};
    a.Decode("1[A]0[A]Horde[A]1[A]" + kGuards + "[A]" + emptySquads(1));
    const MetaPlayerEquipement& loadout = *a.unitInventory[0]->loadout;
    EXPECT_EQ(loadout.get_creatureEquip()->quantity, 6);
    EXPECT_EQ(loadout.get_weaponEquip()->quantity, 9);
    EXPECT_EQ(loadout.get_shieldEquip()->quantity, 0);  // an empty slot keeps the record's quantity
    // The stock itself is left as it was.
    EXPECT_EQ(a.creatureInventory[0]->quantity, 6);
    EXPECT_EQ(a.otherInventory[0]->quantity, 9);
}

// The army text is the last "#" field of the stage's "gatherInfo". It stays text until GetMetaArmy
// is first called, which decodes it, empties the text and keeps the army for later calls.
TEST_F(ArmyText, ACampaignStageDecodesItsOpponentOnceOnTheFirstRequest) {
    const std::string armyText =
        "-1[A]20[A]Raiders[A]1[A]" + kGuards + "[A]" + squadText(1, 12, 2, {{0, 1}}) + "[A]" + emptySquads(2);
    auto text = [](const std::string& key, const std::string& value) {
        return "<key>" + key + "</key><string>" + value + "</string>";
    };
    const std::string stage =
        "<key>1</key><dict>" + text("gatherInfo", "ID_ST#{0,0}#{0,0}#-#-#0#5#" + armyText) + "</dict>";
    const std::string chapter = "<key>1</key><dict>" + text("sectionCount", "1") + stage + "</dict>";
    useDefinitions(records::stats() + army::pieces() + "<key>CampaignEnum_main</key><dict>" +
                   text("chapterCount", "1") + text("sectionCount", "1") + chapter + "</dict>");
    // SetUp built the registries from definitions without a campaign, so they are built again from
    // the new ones before the campaign is asked for.
    support::buildGameRegistries();
    ModelCampaignEnum::instance();
    ModelCampaignSection* section = ModelCampaignEnum::CAMPAIGN_INFO->GetSection(1, 1, true);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->GetArmyText(), armyText);

    KV_MetaArmy* opponent = section->GetMetaArmy();
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(section->GetArmyText(), "");
    EXPECT_EQ(opponent->id, -1);
    EXPECT_EQ(opponent->name, "Raiders");
    EXPECT_EQ(cellIds(*opponent->GetSquad(1)), cellsWith({{0, 1}}));
    EXPECT_EQ(opponent->GetSquad(1)->speed, MetaSquadSpeedEnum::SPEED_FAST);

    // A second decode would set the name back to "Raiders" and append the guards again, giving two
    // unit types.
    opponent->name = "Seen";
    EXPECT_EQ(section->GetMetaArmy(), opponent);
    EXPECT_EQ(opponent->name, "Seen");
    EXPECT_EQ(opponent->unitInventory.size(), 1u);
}

TEST_F(ArmyText, ACellPlacesEveryUnitTypeOfItsIdInTurnWhateverTheId) {
    // Two types share id 1: the tower does not fit in row 4, so the scout that follows it takes the cell.
    const std::string text =
        "1[A]0[A]Horde[A]4[A]1[U]Tower[U]0[U]0[U]1[M]1004[A]1[U]Scout[U]0[U]0[U]1[M]1001[A]"
        "70[U]Wagon[U]0[U]0[U]1[M]1003[A]1000000[U]Orcs[U]0[U]0[U]1[M]1002[A]" +
        squadText(1, 12, 0, {{0, 1}, {4, 1}, {9, 70}, {17, 1000000}}) + "[A]" + emptySquads(2);
    KV_MetaArmy a(1);
    a.Decode(text);
    const KV_MetaSquad& s = *a.GetSquad(1);
    // The tower in cell 0 covers rows 0 to 2; from cell 4 it would need rows 4 to 6, and the last
    // row is 5. The wagon in cell 9 (column 1, row 3) spreads to column 0, cell 3, just past the
    // tower.
    EXPECT_EQ(cellIds(s), cellsWith({{0, 1}, {1, -2}, {2, -2}, {3, -2}, {4, 1}, {9, 70}, {17, 1000000}}));
    EXPECT_EQ(s.GetCell(0)->name, "Tower");
    EXPECT_EQ(s.GetCell(4)->name, "Scout");
    EXPECT_EQ(s.GetCell(9)->name, "Wagon");
    EXPECT_EQ(s.GetCell(17)->name, "Orcs");
    EXPECT_EQ(dynamic_cast<const MetaShadow*>(s.GetCell(3))->anchorIndex, 9);
}

TEST_F(ArmyText, UnitTypesKeptOverAReloadOfTheDefinitionsArePlacedWithTheNewDefinitions) {
    KV_MetaArmy a(1);
    a.Decode("1[A]0[A]Horde[A]1[A]" + kGuards + "[A]" + emptySquads(1));
    // Holding a reference keeps the old definition alive, so the new one cannot get the same
    // address and the comparison below means something.
    const engine::RefPtr<ModelEquipement> oldSoldier = ModelEquipementEnum::GetFromId(SOLDIER);
    useDefinitions(records::stats() + army::pieces());
    support::buildGameRegistries();
    ASSERT_NE(ModelEquipementEnum::GetFromId(SOLDIER), oldSoldier.get());

    // Guards come from before the reload, ogres from this text.
    a.Decode("1[A]0[A]Horde[A]1[A]" + kOgres + "[A]" + squadText(1, 12, 0, {{0, 1}, {13, 2}}) + "[A]" +
             emptySquads(2));
    const KV_MetaSquad& s = *a.GetSquad(1);
    ASSERT_EQ(cellIds(s), cellsWith({{0, 1}, {7, -2}, {8, -2}, {13, 2}, {14, -2}}));
    for (int c : {0, 13}) {
        const KV_MetaUnit& cell = *s.GetCell(c);
        EXPECT_EQ(cell.animSet, ModelAnimEnum::GetFromSlot(0)) << c;
        // Each slot, empty ones included, must point at the object the registry now gives for its
        // id. The guards were decoded with the old objects, so a cell that still used those would
        // fail here.
        for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot) {
            const ModelEquipement* d = cell.loadout->definitionAt(slot);
            EXPECT_EQ(d, ModelEquipementEnum::GetFromId(d->id)) << c << " slot " << slot;
        }
    }
    EXPECT_EQ(s.GetCell(0)->loadout->definitionAt(0)->id, SOLDIER);
    EXPECT_EQ(s.GetCell(0)->loadout->definitionAt(1)->id, SWORD);
    EXPECT_EQ(s.GetCell(13)->loadout->definitionAt(2)->id, BUCKLER);
}
