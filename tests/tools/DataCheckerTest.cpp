/*
 * Runs DataChecker over the shipped data and over small faulty definition files written to a
 * temporary folder. The checker takes no arguments: it finds its data through the data root in the
 * process-wide FileUtils, so each test sets that root before calling run. The fixture remembers
 * the old root and puts it back. Problems are looked up by a piece of their text, so tests pin the
 * part that matters and not the whole line.
 */
#include "DataChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/DataPool.h"
#include "engine/FileUtils.h"

namespace {

class DataCheckerTest : public ::testing::Test {
protected:
    void SetUp() override { previous = engine::FileUtils::instance().getDataRoot(); }
    void TearDown() override {
        // DataPool is shared by the whole process; releasing its game data keeps one test's
        // definitions out of the next.
        Singleton<DataPool>::instance().releaseGameData();
        engine::FileUtils::instance().setDataRoot(previous);
        std::error_code ignored;
        // scratch stays empty in a test on the shipped data, and then nothing is deleted. With the
        // error code, a failed removal does not throw.
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    }
    // A data folder holding only a definition file with the given body inside its root dictionary.
    void useScratchData(const std::string& body) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_check_XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern must be writable and holds the real folder
        // name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        std::filesystem::create_directories(scratch + "/config");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the checker reads it.
        std::ofstream(scratch + "/config/PrepareData.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << body << "</dict></plist>";
        engine::FileUtils::instance().setDataRoot(scratch);
    }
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
    ASSERT_EQ(report.counts.size(), 15u);
    EXPECT_EQ(report.counts.front().first, "ModelStatsEnum");
    EXPECT_EQ(report.counts.front().second, 20u);
    const auto equipment = std::find_if(report.counts.begin(), report.counts.end(),
                                        [](const auto& c) { return c.first == "ModelEquipementEnum"; });
    ASSERT_NE(equipment, report.counts.end());
    EXPECT_GE(equipment->second, 250u);
    EXPECT_LE(equipment->second, 499u);
    for (const auto& [registry, count] : report.counts) EXPECT_GT(count, 0u) << registry;
}

TEST_F(DataCheckerTest, ReportsRecordsOutsideTheirTablesAndDanglingReferences) {
    // One record with several faults: the ninth and tenth fields of gatherInfo name projectile
    // slot 49 and attack slot 27, and arrSpecialEffect asks for 8[KK]3. All three are expected
    // below.
    const std::string equipment =
        "<dict><key>gatherInfo</key><string>1001#1#0#103#1#1#N#D#49#27#0#0#"
        "0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#0#1#10#5#1001#0#0</string>"
        "<key>arrSpecialEffect</key><string>8[KK]3[KK]-1[KK]0</string></dict>";
    // Ids 25, 2 and 2 give three findings: 25 is outside the table, 2 is repeated and 1 never
    // appears.
    useScratchData(
        "<key>modelStats</key><dict><key>modelStats</key><array>"
        "<dict><key>id</key><integer>25</integer></dict><dict><key>id</key><integer>2</integer></dict>"
        "<dict><key>id</key><integer>2</integer></dict></array></dict>"
        "<key>ModelEquipementEnum</key><dict><key>equipments</key><array>" +
        equipment + "</array></dict>");
    const DataReport report = DataChecker::run();
    // One run must report all of these, so the checker may not stop at the first problem.
    EXPECT_FALSE(report.ok());
    EXPECT_TRUE(mentions(report, "ModelStatsEnum: record id 25 is outside its table"));
    EXPECT_TRUE(mentions(report, "ModelStatsEnum: id 2 is used twice"));
    EXPECT_TRUE(mentions(report, "record 1 (id 1001): projectile slot 49 is empty"));
    EXPECT_TRUE(mentions(report, "record 1 (id 1001): attack slot 27 is empty"));
    EXPECT_TRUE(mentions(report, "effect 8[KK]3 names no effect"));
    EXPECT_TRUE(mentions(report, "position 7 must hold an undead creature"));
    EXPECT_TRUE(mentions(report, "stat 1 is missing"));
    // The scratch folder has no language file, and its definitions have no campaign, so absent
    // data must be reported too.
    EXPECT_TRUE(mentions(report, "config/LANGUAGE_EN.plist: cannot read the file"));
    EXPECT_TRUE(mentions(report, "CampaignEnum_main: chapterCount 0"));
}

TEST_F(DataCheckerTest, AnUnreadableDefinitionFileIsAProblemNamingThePlace) {
    // The array and the inner dictionary are never closed, so the closing tags do not match. The
    // file is a single line, which is why the place reads ":1:".
    useScratchData("<key>modelStats</key><dict><key>modelStats</key><array>");
    const DataReport report = DataChecker::run();
    EXPECT_TRUE(mentions(report, "config/PrepareData.plist:1:")) << (report.problems.empty() ? "" : report.problems[0]);
}

}  // namespace
