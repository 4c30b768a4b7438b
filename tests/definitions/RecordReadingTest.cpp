// Loadout and squad records read the same whether the server wrote them in its usual plain form or
// with blanks, signs, long numbers, doubled tags and extra fields; and what a decoded record leaves
// behind (slot items, covered cells) behaves as the editors expect.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ArmyFixture.h"
#include "app/KV_TextFactory.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/MetaPlayerEquipement.h"
#include "model/MetaShadow.h"

namespace {
using namespace army;

using Slots = std::array<std::pair<int, int>, MetaPlayerEquipement::SLOT_COUNT>;  // quantity, id

// Read through the definitions and the written text, which hand out no slot item.
Slots slotsOf(const MetaPlayerEquipement& loadout) {
    Slots out;
    for (int s = 0; s < MetaPlayerEquipement::SLOT_COUNT; ++s)
        out[static_cast<std::size_t>(s)].second = loadout.definitionAt(s)->id;
    const std::string text = loadout.Encode();
    std::size_t at = 0;
    for (auto& slot : out) {
        slot.first = std::stoi(text.substr(at));
        at = text.find("[PE]", at);
        at = at == std::string::npos ? text.size() : at + 4;
    }
    return out;
}

const std::string kPlain = "2[M]1001[PE]1[M]2001[PE]0[M]-1[PE]3[M]4001[PE]0[M]-1";
constexpr Slots kPlainSlots = {{{2, SOLDIER}, {1, SWORD}, {0, -1}, {3, MAIL}, {0, -1}}};
}  // namespace

using RecordReading = ArmyTest;

TEST_F(RecordReading, LoadoutsReadEveryFormAsTheCutRulesSay) {
    struct Case {
        std::string text;
        Slots slots;
    };
    const Case cases[] = {
        {kPlain, kPlainSlots},
        {kPlain + "[PE]", kPlainSlots},
        {" 2[M]+1001[PE]1[M]2001[PE]0[M]-1[PE]3[M]4001[PE]0[M]-1", kPlainSlots},
        // Ten digits, and beyond what an int holds.
        {"1234567890[M]1001[PE]99999999999[M]2001",
         {{{1234567890, SOLDIER}, {2147483647, SWORD}, {0, 0}, {0, 0}, {0, 0}}}},
        {"-0[M]1001[PE]-7[M]2001", {{{0, SOLDIER}, {-7, SWORD}, {0, 0}, {0, 0}, {0, 0}}}},
        // Doubled tags, and tag letters right after a tag, are skipped.
        {"2[M]1001[PE][PE]1[M]2001[PE]P3[M]]3001",
         {{{2, SOLDIER}, {1, SWORD}, {3, BUCKLER}, {0, 0}, {0, 0}}}},
        // A third field of an item, or trailing text after a number, is not read.
        {"2[M]1001[M]9[PE]1[M]2001x", {{{2, SOLDIER}, {1, SWORD}, {0, 0}, {0, 0}, {0, 0}}}},
        // A sixth item is not read.
        {kPlain + "[PE]5[M]1002", kPlainSlots},
        {"2[M]1001", {{{2, SOLDIER}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {"2[M]", {{{2, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
    };
    for (const auto& c : cases) {
        MetaPlayerEquipement loadout;
        loadout.Decode(c.text);
        Slots expected = c.slots;
        // An id no definition has reads as the empty item.
        for (auto& slot : expected)
            if (slot.second == 0) slot.second = -1;
        EXPECT_EQ(slotsOf(loadout), expected) << c.text;
    }
}

TEST_F(RecordReading, SquadsReadEveryFormAsTheCutRulesSay) {
    KV_MetaArmy a(1);
    a.Decode("1[A]0[A]Horde[A]2[A]1[U]Guards[U]1[U]1[U]1[M]1001[A]2[U]Ogres[U]1[U]1[U]1[M]1005");
    KV_MetaSquad& squad = *a.GetSquad(1);
    // Cell 0 holds a soldier; the ogre anchored at cell 10 (1, 4) covers cells 4, 5 and 11.
    const std::vector<int> placed = cellsWith({{0, 1}, {10, 2}, {4, -2}, {5, -2}, {11, -2}});
    std::string cells;
    for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) cells += i == 0 ? "1[S]" : i == 10 ? "2[S]" : "-1[S]";
    struct Case {
        std::string text;
        int id, column, speed;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {"4[S]3[S]1[S]" + cells, 4, 3, MetaSquadSpeedEnum::SPEED_SLOW->id, placed},
        {"4[S]3[S]1[S]" + cells.substr(0, cells.size() - 3), 4, 3, MetaSquadSpeedEnum::SPEED_SLOW->id,
         placed},
        {" 4[S]+3[S]2[S]" + cells, 4, 3, MetaSquadSpeedEnum::SPEED_FAST->id, placed},
        {"4[S]3[S]1[S][S]" + cells, 4, 3, MetaSquadSpeedEnum::SPEED_SLOW->id, placed},
        {"4[S]3[S]1[S]" + cells + "7[S]8", 4, 3, MetaSquadSpeedEnum::SPEED_SLOW->id, placed},
        {"12345678901[S]3[S]1[S]" + cells, 2147483647, 3, MetaSquadSpeedEnum::SPEED_SLOW->id, placed},
        // Only the first cell is given: the rest stay as they were, empty.
        {"4[S]3[S]0[S]1", 4, 3, MetaSquadSpeedEnum::SPEED_HOLD->id, cellsWith({{0, 1}})},
        {"4[S]3", 4, 3, MetaSquadSpeedEnum::SPEED_HOLD->id, cellsWith({})},
    };
    for (const auto& c : cases) {
        squad.ResetSquad();
        squad.speed = MetaSquadSpeedEnum::SPEED_HOLD;
        squad.Decode(c.text);
        EXPECT_EQ(squad.id, c.id) << c.text;
        EXPECT_EQ(squad.column, c.column) << c.text;
        EXPECT_EQ(squad.speed->id, c.speed) << c.text;
        EXPECT_EQ(cellIds(squad), c.cells) << c.text;
    }
}

TEST_F(RecordReading, UnitsReadEveryFormAsTheCutRulesSay) {
    struct Case {
        std::string text;
        int id;
        std::string name;
        int available, built;
        Slots slots;
    };
    constexpr Slots kNone = {{{0, -1}, {0, -1}, {0, -1}, {0, -1}, {0, -1}}};
    const Case cases[] = {
        {"7[U]Guards[U]2[U]5[U]" + kPlain, 7, "Guards", 2, 5, kPlainSlots},
        {"7[U]Guards[U]2[U]5[U]" + kPlain + "[U]9", 7, "Guards", 2, 5, kPlainSlots},
        {"7[U]Guards[U]2[U]5", 7, "Guards", 2, 5, kNone},
        {"7[U]Guards[U]2[U]5[U]", 7, "Guards", 2, 5, kNone},
        {" 7[U]Guards[U]+2[U]5[U]" + kPlain, 7, "Guards", 2, 5, kPlainSlots},
        {"7[U]Gu[ards[U[U]2[U]5[U]" + kPlain, 7, "Gu[ards[U", 2, 5, kPlainSlots},
        // Tag letters after a tag are skipped, in the name and in the loadout alike.
        {"7[U]Union[U]2[U]5[U]" + kPlain, 7, "nion", 2, 5, kPlainSlots},
        // The loadout loses its leading '[', so its first item no longer parts at "[M]".
        {"7[U]Guards[U]2[U]5[U][M]1001", 7, "Guards", 2, 5, kNone},
        {"7[U][U]2[U]5", 7, "2", 5, 0, kNone},
        {"12345678901[U]Guards", 2147483647, "Guards", 0, 0, kNone},
    };
    for (const auto& c : cases) {
        KV_MetaUnit unit(KV_MetaUnit::ID_EMPTY);
        unit.Decode(c.text, {}, {});
        EXPECT_EQ(unit.id, c.id) << c.text;
        EXPECT_EQ(unit.name, c.name) << c.text;
        EXPECT_EQ(unit.availableCount, c.available) << c.text;
        EXPECT_EQ(unit.builtCount, c.built) << c.text;
        EXPECT_EQ(slotsOf(*unit.loadout), c.slots) << c.text;
    }
}

TEST_F(RecordReading, ASlotItemHandedOutAfterDecodingIsTheSlotFromThenOn) {
    MetaPlayerEquipement loadout;
    loadout.Decode(kPlain);
    MetaEquipement* weapon = loadout.get_weaponEquip();
    EXPECT_EQ(weapon->quantity, 1);
    EXPECT_EQ(weapon->definition->id, SWORD);
    EXPECT_EQ(loadout.get_weaponEquip(), weapon);

    // Reading again writes into the same item, and what is written through the item is the slot's.
    loadout.Decode("0[M]-1[PE]4[M]2002");
    EXPECT_EQ(loadout.get_weaponEquip(), weapon);
    EXPECT_EQ(weapon->quantity, 4);
    EXPECT_EQ(weapon->definition->id, AXE);
    weapon->quantity = -1;
    weapon->definition = ModelEquipementEnum::GetFromId(BOW);
    EXPECT_EQ(loadout.Encode(), "0[M]-1[PE]-1[M]2005[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1");
    EXPECT_EQ(loadout.get_Value(), 7);

    MetaPlayerEquipement copy;
    copy.Copy(loadout);
    EXPECT_EQ(copy.Encode(), loadout.Encode());
    EXPECT_NE(copy.get_weaponEquip(), weapon);
}

TEST_F(RecordReading, CellsTakeTheDefaultNameOfTheLanguageLoadedWhenTheyAreMadeOrCovered) {
    KV_TextFactory::LANGUAGE = engine::PlistValue::dict();
    KV_TextFactory::LANGUAGE.set("DEFAULT_UNIT_NAME", engine::PlistValue::text("Recruits"));
    KV_MetaArmy a(1);
    a.Decode("1[A]0[A]Horde[A]1[A]2[U]Ogres[U]1[U]1[U]1[M]1005");
    for (const auto& cell : a.GetSquad(3)->cells) EXPECT_EQ(cell->name, "Recruits");

    KV_TextFactory::LANGUAGE.set("DEFAULT_UNIT_NAME", engine::PlistValue::text("Militia"));
    std::string text = "3[S]6[S]0[S]";
    for (int i = 0; i < KV_MetaSquad::CELL_COUNT; ++i) text += i == 7 ? "2[S]" : "-1[S]";
    a.GetSquad(3)->Decode(text);
    KV_TextFactory::LANGUAGE = engine::PlistValue::dict();

    const KV_MetaSquad& squad = *a.GetSquad(3);
    EXPECT_EQ(squad.GetCell(7)->name, "Ogres");
    for (int c : {1, 2, 8}) {
        const auto* shadow = dynamic_cast<const MetaShadow*>(squad.GetCell(c));
        ASSERT_NE(shadow, nullptr) << c;
        EXPECT_EQ(shadow->anchorIndex, 7);
        EXPECT_EQ(shadow->name, "Militia") << c;
    }
    EXPECT_EQ(squad.GetCell(0)->name, "Recruits");
    EXPECT_EQ(squad.GetCell(17)->name, "Recruits");
}
