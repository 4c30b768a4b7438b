/*
 * Fights the same seeded battle without a screen and while drawing it to PNG files, and requires
 * equal outcomes, so that drawing cannot influence a fight. The fixture loads one battle setup
 * with default options, and each test hands it, with a seed, to the code being checked. Picture
 * sizes are read from the files' own headers. The last two tests cover the failures: a path that
 * cannot be written and a machine without a display.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BattleSetup.h"
#include "BattleView.h"
#include "engine/FileUtils.h"
#include "figures/KVUtilsArmature.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    // A short file or a wrong signature gives 0 by 0, which fails the size comparison in the
    // tests.
    if (in.gcount() != 24 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 4, 112 make 4 * 256 + 112 =
    // 1136. Width starts at byte 16 and height at byte 20, after the signature and the first
    // chunk's length and type.
    auto be = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {be(16), be(20)};
}

class BattleView : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::instance().setDataRoot(KV_SOURCE_DIR "/data");
        std::string error;
        ASSERT_TRUE(setup.Load(BattleOptions{}, &error)) << error;
        dir = fs::temp_directory_path() / ("kv_battle_view_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        KVUtils::Armature_Uninstall();
    }
    // The checks for a nonzero result and for actors at the start keep two battles that never took
    // place from passing as equal.
    static void expectSameBattle(const BattleOutcome& headless, const BattleOutcome& drawn) {
        EXPECT_NE(headless.result, 0);
        EXPECT_EQ(drawn.result, headless.result);
        EXPECT_EQ(drawn.turns, headless.turns);
        for (int side = 0; side < 2; ++side) {
            const SideOutcome& a = headless.sides[side];
            const SideOutcome& b = drawn.sides[side];
            EXPECT_GT(a.actorsStart, 0) << "side " << side;
            EXPECT_EQ(b.actorsStart, a.actorsStart) << "side " << side;
            EXPECT_EQ(b.actorsLeft, a.actorsLeft) << "side " << side;
            EXPECT_DOUBLE_EQ(b.lifeLeft, a.lifeLeft) << "side " << side;
            EXPECT_EQ(b.kills, a.kills) << "side " << side;
            EXPECT_DOUBLE_EQ(b.damageDealt, a.damageDealt) << "side " << side;
        }
    }

    BattleSetup setup;
    fs::path dir;
};

TEST_F(BattleView, DrawingEveryFewFramesFightsTheSameBattleAsWithoutAScreen) {
    // One setup serves all the battles in turn, so a run must leave nothing behind in it that
    // changes the next.
    for (long seed : {3L, 11L}) {
        const BattleOutcome headless = setup.Run(seed, nullptr);
        BattleOutcome drawn;
        std::string error;
        const fs::path frames = dir / std::to_string(seed);
        ASSERT_TRUE(writeBattleFrames(setup, seed, frames.string(), 240, &error, &drawn)) << error;
        // Names the seed in failures reported from expectSameBattle, whose own messages give at
        // most the side.
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectSameBattle(headless, drawn);
        // A battle of several turns lasts well over 240 frames.
        ASSERT_TRUE(fs::exists(frames / "frame_000001.png"));
        EXPECT_EQ(pngSize(frames / "frame_000001.png"), std::make_pair(1136u, 640u));
    }
}

TEST_F(BattleView, APictureOfTheMeetingAndItsReportMatchTheHeadlessBattle) {
    const BattleOutcome headless = setup.Run(5, nullptr);
    BattleOutcome drawn;
    std::string error;
    const fs::path png = dir / "battle.png";
    // The picture shows one moment, but the outcome is compared with a complete battle, so the
    // fight has to go on to its end after the picture.
    ASSERT_TRUE(writeBattlePng(setup, 5, png.string(), AT_FRONTS_MEET, &error, &drawn)) << error;
    EXPECT_EQ(pngSize(png), std::make_pair(1136u, 640u));
    expectSameBattle(headless, drawn);
}

TEST_F(BattleView, AFileThatCannotBeWrittenIsOneLineAndFalse) {
    std::string error;
    // SetUp creates only dir, so the folders below it do not exist and the file cannot be opened.
    const fs::path png = dir / "no" / "such" / "folder" / "battle.png";
    EXPECT_FALSE(writeBattlePng(setup, 1, png.string(), 0, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST_F(BattleView, WithoutADisplayTheWindowSaysSoAndFails) {
    // With a display the call could open a real window instead of failing, so the test is skipped
    // there.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    testing::internal::CaptureStderr();
    const int status = watchBattleInWindow(setup, 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "no display\n");
}

}  // namespace
