/*
 * Tests the sound names: the fixed interface sounds, the numbered random variants, the battle
 * tracks and the random pick from a list. Fixed seeds make the random tests repeatable.
 */
#include "app/KV_SfxFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/KVUtils.h"

namespace {

// Gathers the distinct results of many draws. Comparing the whole set shows both that every
// expected name turns up and that no other does.
std::set<std::string> draws(int times, std::string (*draw)()) {
    std::set<std::string> seen;
    for (int i = 0; i < times; ++i) seen.insert(draw());
    return seen;
}

TEST(KV_SfxFactory, NamesTheInterfaceSounds) {
    auto& sfx = Singleton<KV_SfxFactory>::instance();
    EXPECT_EQ(sfx.GetOKSoundId(), "SFX_SYS_BUTTON");
    EXPECT_EQ(sfx.GetEuipSoundId(), "SFX_SYS_EQUIPMENT");
}

TEST(KV_SfxFactory, RandomVariantsRunFromOneToCount) {
    // A count of zero or less gives the plain name without a number.
    EXPECT_EQ(KV_SfxFactory::GetRandomSndId("SFX_HIT", 0), "SFX_HIT");
    EXPECT_EQ(KV_SfxFactory::GetRandomSndId("SFX_HIT", -3), "SFX_HIT");

    srand48(7);
    // With 500 draws over five variants each should appear, and a name ending in _0 or _6 would
    // break the equality.
    const auto five = draws(500, [] { return KV_SfxFactory::GetRandomSndId("SFX_MELEELOOP", 5); });
    EXPECT_EQ(five, (std::set<std::string>{"SFX_MELEELOOP_1", "SFX_MELEELOOP_2", "SFX_MELEELOOP_3",
                                           "SFX_MELEELOOP_4", "SFX_MELEELOOP_5"}));
    const auto one = draws(50, [] { return KV_SfxFactory::GetRandomSndId("SFX_WIN", 1); });
    EXPECT_EQ(one, (std::set<std::string>{"SFX_WIN_1"}));
}

TEST(KV_SfxFactory, BattleMusicIsOneOfTheFourTracks) {
    srand48(11);
    EXPECT_EQ(draws(400, KV_SfxFactory::GetRandomMusicId),
              (std::set<std::string>{"MUSIC_BTL_1", "MUSIC_BTL_2", "MUSIC_BTL_3", "MUSIC_BTL_4"}));
}

TEST(KVUtils, PickRandomInFallsBackOnlyForAnEmptyList) {
    EXPECT_EQ(KVUtils::PickRandomIn(std::vector<std::string>{}, "-"), "-");
    EXPECT_EQ(KVUtils::PickRandomIn(std::vector<std::string>{"only"}, "-"), "only");
    EXPECT_EQ(KVUtils::PickRandomIn(std::vector<int>{}, -1), -1);
    // The index is the next draw modulo the size.
    srand48(3);
    const long next = lrand48();
    // Seeding again makes the pick use the number just read. The values are 10 plus their index,
    // so a remainder of 2 must give 12.
    srand48(3);
    EXPECT_EQ(KVUtils::PickRandomIn(std::vector<int>{10, 11, 12}, -1), 10 + next % 3);
}

}  // namespace
