// Any stored preference record decodes without a crash, sets volumes the audio player accepts, and
// reads back from its own text alike.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AudioEngine.h"
#include "engine/SilentAudioEngine.h"
#include "model/KV_GamePrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static engine::SilentAudioEngine* audio = [] {
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        engine::SilentAudioEngine* kept = silent.get();
        engine::AudioEngine::install(std::move(silent));
        return kept;
    }();
    audio->clearCalls();  // the player records every call; one input's worth is enough
    KV_GamePrefs& prefs = Singleton<KV_GamePrefs>::instance();
    prefs.Decode(std::string(reinterpret_cast<const char*>(data), size));
    const float music = engine::AudioEngine::instance().getBackgroundMusicVolume();
    const float effects = engine::AudioEngine::instance().getEffectsVolume();
    if (!(music >= 0 && music <= 1 && effects >= 0 && effects <= 1)) __builtin_trap();
    const std::string text = prefs.Encode();
    prefs.Decode(text);
    if (prefs.Encode() != text) __builtin_trap();
    return 0;
}
