/*
 * Turns sound ids into paths and passes them to the one AudioEngine. The overloads taking an id
 * build the path and call those taking a path, which test the on/off flags, so a direct call with
 * a path obeys them too. Stopping and volume changes ignore the flags.
 */
#include "app/Sound.h"

#include "engine/AudioEngine.h"

bool g_isSoundOn = true;
bool g_isMusicOn = true;
std::string currMusicId;

namespace {

bool isSafeSoundId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

float clampVolume(float fraction) {
    // Every comparison with NaN is false, so the negated test catches it; fraction < 0 would let
    // it through. -0.2 gives 0 and 1.5 gives 1.
    if (!(fraction >= 0.0f)) return 0.0f;  // NaN included
    return fraction > 1.0f ? 1.0f : fraction;
}

}  // namespace

std::string soundPathForId(const std::string& id) {
    if (!isSafeSoundId(id)) return "";
    return "snd/" + id + ".mp3";
}

void playSound(const std::string& id) {
    // The name of the file is not even built while nothing would play it.
    if (!g_isSoundOn) return;
    const std::string path = soundPathForId(id);
    if (path.empty()) return;
    playSound(path, false);
}

void playSound(const std::string& path, bool loop) {
    if (!g_isSoundOn) return;
    engine::AudioEngine::instance().playEffect(path, loop);
}

void playBackgroundMusic(const std::string& id) {
    // Set before the path and flag are tested, and not touched by the overload taking a path.
    currMusicId = id;
    const std::string path = soundPathForId(id);
    if (path.empty()) return;
    playBackgroundMusic(path, true);
}

void playBackgroundMusic(const std::string& path, bool loop) {
    if (!g_isMusicOn) return;
    auto& audio = engine::AudioEngine::instance();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    audio.playBackgroundMusic(path, loop);
}

void changeBackgroundMusic(const std::string& id) {
    // After a request that started nothing, the same id returns here; playBackgroundMusic has no
    // such test.
    if (id == currMusicId) return;
    playBackgroundMusic(id);
}

// Also a paused track: the return from the background must not bring back music that was stopped.
void stopBackgroundMusic() {
    engine::AudioEngine::instance().stopBackgroundMusic();
}

void stopAllSounds() {
    engine::AudioEngine::instance().stopAllEffects();
}

void setMusicVolume(float fraction) {
    engine::AudioEngine::instance().setBackgroundMusicVolume(clampVolume(fraction));
}

void setSoundVolume(float fraction) {
    engine::AudioEngine::instance().setEffectsVolume(clampVolume(fraction));
}
