// The battle the screen shows is the battle the server fights again headless to confirm its
// result: watched in a window, looked at for a while before the make-war button and paused in
// the middle, it ends as the same battle, in the same turn and after as many running frames.
#include <cstdint>
#include <vector>

#include "BattleScreenFixture.h"

namespace {

struct Course {
    int result = 0, turns = 0;
    std::uint64_t frames = 0;
    bool operator==(const Course&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Course& c) {
    return out << "result " << c.result << " after " << c.turns << " turns, " << c.frames << " frames";
}

class BattleScreenAgreement : public BattleScreenTest {
protected:
    Course headless(bool stepEveryFrame) {
        auto mine = army({{1, 2, 0}, {1, 2, 1}, {1, 1, 2}, {2, 2, 3}});
        auto theirs = army({{1, 2, 0}, {1, 2, 2}, {1, 0, 4}, {2, 1, 1}});
        driver.SetStepEveryFrame(stepEveryFrame);
        driver.Setup(mine.get(), theirs.get(), false);
        driver.Start();
        Course c;
        c.result = driver.RunToEnd();
        c.turns = round().turnCount;
        c.frames = driver.Frames();
        driver.Close();
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene.get());
        return c;
    }
    // The same armies on the screen: looked at for waitFrames, then the make-war button, and the
    // pause button pressed after pauseAt frames and again pauseFrames later.
    Course onScreen(int waitFrames, int pauseAt, int pauseFrames) {
        auto mine = army({{1, 2, 0}, {1, 2, 1}, {1, 1, 2}, {2, 2, 3}});
        auto theirs = army({{1, 2, 0}, {1, 2, 2}, {1, 0, 4}, {2, 1, 1}});
        std::vector<int> results;
        CBattleLayer::resultLayerMaker = [&results](int result) {
            results.push_back(result);
            return engine::Node::create();
        };
        buildBattle(mine.get(), theirs.get());
        step(waitFrames);
        // A tap is a frame with the finger down, the lift (where the button acts), and a frame.
        const std::uint64_t start = engine::Director::instance().getFrameCount() + 1;
        play("tap Button_MakeWar\n");
        std::uint64_t paused = 0;
        if (pauseFrames > 0) {
            step(pauseAt);
            play("tap Button_Start\n");
            step(pauseFrames);
            play("tap Button_Start\n");
            // The frame after the pausing lift and the one before the resuming lift are paused too.
            paused = static_cast<std::uint64_t>(pauseFrames) + 2;
        }
        for (int i = 0; i < 200000 && results.empty(); ++i) step(1);
        Course c;
        c.result = results.empty() ? 0 : results.front();
        c.turns = turns();
        c.frames = engine::Director::instance().getFrameCount() - start - paused;
        return c;
    }
};

TEST_F(BattleScreenAgreement, TheScreensBattleIsTheOneFoughtHeadless) {
    const Course jumping = headless(false);
    ASSERT_NE(jumping.result, 0);
    EXPECT_EQ(headless(true), jumping);
    struct Case {
        int wait, pauseAt, pauseFrames;
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{300, 0, 0}, Case{45, 200, 150}, Case{1, 1, 61}, Case{0, 700, 1}})
        EXPECT_EQ(onScreen(c.wait, c.pauseAt, c.pauseFrames), jumping)
            << "waited " << c.wait << ", paused at " << c.pauseAt << " for " << c.pauseFrames;
}

}  // namespace
