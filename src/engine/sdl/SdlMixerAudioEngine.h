#pragma once
// The audio player on SDL2_mixer: one music track streamed from its file, short effects decoded
// once and kept by file name. A sound that cannot be read plays nothing and is reported once, so
// a missing file never stops the game nor floods the log.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudioEngine : public AudioEngine {
  public:
    // Opens the audio device (44.1 kHz stereo). Without one: null and, for whoever asks, one line
    // saying why; the caller then keeps the silent player. One player at a time owns the device.
    static std::unique_ptr<SdlMixerAudioEngine> create(std::string* error = nullptr);
    ~SdlMixerAudioEngine() override;

    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

  private:
    SdlMixerAudioEngine() = default;

    Mix_Chunk* effectFor(const std::string& file);
    void reportOnce(const std::string& file, const std::string& reason);

    _Mix_Music* music_ = nullptr;
    float musicVolume_ = 1, effectsVolume_ = 1;
    // Null for a file that could not be read: it is not tried again.
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::unordered_set<std::string> reported_;
    unsigned nextEffect_ = 0;
};

}  // namespace engine
