// The sound of the windowed commands: the mixer where an audio device opens, else one line on
// standard error and the silent player.
#include "WindowSound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/SilentAudioEngine.h"
#include "engine/sdl/SdlMixerAudioEngine.h"

namespace {

// Counts line ends, not lines of text: "a\nb" gives 1, and a message without its final newline
// gives 0.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// The audio player and the SDL_AUDIODRIVER variable belong to the whole process, so TearDown
// resets both even when a test fails or skips. Otherwise the driver chosen by one test would
// decide the outcome of the next.
class WindowSoundTest : public ::testing::Test {
protected:
    void TearDown() override {
        stopWindowSound();
        ::unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

TEST_F(WindowSoundTest, WithoutAnAudioDeviceTheGameSaysOnceThatItRunsSilent) {
    ::setenv("SDL_AUDIODRIVER", "no_such_device_driver", 1);
    ::testing::internal::CaptureStderr();
    startWindowSound("kv game");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the line begins with the command's name.
    EXPECT_EQ(said.rfind("kv game: no sound (", 0), 0u) << said;
    EXPECT_NE(said.find("running silent"), std::string::npos) << said;
    // The cast of a pointer yields null for another engine type, so this checks which player is
    // installed.
    EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(&engine::AudioEngine::instance()), nullptr);
}

TEST_F(WindowSoundTest, WithAnAudioDeviceTheMixerPlaysAndIsGivenBack) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::internal::CaptureStderr();
    startWindowSound("kv battle");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // An SDL build may lack the dummy driver, and then there is no mixer to test.
    if (said.find("no sound") != std::string::npos) GTEST_SKIP() << "no dummy audio driver: " << said;
    EXPECT_EQ(said, "");
    EXPECT_NE(dynamic_cast<engine::SdlMixerAudioEngine*>(&engine::AudioEngine::instance()), nullptr);
    stopWindowSound();
    EXPECT_NE(dynamic_cast<engine::SilentAudioEngine*>(&engine::AudioEngine::instance()), nullptr);
    // The device is free again: a second start takes it.
    startWindowSound("kv battle");
    EXPECT_NE(dynamic_cast<engine::SdlMixerAudioEngine*>(&engine::AudioEngine::instance()), nullptr);
}
