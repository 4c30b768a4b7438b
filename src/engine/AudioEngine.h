#pragma once
// The audio player: one background music track at a time and any number of short effects.
// File names are relative to the data folder ("snd/MUSIC_MAIN_VIEW.mp3"). Which back end plays
// is chosen once at start: SDL2_mixer, or a silent one that records every call (tests, headless).
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The back end in use; a silent one until another is installed.
    static AudioEngine& instance();
    static void install(std::unique_ptr<AudioEngine> backEnd);

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0.0 to 1.0
    virtual float getBackgroundMusicVolume() const = 0;

    // Returns an id of the playing effect (0 when nothing could be played).
    virtual unsigned playEffect(const std::string& file, bool loop) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0.0 to 1.0
    virtual float getEffectsVolume() const = 0;
};

}  // namespace engine
