/*
 * Exercises the game preferences from their "#"-separated text through to the parts they control:
 * the language number, the music and sound switches and the two volumes. The fixture gives every
 * test a fresh store file and a silent audio player whose recorded calls can be compared. The
 * preferences object itself is a singleton and keeps its values from one test to the next, so
 * tests set the values they rely on first. Loading goes through DataPool::loadLocalSet(), which
 * reads the store, fills in defaults where needed and saves the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "engine/AudioEngine.h"
#include "engine/SilentAudioEngine.h"
#include "engine/UserDefault.h"
#include "model/KV_GamePrefs.h"

namespace {

using Calls = std::vector<std::string>;

// The preferences on a store file of their own and a silent audio player that records what the game
// asked for.
class GamePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer. On
        // failure it returns null, dir_ stays empty and the assertion stops the setup before the
        // store is redirected.
        std::string pattern = (std::filesystem::temp_directory_path() / "kv_prefs_XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir_ = made;
        ASSERT_FALSE(dir_.empty());
        previousStore_ = engine::UserDefault::instance().getFilePath();
        engine::UserDefault::instance().setFilePath(dir_ + "/prefs.sqlite");
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        // The raw pointer is taken before the move, because ownership then passes to AudioEngine.
        // It is only borrowed, for use until TearDown() installs another player.
        audio = silent.get();
        engine::AudioEngine::install(std::move(silent));
    }
    void TearDown() override {
        // The store is pointed away from the temporary file before its directory is deleted. An
        // empty previous path, also the case when SetUp() stopped early, becomes an in-memory
        // store.
        engine::UserDefault::instance().setFilePath(previousStore_.empty() ? ":memory:" : previousStore_);
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument instead of
        // throwing out of TearDown().
        std::filesystem::remove_all(dir_, ignored);
        engine::AudioEngine::install(std::make_unique<engine::SilentAudioEngine>());
        // These globals outlive the fixture, so they are put back for tests that run later in the
        // same process.
        g_isSoundOn = true;
        g_isMusicOn = true;
        currMusicId.clear();
    }
    // The fallback text tells a key that was never written from one holding an empty string.
    static std::string stored() {
        return engine::UserDefault::instance().getStringForKey("GamePrefs", "<none>");
    }
    static void store(const std::string& text) {
        engine::UserDefault::instance().setStringForKey("GamePrefs", text);
    }

    KV_GamePrefs& prefs = Singleton<KV_GamePrefs>::instance();
    engine::SilentAudioEngine* audio = nullptr;

private:
    std::string dir_;
    std::string previousStore_;
};

}  // namespace

// The fields are language, music switch, sound switch, sound volume and music volume.
// "2#1#0#80#100" turns music on and sound off and plays effects at 80 / 100 = 0.8. Decode() has to
// reach the text factory, the global switches and the audio player as well as its own fields.
TEST_F(GamePrefs, TheRecordIsReadAppliedAndWrittenBackAlike) {
    struct Case {
        const char* text;
        int language;
        bool music, sound;
        int soundVolume, musicVolume;
    };
    const Case cases[] = {
        {"2#1#0#80#100", 2, true, false, 80, 100},
        {"0#0#1#5#0", 0, false, true, 5, 0},
        // A switch is on only for exactly 1.
        {"1#2#-1#100#60", 1, false, false, 100, 60},
    };
    for (const auto& c : cases) {
        prefs.Decode(c.text);
        EXPECT_EQ(prefs.GetLanguage(), c.language) << c.text;
        EXPECT_EQ(Singleton<KV_TextFactory>::instance().en_text_factory_language, c.language) << c.text;
        EXPECT_EQ(prefs.GetMusicOn(), c.music) << c.text;
        EXPECT_EQ(g_isMusicOn, c.music) << c.text;
        EXPECT_EQ(prefs.GetSoundOn(), c.sound) << c.text;
        EXPECT_EQ(g_isSoundOn, c.sound) << c.text;
        EXPECT_EQ(prefs.GetSoundVolume(), c.soundVolume) << c.text;
        EXPECT_EQ(prefs.GetMusicVolume(), c.musicVolume) << c.text;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.soundVolume / 100.0f) << c.text;
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.musicVolume / 100.0f) << c.text;
    }
    prefs.Decode("2#1#0#80#100");
    EXPECT_EQ(prefs.Encode(), "2#1#0#80#100");
}

TEST_F(GamePrefs, TheFirstStartSavesTheDefaultsAndALaterStartReadsTheStore) {
    ASSERT_EQ(stored(), "<none>");
    // Puts values unlike the defaults in memory without saving them, so the defaults seen after
    // loading cannot be leftovers.
    prefs.Decode("0#0#0#10#10");
    Singleton<DataPool>::instance().loadLocalSet();
    EXPECT_EQ(stored(), "1#1#1#100#100");
    EXPECT_TRUE(g_isSoundOn && g_isMusicOn);
    EXPECT_EQ(prefs.GetLanguage(), 1);

    prefs.SetSoundVolume(30);
    // A setter changes the running game; SaveLocal() is what this test relies on to bring the new
    // volume into the store.
    prefs.SaveLocal();
    EXPECT_EQ(prefs.LoadLocal(), "1#1#1#30#100");

    store("0#0#1#5#7");
    Singleton<DataPool>::instance().loadLocalSet();
    EXPECT_EQ(prefs.Encode(), "0#0#1#5#7");
    EXPECT_FALSE(g_isMusicOn);
    EXPECT_EQ(stored(), "0#0#1#5#7");
}

// Gaps are filled from the defaults 1#1#1#100#100, not from the previous case: "x" follows a
// record with volume 40 and still ends at 100. A field that is present but not a number counts as
// given, so "x" sets the language to 0, not 1.
TEST_F(GamePrefs, ACutRecordTakesFirstStartValuesForWhatItLacksAndIsSavedAgain) {
    struct Case {
        const char* text;
        const char* after;
    };
    const Case cases[] = {
        {"2#0", "2#0#1#100#100"},
        {"0#1#0#40", "0#1#0#40#100"},
        {"x", "0#1#1#100#100"},
        {"2##0", "2#0#1#100#100"},  // the doubled tag cuts as one
    };
    for (const auto& c : cases) {
        store(c.text);
        Singleton<DataPool>::instance().loadLocalSet();
        EXPECT_EQ(prefs.Encode(), c.after) << c.text;
        EXPECT_EQ(stored(), c.after) << c.text;
    }
}

TEST_F(GamePrefs, SwitchesStopWhatPlaysAndMusicBackOnStartsNothingByItself) {
    // An earlier test may have left the switches off, so both are turned on before anything is
    // played. The calls made up to here are then cleared to leave just those of the switches.
    prefs.SetMusicOn(true);
    prefs.SetSoundOn(true);
    playBackgroundMusic("MUSIC_MAIN_VIEW");
    playSound("SFX_SYS_BUTTON");
    audio->clearCalls();

    prefs.SetMusicOn(false);
    prefs.SetSoundOn(false);
    EXPECT_EQ(audio->calls(), (Calls{"stopBackgroundMusic", "stopAllEffects"}));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->clearCalls();

    prefs.SetMusicOn(true);
    prefs.SetSoundOn(true);
    EXPECT_EQ(audio->calls(), Calls{});
    // Asking again for the track played before the switch went off makes no call either, even
    // though the player is silent now.
    changeBackgroundMusic("MUSIC_MAIN_VIEW");
    EXPECT_EQ(audio->calls(), Calls{});
}

TEST_F(GamePrefs, TheLanguageIsHandedToTheTextsWithoutLoadingItsFile) {
    // The probe text exists only in memory. If setting a language reloaded the texts from a file,
    // the probe would be gone and the lookups below would fail.
    KV_TextFactory::LANGUAGE = engine::PlistValue::dict();
    KV_TextFactory::LANGUAGE.set("ID_PROBE", engine::PlistValue::text("loaded at start-up"));
    for (int language : {0, 2, 7}) {
        prefs.SetLanguage(language);
        EXPECT_EQ(Singleton<KV_TextFactory>::instance().en_text_factory_language, language);
        EXPECT_EQ(KV_TextFactory::GetMsg("ID_PROBE"), "loaded at start-up") << language;
    }
    EXPECT_EQ(prefs.Encode().substr(0, 2), "7#");  // any number is kept as it came
    KV_TextFactory::LANGUAGE = engine::PlistValue::dict();
}

// Clamping applies to what the player receives, not to the stored number: 150 plays at 1.0 and -20
// at 0.0, while GetSoundVolume() still returns 150.
TEST_F(GamePrefs, VolumesOutsideTheScalePlayAtItsEndsAndAreKeptAsGiven) {
    prefs.SetSoundVolume(150);
    prefs.SetMusicVolume(-20);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(prefs.GetSoundVolume(), 150);
    prefs.SetSoundVolume(45);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.45f);
}
