/*
 * Points the shared data root at a folder, runs DataChecker over it and searches the resulting
 * DataReport. The shipped data must give no problems, while small folders written on the spot must
 * have each planted mistake named. The root has to be set before DataChecker::run, and the fixture
 * afterwards releases the loaded game data, restores the root and deletes the folder. The last
 * test needs none of this, since dressingFrames works out picture names from its arguments alone.
 */
#include "DataChecker.h"
#include "DataCheckerPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataPool.h"
#include "definitions/ModelEquipement.h"
#include "engine/FileUtils.h"

namespace {

class DataCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { previous = engine::FileUtils::instance().getDataRoot(); }
    void TearDown() override {
        // Dropped along with the folder it came from, so that records of a scratch folder do not
        // linger in the shared pool for later tests.
        Singleton<DataPool>::instance().releaseGameData();
        engine::FileUtils::instance().setDataRoot(previous);
        std::error_code ignored;
        // scratch stays empty in a test that uses the shipped data. The error code overload keeps
        // a failed removal from throwing out of TearDown.
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    }
    // A data folder holding only a definition file with the given body inside its root dictionary.
    void useScratchData(const std::string& body) {
        // mkdtemp overwrites the six X in place, so it needs a writable string, which then holds
        // the name of the new folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_check_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        std::filesystem::create_directories(scratch + "/config");
        // The body goes in unchecked, so a test can also pass broken XML. The unnamed stream
        // closes at the end of the statement, which puts the text on disk before the checker reads
        // it.
        std::ofstream(scratch + "/config/PrepareData.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << body << "</dict></plist>";
        engine::FileUtils::instance().setDataRoot(scratch);
    }
    // Looks for a part of a message, so a test need not repeat the whole wording.
    static bool mentions(const DataReport& r, const std::string& text) {
        return std::any_of(r.problems.begin(), r.problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }

    std::string previous, scratch;
};

TEST_F(DataCheckerTest, TheShippedDataHasEveryFixedSlotAndText) {
    engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    const DataReport report = DataChecker::run();
    // One failure per problem, so a single run lists them all.
    for (const std::string& p : report.problems) ADD_FAILURE() << p;
    // Must stop the test when it fails, because front() on an empty list is undefined.
    ASSERT_EQ(report.counts.size(), 15u);
    EXPECT_EQ(report.counts.front().first, "ModelStatsEnum");
    EXPECT_EQ(report.counts.front().second, 20u);
    const auto equipment = std::find_if(report.counts.begin(), report.counts.end(),
                                        [](const auto& c) { return c.first == "ModelEquipementEnum"; });
    // Guards the dereferences below when the registry is not listed.
    ASSERT_NE(equipment, report.counts.end());
    EXPECT_GE(equipment->second, 250u);
    EXPECT_LE(equipment->second, 499u);
    for (const auto& [registry, count] : report.counts) EXPECT_GT(count, 0u) << registry;
}

TEST_F(DataCheckerTest, ReportsRecordsOutsideTheirTablesAndDanglingReferences) {
    // The ninth and tenth values, 49 and 27, are the projectile and attack slots that must be
    // reported as empty. The effects are read in pairs joined by [KK]: 8 with 3, then -1 with 0;
    // the first pair must be refused.
    const std::string equipment =
        "<dict><key>gatherInfo</key><string>1001#1#0#103#1#1#N#D#49#27#0#0#"
        "0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#1#10#5#1001#0#0</string>"
        "<key>arrSpecialEffect</key><string>8[KK]3[KK]-1[KK]0</string></dict>";
    // Id 25 lies outside the stats table and id 2 comes twice, while id 1 is left out, which
    // brings the message about the missing stat.
    useScratchData(
        "<key>modelStats</key><dict><key>modelStats</key><array>"
        "<dict><key>id</key><integer>25</integer></dict><dict><key>id</key><integer>2</integer></dict>"
        "<dict><key>id</key><integer>2</integer></dict></array></dict>"
        "<key>ModelEquipementEnum</key><dict><key>equipments</key><array>" +
        equipment + "</array></dict>");
    const DataReport report = DataChecker::run();
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(mentions(report, "ModelStatsEnum: record id 25 is outside its table"));
    EXPECT_TRUE(mentions(report, "ModelStatsEnum: id 2 is used twice"));
    // Records are counted from 1 in the messages, with the id beside the position.
    EXPECT_TRUE(mentions(report, "record 1 (id 1001): projectile slot 49 is empty"));
    EXPECT_TRUE(mentions(report, "record 1 (id 1001): attack slot 27 is empty"));
    EXPECT_TRUE(mentions(report, "effect 8[KK]3 names no effect"));
    // From here on the problems come from what the folder lacks: further equipment, stat 1, the
    // language file and the campaign.
    EXPECT_TRUE(mentions(report, "position 7 must hold an undead creature"));
    EXPECT_TRUE(mentions(report, "stat 1 is missing"));
    EXPECT_TRUE(mentions(report, "config/LANGUAGE_EN.plist: cannot read the file"));
    EXPECT_TRUE(mentions(report, "CampaignEnum_main: chapterCount 0"));
}

TEST_F(DataCheckerTest, AnUnreadableDefinitionFileIsAProblemNamingThePlace) {
    // The array and both dictionaries stay open, so the closing tags added by useScratchData do
    // not match.
    useScratchData("<key>modelStats</key><dict><key>modelStats</key><array>");
    const DataReport report = DataChecker::run();
    EXPECT_TRUE(mentions(report, "config/PrepareData.plist:1:"))
        << (report.problems.empty() ? "" : report.problems[0]);
}

TEST_F(DataCheckerTest, EveryPictureALayoutASheetOrAPieceNamesMustExist) {
    // The same record as in the test of dangling references, but with 0 in both slots and no
    // effects; here its id matters, as the picture names are built from it.
    const std::string creature =
        "<dict><key>gatherInfo</key><string>1001#1#0#103#1#1#N#D#0#0#0#0#"
        "0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#1#10#5#1001#0#0</string></dict>";
    useScratchData("<key>ModelEquipementEnum</key><dict><key>equipments</key><array>" + creature +
                   "</array></dict>");
    // A layout someone added: one picture from its own sheet, one a file, one nowhere; its sheet's
    // texture was never drawn, and a second sheet it names does not exist.
    std::filesystem::create_directories(scratch + "/GUI");
    std::filesystem::create_directories(scratch + "/NewUI");
    // Four pictures: frame.png and in_sheet.png are frames of the first sheet, file.png lies on
    // disk, and nowhere.png is in neither place.
    std::ofstream(scratch + "/GUI/NewUI_1.ExportJson")
        << R"({"version": 1, "atlases": ["GUI/NewUI.plist", "GUI/Gone.plist"], "widget": {"type": "Layout",
              "backgroundImage": "NewUI/frame.png", "children": [
              {"type": "Button", "normal": "NewUI/in_sheet.png", "pressed": "NewUI/file.png",
               "disabled": "NewUI/nowhere.png"}]}})";
    std::ofstream(scratch + "/GUI/NewUI.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>NewUI/in_sheet.png</key><dict></dict><key>NewUI/frame.png</key><dict></dict></dict>"
           "<key>metadata</key><dict><key>textureFileName</key><string>NewUI.png</string></dict></dict></"
           "plist>";
    // No real image is needed, since only the presence of the file counts.
    std::ofstream(scratch + "/NewUI/file.png") << "not looked into";
    // Cut off in the middle of the object, so it cannot be parsed as JSON.
    std::ofstream(scratch + "/GUI/Broken_1.ExportJson") << "{\"version\": 1, ";
    const DataReport report = DataChecker::run();
    EXPECT_TRUE(mentions(report, "GUI/NewUI_1.ExportJson: picture NewUI/nowhere.png is missing"));
    // A frame listed in the sheet is enough for the layout, even though the sheet's texture is
    // missing; that is reported once, against the sheet.
    EXPECT_FALSE(mentions(report, "NewUI/in_sheet.png"));
    EXPECT_FALSE(mentions(report, "NewUI/frame.png"));
    EXPECT_FALSE(mentions(report, "NewUI/file.png"));
    // The sheet says only NewUI.png; the name is taken relative to the sheet's own folder, GUI.
    EXPECT_TRUE(mentions(report, "GUI/NewUI.plist: texture GUI/NewUI.png is missing"));
    EXPECT_TRUE(mentions(report, "GUI/NewUI_1.ExportJson: sheet GUI/Gone.plist is missing"));
    EXPECT_TRUE(mentions(report, "GUI/Broken_1.ExportJson: not a layout file"));
    // The creature's figure parts and icon, the figures' own pictures, the screens' backgrounds.
    EXPECT_TRUE(mentions(report, "equipment 1001: picture 1001head.png is missing"));
    EXPECT_TRUE(mentions(report, "equipment 1001: picture 1001back.png is missing"));
    // The icon is checked apart from the figure parts and has the bare number as its name.
    EXPECT_TRUE(mentions(report, "equipment 1001 icon: picture 1001.png is missing"));
    EXPECT_TRUE(mentions(report, "the figures: picture team_banner.png is missing"));
    EXPECT_TRUE(mentions(report, "the screens: picture misc/btlbg/b6.png is missing"));
}

TEST(DataCheckerPictures, DressingNamesThePartsTheFigureHangs) {
    struct Case {
        int type, genre, picture;
        std::vector<std::string> frames;
    };
    // Type and genre together choose the parts: a creature of genre 103 hangs nine pictures,
    // artillery none, armor five. A one-handed weapon ends in w, a bow and a shield in s, all
    // three without .png.
    const Case cases[] = {
        {ModelEquipement::TYPE_CREATURE,
         103,
         1001,
         {"1001head.png", "1001body.png", "1001shoulder.png", "1001arm.png", "1001hand.png", "1001thigh.png",
          "1001shank.png", "1001foot.png", "1001back.png"}},
        {ModelEquipement::TYPE_CREATURE, ModelEquipement::GENRE_ARTILLERY_6CASE, 1005, {}},
        {ModelEquipement::TYPE_ARMOR,
         200,
         4151,
         {"4151head.png", "4151body.png", "4151shoulder.png", "4151arm.png", "4151shank.png"}},
        {ModelEquipement::TYPE_WEAPON, ModelEquipement::GENRE_1HAND, 2041, {"2041w"}},
        {ModelEquipement::TYPE_WEAPON, ModelEquipement::GENRE_BOW, 2048, {"2048s"}},
        {ModelEquipement::TYPE_SHIELD, 300, 3112, {"3112s"}},
        {ModelEquipement::TYPE_SPECIAL, 500, 5225, {}},
    };
    // Vectors compare element by element, so the order of the names counts too.
    for (const Case& c : cases)
        EXPECT_EQ(DataCheckerPictures::dressingFrames(c.type, c.genre, c.picture), c.frames);
    // Among the special pieces the genre decides: 500 above gives no pictures, while 501 and 502
    // are mounts with parts of their own.
    const auto horse = DataCheckerPictures::dressingFrames(ModelEquipement::TYPE_SPECIAL, 501, 5221);
    const auto boar = DataCheckerPictures::dressingFrames(ModelEquipement::TYPE_SPECIAL, 502, 5223);
    EXPECT_EQ(horse.size(), 12u);
    EXPECT_NE(std::find(horse.begin(), horse.end(), "5221neck.png"), horse.end());
    EXPECT_EQ(boar.size(), 11u);  // boars have no neck
    EXPECT_EQ(std::find(boar.begin(), boar.end(), "5223neck.png"), boar.end());
}

}  // namespace
