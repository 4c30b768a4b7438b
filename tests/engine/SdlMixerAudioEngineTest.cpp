/*
 * Plays short generated tones through the audio engine on SDL's dummy driver, then checks the
 * outcome through the engine's own queries and through SDL_mixer's global ones. Each test gets its
 * own temporary data folder with two good sounds and one undecodable file, and the data root
 * points there before the engine is created, because sounds are asked for by paths relative to it.
 * The mixer and the data root are shared by the whole process, so the fixture undoes both after
 * each test. Playback runs in real time, which is why some tests wait or sleep.
 */
#include "engine/sdl/SdlMixerAudioEngine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <thread>

#include "engine/FileUtils.h"

using engine::FileUtils;
using engine::SdlMixerAudioEngine;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM sine tone at 44.1 kHz.
void writeTone(const fs::path& file, double seconds, double hertz = 440) {
    // The sample count decides both size fields. For 0.1 seconds there are 4410 samples, so 8820
    // data bytes and a RIFF size of 8856.
    const uint32_t rate = 44100;
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string data;
    // WAV numbers are little-endian, so the low byte goes first whatever the byte order of the
    // host.
    auto put16 = [&](uint16_t v) { data += static_cast<char>(v & 0xff), data += static_cast<char>(v >> 8); };
    auto put32 = [&](uint32_t v) { put16(v & 0xffff), put16(v >> 16); };
    data += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, plus two bytes a sample.
    put32(36 + samples * 2);
    data += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);  // bytes a second
    put16(2);         // bytes a frame
    put16(16);        // bits a sample
    data += "data";
    put32(samples * 2);
    // The peak of 12000 fits a signed 16-bit sample. Going through int16_t first keeps the bit
    // pattern of the negative half waves when they become unsigned.
    for (uint32_t i = 0; i < samples; ++i)
        put16(static_cast<uint16_t>(
            static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * hertz * i / rate))));
    // The temporary stream closes at the end of the statement, so the file is complete before an
    // engine can open it.
    std::ofstream(file, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Counts newline characters, so a last line without one is not counted.
int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

class SdlMixerAudioEngineTest : public ::testing::Test {
  protected:
    // The dummy driver has to be chosen before the engine opens the device. A skip here leaves out
    // the test body, but TearDown still runs and must cope with an empty audio pointer.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // mkdtemp writes the unique name over the X characters, so it needs a string it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "kv-audio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        fs::create_directory(dataDir / "snd");
        writeTone(dataDir / "snd" / "MUSIC_MAIN_VIEW.wav", 0.3);
        writeTone(dataDir / "snd" / "SFX_SYS_BUTTON.wav", 0.1, 880);
        std::ofstream(dataDir / "snd" / "BROKEN.wav") << "RIFF, but no sound at all";
        previousRoot = FileUtils::instance().getDataRoot();
        FileUtils::instance().setDataRoot(dataDir.string());

        std::string error;
        audio = SdlMixerAudioEngine::create(&error);
        if (!audio) GTEST_SKIP() << "no dummy audio device: " << error;
    }
    // The engine goes first, so that nothing is still playing from the folder when it is deleted.
    // The error_code overload keeps a failed deletion from throwing.
    void TearDown() override {
        audio.reset();
        FileUtils::instance().setDataRoot(previousRoot);
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    // The mixer runs on its own thread at the pace of the device.
    bool waitUntilMusicStops(std::chrono::seconds limit) {
        // A steady clock keeps the limit right when the system time is changed. False means the
        // limit passed with music still playing.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (audio->isBackgroundMusicPlaying()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    fs::path dataDir;
    std::string previousRoot;
    std::unique_ptr<SdlMixerAudioEngine> audio;
};

TEST_F(SdlMixerAudioEngineTest, OpensTheDeviceInStereoAtCdRateAndClosesItWhenDestroyed) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how often the device has been opened, so 1 means that the engine
    // opened it exactly once.
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, 2);

    std::string error;
    // A second engine is refused while the first one lives, with a reason on a single line.
    EXPECT_EQ(SdlMixerAudioEngine::create(&error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);

    audio.reset();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    audio = SdlMixerAudioEngine::create(&error);
    ASSERT_NE(audio, nullptr) << error;
}

TEST_F(SdlMixerAudioEngineTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // SDL_mixer counts paused music as playing too, so this query alone could not tell a pause;
    // the checks around the pause ask the engine.
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // A new track while paused plays at once.
    audio->pauseBackgroundMusic();
    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Stopping forgets the track: a later resume has nothing to bring back.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioEngineTest, ATrackPlayedOnceEndsAndALoopedOneGoesOn) {
    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The track lasts 0.3 seconds; the wide limit only leaves room for a slow machine.
    EXPECT_TRUE(waitUntilMusicStops(std::chrono::seconds(10)));

    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));  // three times the track
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioEngineTest, EffectsPlayWithTheirOwnIdsAndStopTogether) {
    const unsigned first = audio->playEffect("snd/SFX_SYS_BUTTON.wav", false);
    const unsigned looped = audio->playEffect("snd/SFX_SYS_BUTTON.wav", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(looped, 0u);
    EXPECT_NE(first, looped);
    // Only one playing channel is asked for, since the one-shot effect of 0.1 seconds may already
    // be over; the looped one must still be there.
    EXPECT_GE(Mix_Playing(-1), 1);
    // Effects do not touch the music.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerAudioEngineTest, VolumesMapOntoTheMixerScaleAndAreClamped) {
    struct Case {
        float volume;
        int mixer;
        float kept;
    };
    // The mixer scale ends at 128, so 0.8 gives 102.4 and is set as 102. Values outside 0 to 1 are
    // kept as the nearer end, and NaN becomes 0.
    const Case cases[] = {
        {0, 0, 0},         {0.5f, 64, 0.5f}, {1, 128, 1},   {0.25f, 32, 0.25f},
        {0.8f, 102, 0.8f}, {1.5f, 128, 1},   {-0.2f, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", true);
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.volume);
        // An argument of -1 reads the mixer volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << c.volume;
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.volume;

        audio->setEffectsVolume(c.volume);
        EXPECT_EQ(audio->getEffectsVolume(), c.kept) << c.volume;
        // Each channel must carry the volume, because an effect may land on any of them.
        // Mix_AllocateChannels(-1) only returns their number.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            ASSERT_EQ(Mix_Volume(channel, -1), c.mixer) << c.volume << " channel " << channel;
    }
    // The music volume holds for the next track too.
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", false);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST_F(SdlMixerAudioEngineTest, ASoundAskedForAsMp3PlaysItsWavWhenNoMp3Exists) {
    ::testing::internal::CaptureStderr();
    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("snd/SFX_SYS_BUTTON.mp3", false), 0u);
    // A file of the asked name wins over its stand-in (here the stand-in is the broken one).
    writeTone(dataDir / "snd" / "BROKEN.mp3", 0.1);
    // The mp3 file holds WAV data and still plays. Had BROKEN.wav been chosen instead, the id
    // would be 0.
    EXPECT_NE(audio->playEffect("snd/BROKEN.mp3", false), 0u);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SdlMixerAudioEngineTest, AMissingOrUnreadableFilePlaysNothingAndIsReportedOnce) {
    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", true);
    ::testing::internal::CaptureStderr();
    audio->playBackgroundMusic("snd/MUSIC_NOT_THERE.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());  // the previous track stopped too
    audio->playBackgroundMusic("snd/MUSIC_NOT_THERE.mp3", false);
    audio->playBackgroundMusic("snd/BROKEN.wav", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("snd/SFX_NOT_THERE.mp3", false), 0u);
    EXPECT_EQ(audio->playEffect("snd/SFX_NOT_THERE.mp3", true), 0u);
    // This file already failed as music, so its failure as an effect must add no second line.
    EXPECT_EQ(audio->playEffect("snd/BROKEN.wav", false), 0u);
    const std::string said = ::testing::internal::GetCapturedStderr();

    // Six failed calls, two for each of three names, leave three lines.
    EXPECT_EQ(countLines(said), 3) << said;  // once a file, music or effect
    for (const char* name : {"MUSIC_NOT_THERE.mp3", "SFX_NOT_THERE.mp3", "BROKEN.wav"})
        EXPECT_NE(said.find(name), std::string::npos) << name << " in " << said;
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The good files still play afterwards.
    audio->playBackgroundMusic("snd/MUSIC_MAIN_VIEW.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(audio->playEffect("snd/SFX_SYS_BUTTON.wav", false), 0u);
}

}  // namespace
