#pragma once
// Plays nothing and records every call, with the state a real player would have, so that tests
// and headless runs can tell what the game asked to hear.
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

namespace engine {

class SilentAudioEngine : public AudioEngine {
public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    // Every call in order, as "playBackgroundMusic snd/X.mp3 loop", "playEffect snd/Y.mp3", ...
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    const std::string& currentMusic() const { return music_; }

private:
    std::vector<std::string> calls_;
    std::string music_;
    bool musicPlaying_ = false, musicPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextEffect_ = 0;
};

}  // namespace engine
