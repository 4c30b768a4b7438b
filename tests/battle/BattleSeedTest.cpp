// The seed the server hands out with a fight reaches the battle's random source when the fight
// starts, so that whatever the screens drew before it (a background, a music track, the waiting
// before the make-war button) the battle draws what the server's own fight of it draws.
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "BattleFixture.h"

namespace battle {
namespace {

using BattleSeedTest = BattleTest;

TEST_F(BattleSeedTest, TheHandedOutSeedIsGivenAtTheStartOfTheFightAndUsedOnce) {
    BattleGlobal::SeedRandom(12345);
    const long first = lrand48(), second = lrand48();

    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 5}});
    srand48(99);
    BattleGlobal::instance().battleSeed = 12345;
    driver.Setup(player.get(), enemy.get(), false);
    for (int i = 0; i < 7; ++i) lrand48();  // the screen's draws between deployment and the start
    driver.Start();
    EXPECT_EQ(lrand48(), first);
    EXPECT_EQ(lrand48(), second);
    EXPECT_FALSE(BattleGlobal::instance().battleSeed.has_value());

    // A fight started without a seed (a friend fight) leaves the source as it is.
    srand48(7);
    const long fromSeven = lrand48();
    srand48(7);
    BattleGlobal::instance().StartRound();
    EXPECT_EQ(lrand48(), fromSeven);
}

struct Course {
    int result, turns;
    uint64_t frames;
    std::size_t hits;
    bool operator==(const Course&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Course& c) {
    return out << "result " << c.result << ", " << c.turns << " turns, " << c.frames << " frames, " << c.hits
               << " hits";
}

// A battle watched in a window waits on its field until the make-war button, and may be paused:
// neither may change how it ends, or the server's fight of it would disagree.
TEST_F(BattleSeedTest, AFightEndsAlikeHoweverLongItWaitedOrWasPaused) {
    auto fight = [this](int waitFrames, int pauseAtFrame, int pauseFrames) {
        auto player = army({{1, 2, 0}, {1, 2, 1}, {1, 1, 2}, {2, 2, 3}});
        auto enemy = army({{1, 2, 0}, {1, 2, 2}, {1, 0, 4}, {2, 1, 1}});
        recorder = Recorder();
        driver.SetStepEveryFrame(true);
        driver.Setup(player.get(), enemy.get(), false);
        // The battle screen holds the field while the player looks at it before the fight.
        BattleGlobal::instance().HoldField(true);
        driver.Step(waitFrames);
        BattleGlobal::instance().HoldField(false);
        driver.Start();
        if (pauseFrames > 0) {
            driver.Step(pauseAtFrame);
            BattleGlobal::instance().SetPaused(true);
            driver.Step(pauseFrames);
            BattleGlobal::instance().SetPaused(false);
        }
        const int result = driver.RunToEnd();
        Course c{result, round().turnCount, driver.Frames() - static_cast<uint64_t>(pauseFrames),
                 recorder.hits.size()};
        driver.Close();
        return c;
    };
    const Course straight = fight(0, 0, 0);
    ASSERT_NE(straight.result, RoundManager::RESULT_NONE);
    EXPECT_GT(straight.hits, 0u);
    for (int wait : {1, 37, 600}) EXPECT_EQ(fight(wait, 0, 0), straight) << "waited " << wait;
    for (int at : {1, 45, 200, 201}) EXPECT_EQ(fight(0, at, 150), straight) << "paused at " << at;
}

}  // namespace
}  // namespace battle
