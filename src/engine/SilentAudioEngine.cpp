/*
 * Each command first appends its text to the log, even when it changes no state, and then updates
 * the fields the getters answer from.
 */
#include "engine/SilentAudioEngine.h"

#include <cstdio>

namespace engine {

namespace {
// Two fixed decimals keep the log text predictable: 0.5 is written as "0.50".
std::string volumeText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}
}  // namespace

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back("playBackgroundMusic " + file + (loop ? " loop" : ""));
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudioEngine::stopBackgroundMusic() {
    calls_.push_back("stopBackgroundMusic");
    musicPlaying_ = musicPaused_ = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    calls_.push_back("pauseBackgroundMusic");
    // Pausing with nothing playing is logged but leaves the flag clear, so the paused mark is set
    // only over music.
    if (musicPlaying_) musicPaused_ = true;
}

void SilentAudioEngine::resumeBackgroundMusic() {
    calls_.push_back("resumeBackgroundMusic");
    musicPaused_ = false;
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    calls_.push_back("setBackgroundMusicVolume " + volumeText(volume));
    musicVolume_ = volume;
}

unsigned SilentAudioEngine::playEffect(const std::string& file, bool loop) {
    calls_.push_back("playEffect " + file + (loop ? " loop" : ""));
    // The increment comes first, so the first id is 1 and 0 does not appear until the counter
    // wraps.
    return ++nextEffect_;
}

void SilentAudioEngine::stopAllEffects() { calls_.push_back("stopAllEffects"); }

void SilentAudioEngine::setEffectsVolume(float volume) {
    calls_.push_back("setEffectsVolume " + volumeText(volume));
    effectsVolume_ = volume;
}

}  // namespace engine
