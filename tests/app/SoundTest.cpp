/*
 * Checks the sound functions against a SilentAudioEngine, which notes calls as lines of text that
 * the tests compare. Two global switches and the id of the last track decide what reaches the
 * player, so each test begins with both switches on and no track. Plain ids become paths under
 * snd/, while other ids must leave the player untouched. The last test follows the shared lrand48
 * sequence through the choice of a sound variant.
 */
#include "app/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/KV_SfxFactory.h"
#include "engine/AudioEngine.h"
#include "engine/SilentAudioEngine.h"

namespace {

using Calls = std::vector<std::string>;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        // The raw pointer is taken before ownership moves to the audio engine; it serves only as
        // long as this player exists.
        audio = silent.get();
        engine::AudioEngine::install(std::move(silent));
        g_isSoundOn = true;
        g_isMusicOn = true;
        // changeBackgroundMusic starts nothing for the track named here, so an id left by an
        // earlier test could silence the first call.
        currMusicId.clear();
    }
    void TearDown() override {
        g_isSoundOn = true;
        g_isMusicOn = true;
        currMusicId.clear();
    }

    engine::SilentAudioEngine* audio = nullptr;
};

TEST_F(SoundTest, ChangingToTheSameTrackDoesNotRestartIt) {
    changeBackgroundMusic("MUSIC_MAIN_VIEW");
    changeBackgroundMusic("MUSIC_MAIN_VIEW");
    EXPECT_EQ(audio->calls(), (Calls{"playBackgroundMusic snd/MUSIC_MAIN_VIEW.mp3 loop"}));

    changeBackgroundMusic("MUSIC_BTL_2");
    // The old track is stopped before the new one starts; the very first start needed no stop.
    EXPECT_EQ(audio->calls(), (Calls{"playBackgroundMusic snd/MUSIC_MAIN_VIEW.mp3 loop",
                                     "stopBackgroundMusic", "playBackgroundMusic snd/MUSIC_BTL_2.mp3 loop"}));
    EXPECT_EQ(currMusicId, "MUSIC_BTL_2");
}

TEST_F(SoundTest, MusicOffRecordsTheTrackAndTurningItOnPlaysNothingUntilANewTrack) {
    g_isMusicOn = false;
    changeBackgroundMusic("MUSIC_MAIN_VIEW");
    EXPECT_EQ(currMusicId, "MUSIC_MAIN_VIEW");
    EXPECT_TRUE(audio->calls().empty());

    g_isMusicOn = true;
    // The id was recorded while music was off, so it counts as the current track and the request
    // starts nothing.
    changeBackgroundMusic("MUSIC_MAIN_VIEW");
    EXPECT_TRUE(audio->calls().empty());

    changeBackgroundMusic("MUSIC_LOADING");
    // No stop comes first, although an id was recorded: nothing had been playing.
    EXPECT_EQ(audio->calls(), (Calls{"playBackgroundMusic snd/MUSIC_LOADING.mp3 loop"}));
}

TEST_F(SoundTest, PlayingMusicByIdAlwaysStartsFromTheBeginning) {
    playBackgroundMusic("MUSIC_LOADING");
    playBackgroundMusic("MUSIC_LOADING");
    EXPECT_EQ(audio->calls(), (Calls{"playBackgroundMusic snd/MUSIC_LOADING.mp3 loop", "stopBackgroundMusic",
                                     "playBackgroundMusic snd/MUSIC_LOADING.mp3 loop"}));

    // A file played by path leaves the id of the last track asked for by id.
    playBackgroundMusic("snd/jingle.mp3", false);
    EXPECT_EQ(audio->calls().back(), "playBackgroundMusic snd/jingle.mp3");
    EXPECT_EQ(currMusicId, "MUSIC_LOADING");
}

TEST_F(SoundTest, EffectsPlayOnlyWhileSoundIsOn) {
    playSound("SFX_SYS_BUTTON");
    playSound("snd/SFX_MELEELOOP_1.mp3", true);
    EXPECT_EQ(audio->calls(),
              (Calls{"playEffect snd/SFX_SYS_BUTTON.mp3", "playEffect snd/SFX_MELEELOOP_1.mp3 loop"}));

    audio->clearCalls();
    g_isSoundOn = false;
    playSound("SFX_SYS_BUTTON");
    playSound("snd/SFX_MELEELOOP_1.mp3", true);
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(SoundTest, IdsThatAreNotPlainNamesPlayNothing) {
    // Path parts, spaces, dots, a lone dash, format signs, non-ASCII bytes and the empty id must
    // all give an empty path.
    for (const char* id :
         {"../../config/PrepareData", "snd/x", "SFX X", "", "-", "SFX_%s", "SFX_\xC3\xA9", "a.b"}) {
        playSound(id);
        playBackgroundMusic(std::string(id));
        EXPECT_TRUE(audio->calls().empty()) << id;
        EXPECT_EQ(soundPathForId(id), "") << id;
    }
    EXPECT_EQ(soundPathForId("SFX_melee_Loop_09"), "snd/SFX_melee_Loop_09.mp3");
}

TEST_F(SoundTest, VolumesAreFractionsHeldToTheirRange) {
    struct Case {
        float fraction;
        const char* recorded;
    };
    // 1.5 is held to 1 and -0.5 to 0. NaN compares false with every number, so a plain range check
    // could let it through; it must come out as 0.
    const Case cases[] = {{0.25f, "0.25"}, {0.0f, "0.00"},  {1.0f, "1.00"},
                          {1.5f, "1.00"},  {-0.5f, "0.00"}, {std::nanf(""), "0.00"}};
    for (const auto& c : cases) {
        audio->clearCalls();
        setMusicVolume(c.fraction);
        setSoundVolume(c.fraction);
        EXPECT_EQ(audio->calls(), (Calls{std::string("setBackgroundMusicVolume ") + c.recorded,
                                         std::string("setEffectsVolume ") + c.recorded}))
            << c.fraction;
    }
}

TEST_F(SoundTest, StoppingReachesThePlayer) {
    playBackgroundMusic("MUSIC_MAIN_VIEW");
    audio->pauseBackgroundMusic();
    audio->clearCalls();
    stopBackgroundMusic();
    stopAllSounds();
    EXPECT_EQ(audio->calls(), (Calls{"stopBackgroundMusic", "stopAllEffects"}));
    // A track stopped while paused does not come back with the return from the background.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// A battle draws its sound variants from its own random sequence: with sound off nothing plays,
// but the sequence moves on exactly as with sound on, or the battle would come out otherwise.
TEST_F(SoundTest, RandomVariantsDrawTheSameWithSoundOnAndOff) {
    struct Case {
        const char* id;
        int variants;
    };
    // Counts of 0 and -1 are included, as they too must use up the same draws in both settings.
    for (const Case c : {Case{"SFX_IMPACT_SHIELD", 5}, Case{"SFX_DAGGER", 0}, Case{"SFX_PUNCH", -1}}) {
        srand48(5);
        const std::string expected = KV_SfxFactory::GetRandomSndId(c.id, c.variants);
        // The number after the choice marks the position in the sequence: a run that drew more or
        // fewer would be expected to give another one here.
        const long after = lrand48();

        srand48(5);
        g_isSoundOn = true;
        KV_SfxFactory::PlayRandomSnd(c.id, c.variants);
        EXPECT_EQ(lrand48(), after) << c.id;
        srand48(5);
        g_isSoundOn = false;
        KV_SfxFactory::PlayRandomSnd(c.id, c.variants);
        EXPECT_EQ(lrand48(), after) << c.id;
        // Checked after both runs, so the single entry belongs to the run with sound on.
        EXPECT_EQ(audio->calls(), (Calls{"playEffect snd/" + expected + ".mp3"})) << c.id;
        audio->clearCalls();
    }
}

}  // namespace
