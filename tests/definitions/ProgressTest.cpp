/*
 * Checks the player's saved progress: the item collection, the campaign chapters and the six
 * armies with their stocks. The first tests decode tagged texts into single objects and encode
 * them back, including short, oversized and malformed input. The later ones work on
 * KV_GameProgress, which ties the parts together: an army's stock is computed from the collection
 * and the army's unit types, and newly gained pieces go to the collection and to armies already
 * requested. DataPool owns the progress and reuses the same object at a later login, so tests that
 * go through this singleton watch its shared state.
 */
#include <string>
#include <vector>

#include "ArmyFixture.h"
#include "app/DataPool.h"
#include "model/KVUtilsEquip.h"
#include "model/KV_GameProgress.h"
#include "model/MetaCampaignProgress.h"
#include "model/MetaCollection.h"

namespace {
using namespace army;

// (definition id, quantity) of every item, in order.
using Items = std::vector<std::pair<int, int>>;
// Reduces items to plain pairs so that whole lists compare by value and order, and a failure
// prints readable numbers. Every item must have a definition, as it is read without a check.
Items itemsOf(const std::vector<engine::RefPtr<MetaEquipement>>& items) {
    Items out;
    for (const auto& i : items) out.emplace_back(i->definition->id, i->quantity);
    return out;
}
// Builds the full expected content: eleven entries in the collection's own order, at quantity 0
// unless named in owned. The order matters because the vectors are compared element by element,
// and an id outside the list is silently ignored.
Items collectionWith(std::initializer_list<std::pair<int, int>> owned) {
    Items out;
    for (int id : {SOLDIER, ORC, WAGON, TOWER, OGRE, SWORD, AXE, BOW, BUCKLER, MAIL, HORSE})
        out.emplace_back(id, 0);
    for (auto [id, quantity] : owned)
        for (auto& entry : out)
            if (entry.first == id) entry.second = quantity;
    return out;
}
}  // namespace

using Collection = ArmyTest;
using CampaignProgress = ArmyTest;
using GameProgress = ArmyTest;

// The text is a count, then entries of quantity and definition id. All steps run on the same
// collection, so each expected state builds on the one before: setting 1001 to 0 in the second
// step leaves the bow from the first at 1. In the fifth step the unknown 7777 is dropped, the
// sword entry after it is still read, and the third entry announced by the count is simply not
// there.
TEST_F(Collection, DecodingSetsTheNamedItemsAndLeavesTheOthers) {
    MetaCollection c;
    EXPECT_EQ(c.itemCount, 11);
    EXPECT_EQ(itemsOf(c.items), collectionWith({}));
    struct Step {
        const char* text;
        Items after;
    };
    const Step steps[] = {
        {"2[C]3[M]1001[C]1[M]2005", collectionWith({{SOLDIER, 3}, {BOW, 1}})},
        {"1[C]0[M]1001", collectionWith({{BOW, 1}})},
        // Trailing tags on items and entries read the same.
        {"2[C]6[M]1001[M][C]4[M]2005[M][C]", collectionWith({{SOLDIER, 6}, {BOW, 4}})},
        // Repeated tags act as one.
        {"2[C][C]5[M]1002[C][C]1[M]4001", collectionWith({{SOLDIER, 6}, {ORC, 5}, {BOW, 4}, {MAIL, 1}})},
        // A definition the collection lacks, a count beyond the entries, a negative count, no text.
        {"3[C]9[M]7777[C]2[M]2001",
         collectionWith({{SOLDIER, 6}, {ORC, 5}, {SWORD, 2}, {BOW, 4}, {MAIL, 1}})},
        {"-4[C]1[M]1001", collectionWith({{SOLDIER, 6}, {ORC, 5}, {SWORD, 2}, {BOW, 4}, {MAIL, 1}})},
        {"", collectionWith({{SOLDIER, 6}, {ORC, 5}, {SWORD, 2}, {BOW, 4}, {MAIL, 1}})},
    };
    for (const auto& s : steps) {
        c.Decode(s.text);
        EXPECT_EQ(itemsOf(c.items), s.after) << s.text;
    }
}

// Items with quantity 0 are written too. Decoding leaves unnamed items alone, so leaving zeros out
// would let old quantities survive when the text is read into a collection that is already filled.
TEST_F(Collection, EncodingWritesTheCountThenEveryItem) {
    MetaCollection c;
    c.Decode("2[C]3[M]1001[C]1[M]5001");
    EXPECT_EQ(c.Encode(),
              "11[C]3[M]1001[C]0[M]1002[C]0[M]1003[C]0[M]1004[C]0[M]1005[C]0[M]2001[C]0[M]2002[C]0[M]2005"
              "[C]0[M]3001[C]0[M]4001[C]1[M]5001");
    MetaCollection again;
    again.Decode(c.Encode());
    EXPECT_EQ(itemsOf(again.items), itemsOf(c.items));
}

TEST_F(CampaignProgress, NewProgressAndTheScreensText) {
    MetaCampaignProgress p;
    EXPECT_TRUE(p.mainLineSelected);
    EXPECT_EQ(p.mainChapter, 1);
    EXPECT_EQ(p.mainStage, 1);
    EXPECT_EQ(p.branchChapter, 1);
    EXPECT_EQ(p.branchStage, 1);
    // The loop runs to 30 for both lines although the main line has 20 chapters; main chapters 21
    // to 30 also answer 0.
    for (int c = 1; c <= 30; ++c) EXPECT_EQ(p.GetMainCleared(c) + p.GetBranchCleared(c), 0);

    // The campaign screen ends every field with the tag and writes the line's own chapter counts.
    p.Decode("3[CP]2[CP]1[CP]1[CP]3[CP]8[CP]8[CP]1[CP]0[CP]");
    EXPECT_EQ(p.mainChapter, 3);
    EXPECT_EQ(p.mainStage, 2);
    EXPECT_EQ(p.branchChapter, 1);
    EXPECT_EQ(p.branchStage, 1);
    EXPECT_EQ(p.GetMainCleared(1), 8);
    EXPECT_EQ(p.GetMainCleared(2), 8);
    EXPECT_EQ(p.GetMainCleared(3), 1);
    EXPECT_EQ(p.GetMainCleared(4), 0);
    EXPECT_EQ(p.GetBranchCleared(1), 0);
    // Chapters are numbered from 1, so 0 lies before the first. 21 and 31 lie just past the ends
    // of the two lines, and all three give 0 instead of reading outside the arrays.
    EXPECT_EQ(p.GetMainCleared(0) + p.GetMainCleared(21) + p.GetBranchCleared(31), 0);
}

TEST_F(CampaignProgress, EncodingWritesAllTwentyAndThirtyChaptersAndReadsBack) {
    MetaCampaignProgress p;
    p.mainChapter = 4;
    p.mainStage = 7;
    p.branchChapter = 2;
    p.branchStage = 3;
    // Fills the first and last chapter of both lines, where an index off by one would show. Array
    // index 0 is chapter 1, and index 19 is main chapter 20.
    p.mainCleared[0] = 10;
    p.mainCleared[19] = 6;
    p.branchCleared[0] = 5;
    p.branchCleared[29] = 9;
    std::string expected = "4[CP]7[CP]2[CP]3[CP]20[CP]10[CP]";
    for (int c = 2; c <= 19; ++c) expected += "0[CP]";
    expected += "6[CP]30[CP]5";
    // The tag leads here, while it follows the number in the loop above, so that the expected text
    // ends in a value and not in a tag.
    for (int c = 2; c <= 29; ++c) expected += "[CP]0";
    expected += "[CP]9";
    EXPECT_EQ(p.Encode(), expected);

    MetaCampaignProgress back;
    // A new record starts with true, so false shows that Decode() leaves the flag untouched.
    back.mainLineSelected = false;
    back.Decode(expected);
    EXPECT_EQ(back.Encode(), expected);
    EXPECT_EQ(back.mainCleared, p.mainCleared);
    EXPECT_EQ(back.branchCleared, p.branchCleared);
    EXPECT_FALSE(back.mainLineSelected);  // not part of the text
}

TEST_F(CampaignProgress, OversizedShortAndBrokenTextsStayInsideTheRecord) {
    // 22 main chapters: the two beyond the record are skipped, and the branch count is still found
    // after all 22 values.
    std::string oversized = "2[CP]3[CP]4[CP]5[CP]22";
    for (int c = 1; c <= 22; ++c) oversized += "[CP]" + std::to_string(c);
    oversized += "[CP]31";
    // Branch values are 100 plus the chapter number, which would reveal any mix-up with the main
    // values. Chapter 30 must hold 130, and the 31st value, 131, is dropped.
    for (int c = 1; c <= 31; ++c) oversized += "[CP]" + std::to_string(100 + c);
    MetaCampaignProgress p;
    p.Decode(oversized);
    EXPECT_EQ(p.GetMainCleared(20), 20);
    EXPECT_EQ(p.GetBranchCleared(1), 101);
    EXPECT_EQ(p.GetBranchCleared(30), 130);

    struct Case {
        const char* text;
        int mainChapter, mainStage, branchChapter, mainCleared1, branchCleared1;
    };
    // Fields the text does not reach keep their starting 1, but the first is set even by an empty
    // text, giving main chapter 0. A leading tag leaves an empty first field that still counts, so
    // "[CP]x[CP]y" sets three fields to 0. With a main count of -3 no main values are read: the
    // next number, 1, is the branch count and 8 its value.
    const Case cases[] = {
        {"", 0, 1, 1, 0, 0},
        {"4", 4, 1, 1, 0, 0},
        {"4[CP]5[CP]6[CP]7[CP]9[CP]2", 4, 5, 6, 2, 0},        // counts beyond the values present
        {"4[CP]5[CP]6[CP]7[CP]-3[CP]1[CP]8", 4, 5, 6, 0, 8},  // a negative count: the branch count next
        {"4[CP]5[CP]6[CP]7[CP]1[CP]3[CP]1[CP]7", 4, 5, 6, 3, 7},
        {"4[CP][CP]5[CP][CP]6", 4, 5, 6, 0, 0},
        {"[CP]x[CP]y", 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new record for each case, because Decode() keeps old values for fields that are
        // absent.
        MetaCampaignProgress q;
        q.Decode(c.text);
        EXPECT_EQ(q.mainChapter, c.mainChapter) << c.text;
        EXPECT_EQ(q.mainStage, c.mainStage) << c.text;
        EXPECT_EQ(q.branchChapter, c.branchChapter) << c.text;
        EXPECT_EQ(q.GetMainCleared(1), c.mainCleared1) << c.text;
        EXPECT_EQ(q.GetBranchCleared(1), c.branchCleared1) << c.text;
    }
}

TEST_F(GameProgress, ArmyNumbersOutsideTwoToSixMeanArmyOne) {
    KV_GameProgress g;
    const char* names[] = {"Training Army", "Army2", "Army3", "Army4", "Army5", "ArmyPVP"};
    for (int n = 1; n <= KV_GameProgress::totalArmyCount; ++n) {
        EXPECT_EQ(g.getArmy(n)->id, n);
        EXPECT_EQ(g.getArmy(n)->name, names[n - 1]);
    }
    // Out-of-range numbers give a real army instead of null, so callers get a usable pointer, but
    // changes made through it land on army 1.
    for (int n : {0, -1, 7, 1000}) EXPECT_EQ(g.getArmy(n), g.getArmy(1)) << n;
    EXPECT_EQ(g.PVPArmy(), g.getArmy(6));
    EXPECT_EQ(g.CurrentSelectedArmy(), g.getArmy(1));
    g.SetCurrentSelectedArmy(4);
    EXPECT_EQ(g.CurrentSelectedArmy(), g.getArmy(4));
    g.SetCurrentSelectedArmy(9);
    EXPECT_EQ(g.CurrentSelectedArmy(), g.getArmy(1));
}

// The stock is split into creatures and other pieces, and entries with nothing left are omitted,
// as the sword with quantity 0 shows. For army 3 the unit type is built twice, each time of one
// soldier and one axe, which leaves 6 - 2 = 4 soldiers and 3 - 2 = 1 axe.
TEST_F(GameProgress, AnArmysStockIsTheCollectionLessWhatItsUnitTypesAreBuiltOf) {
    KV_GameProgress g;
    g.collection->Decode("3[C]6[M]1001[C]0[M]2001[C]3[M]2002");
    g.CreateArmyInventory(2);
    EXPECT_EQ(itemsOf(g.getArmy(2)->creatureInventory), (Items{{SOLDIER, 6}}));
    EXPECT_EQ(itemsOf(g.getArmy(2)->otherInventory), (Items{{AXE, 3}}));
    // Computing the stock of army 2 must not touch the other armies.
    EXPECT_TRUE(g.getArmy(1)->creatureInventory.empty());

    // Army 3 has a unit type built twice of a soldier and an axe.
    KV_MetaArmy* a = g.getArmy(3);
    a->Decode(
        "3[A]0[A]Army3[A]1[A]1[U]Axemen[U]0[U]2[U]1[M]1001[PE]1[M]2002[PE]0[M]-1[PE]0[M]-1[PE]0[M]-1[A]");
    ASSERT_EQ(a->unitInventory.size(), 1u);
    a->otherInventory.push_back(item(1, BOW));  // appended to, not emptied
    g.CreateArmyInventory(3);
    EXPECT_EQ(itemsOf(a->creatureInventory), (Items{{SOLDIER, 4}}));
    EXPECT_EQ(itemsOf(a->otherInventory), (Items{{BOW, 1}, {AXE, 1}}));
}

TEST_F(GameProgress, PiecesGainedReachTheCollectionAndOnlyTheArmiesAlreadyFetched) {
    DataPool& pool = Singleton<DataPool>::instance();
    KVUtils::EquipNewlyIncreased(2, BOW);  // before any login: nothing to add to
    pool.loadGameProgress();
    // DataPool is a singleton, so flags left by other tests are cleared before armies 1 and 4 are
    // marked as fetched.
    pool.armyRequested = {};
    pool.setArmyRequested(1);
    pool.setArmyRequested(4);
    KV_GameProgress& g = *pool.gameProgress;
    // Army 4 starts with two separate bow entries, to show that a gain is added to just the first
    // match.
    g.getArmy(4)->otherInventory = {item(1, SWORD), item(5, BOW), item(7, BOW)};

    KVUtils::EquipNewlyIncreased(2, BOW);
    KVUtils::EquipNewlyIncreased(3, ORC);
    KVUtils::EquipNewlyIncreased(4, 7777);  // no such definition
    EXPECT_EQ(itemsOf(g.collection->items), collectionWith({{BOW, 2}, {ORC, 3}}));
    // Army 1 had no bow or orc entry, so new ones are created with the gained quantity. In army 4
    // the first bow entry grows from 5 to 7, and the second was 7 already.
    EXPECT_EQ(itemsOf(g.getArmy(1)->otherInventory), (Items{{BOW, 2}}));
    EXPECT_EQ(itemsOf(g.getArmy(1)->creatureInventory), (Items{{ORC, 3}}));
    EXPECT_EQ(itemsOf(g.getArmy(4)->otherInventory), (Items{{SWORD, 1}, {BOW, 7}, {BOW, 7}}));
    EXPECT_EQ(itemsOf(g.getArmy(4)->creatureInventory), (Items{{ORC, 3}}));
    for (int n : {2, 3, 5, 6}) {
        EXPECT_TRUE(g.getArmy(n)->creatureInventory.empty()) << n;
        EXPECT_TRUE(g.getArmy(n)->otherInventory.empty()) << n;
    }
    pool.armyRequested = {};
}

TEST_F(GameProgress, ALaterLoginEmptiesTheProgressItKeeps) {
    DataPool& pool = Singleton<DataPool>::instance();
    // The test needs to begin without any progress, so that the first load creates the object and
    // the second one meets it again.
    ASSERT_EQ(pool.gameProgress, nullptr);
    pool.loadGameProgress();
    KV_GameProgress* first = pool.gameProgress.get();
    ASSERT_NE(first, nullptr);
    first->SetCurrentSelectedArmy(3);
    first->getArmy(3)->Decode("3[A]60[A]Army3[A]1[A]1[U]Axemen[U]0[U]2[U]1[M]1001");
    first->collection->Decode("1[C]6[M]1001");
    first->campaignProgress->mainChapter = 5;
    // This reference keeps the old army alive after the login drops it. It also makes the address
    // comparison below meaningful, since a freed address could be given to the new army.
    engine::RefPtr<KV_MetaArmy> held = first->getArmy(3);

    pool.loadGameProgress();
    // The outer object stays the same, so pointers to the progress remain valid, while the army
    // inside it is replaced by a new one.
    ASSERT_EQ(pool.gameProgress.get(), first);
    EXPECT_EQ(first->CurrentSelectedArmy(), first->getArmy(1));
    EXPECT_NE(first->getArmy(3), held.get());
    EXPECT_EQ(first->getArmy(3)->id, 3);
    EXPECT_EQ(first->getArmy(3)->name, "Army3");
    EXPECT_EQ(first->getArmy(3)->usedPoints, 0);
    EXPECT_TRUE(first->getArmy(3)->unitInventory.empty());
    EXPECT_EQ(itemsOf(first->collection->items), collectionWith({}));
    EXPECT_EQ(first->campaignProgress->mainChapter, 1);
    // A screen still holding the old army holds it whole.
    EXPECT_EQ(held->unitInventory.size(), 1u);
}
