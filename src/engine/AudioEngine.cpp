/*
 * Holds the process's one audio back end, a silent engine from first use until install() swaps in
 * another.
 */
#include "engine/AudioEngine.h"

#include "engine/SilentAudioEngine.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudioEngine>();
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::instance() { return *current(); }

void AudioEngine::install(std::unique_ptr<AudioEngine> backEnd) {
    // Null is ignored, so instance() has an engine to dereference.
    if (backEnd) current() = std::move(backEnd);
}

}  // namespace engine
