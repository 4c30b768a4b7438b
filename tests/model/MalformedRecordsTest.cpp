// Tagged texts come from the server: short records, huge or negative numbers, stray tags and
// garbage must decode without a crash, reading what is missing as empty text.
#include <string>

#include "ModelFixture.h"
#include "model/GridPos.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaPlayerEquipement.h"

using MalformedRecords = ModelTest;

// Numbers too large for an int stop at its limits instead of wrapping, text that is no number
// reads as 0, and fields after the second are ignored. The last case gives its length because a
// plain C string would end at the embedded zero.
TEST_F(MalformedRecords, ItemsReadMissingFieldsAsZeroAndUnknownPiecesAsEmpty) {
    struct Case {
        std::string text;
        int quantity, definitionId;
    };
    const Case cases[] = {
        {"", 0, -1},
        {"[M]", 0, -1},
        {"5", 5, -1},
        {"5[M]", 5, -1},
        {"[M]1001", 0, 1001},
        {"99999999999999999999[M]2041", 2147483647, 2041},
        {"-99999999999999999999[M]-5", -2147483647 - 1, -1},
        {"x[M]y[M]z", 0, -1},
        {"3[M]1001[M]2041", 3, 1001},
        {std::string("7\0[M]1001", 9), 7, 1001},
    };
    for (const auto& c : cases) {
        // Starts with a quantity that no case expects, so a count left over from before the decode
        // would fail.
        MetaEquipement e(1, at(41));
        e.Decode(c.text);
        EXPECT_EQ(e.quantity, c.quantity) << c.text;
        EXPECT_EQ(e.definition->id, c.definitionId) << c.text;
    }
}

TEST_F(MalformedRecords, LoadoutsAndUnitsNeverReadPastTheirFields) {
    const std::string garbage[] = {
        "",
        "[PE][PE][PE][PE][PE][PE]",
        "1[M]1001",
        "1[M]1001[PE]",
        "[U][U][U]",
        "7[U]",
        "7[U]Guards",
        "7[U]Guards[U]2[U]5[U]",
        "-2147483648[U][U]-1[U]99999999999[U]1[M]1001[PE]x",
        std::string(10000, '['),
        "]]]]MUPE[[[[",
        std::string("1\0[U]\0\0[PE]", 12),
    };
    // The same text goes to both decoders, so each also meets the other's tags.
    for (const auto& text : garbage) {
        MetaPlayerEquipement loadout;
        loadout.Decode(text);
        for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot)
            ASSERT_NE(loadout.definitionAt(slot), nullptr) << text;

        KV_MetaUnit unit(KV_MetaUnit::ID_EMPTY);
        // The null entry in the second inventory has to be passed over when the unit's items are
        // looked up.
        unit.Decode(text, {item(4, 1)}, {item(9, 41), nullptr});
        unit.ChooseAnimSet();
        EXPECT_NE(unit.animSet, nullptr) << text;
        (void)unit.Encode();
    }

    // A record cut after its counts keeps an empty loadout; an empty text is unit 0 with no name.
    KV_MetaUnit unit(KV_MetaUnit::ID_EMPTY);
    // The fields are id, name, available count, built count and loadout. The text stops after the
    // third, so the built count reads as 0.
    unit.Decode("7[U]Guards[U]2", {}, {});
    EXPECT_EQ(unit.id, 7);
    EXPECT_EQ(unit.name, "Guards");
    EXPECT_EQ(unit.availableCount, 2);
    EXPECT_EQ(unit.builtCount, 0);
    for (int slot = 0; slot < MetaPlayerEquipement::SLOT_COUNT; ++slot)
        EXPECT_EQ(unit.loadout->definitionAt(slot), ModelEquipementEnum::EQUIPMENT[0]);
    // Decoding into the used unit must clear what the previous record left. The name becomes
    // empty, not the default name the fixture sets.
    unit.Decode("", {}, {});
    EXPECT_EQ(unit.id, 0);
    EXPECT_EQ(unit.name, "");
    EXPECT_EQ(unit.availableCount, 0);
}
