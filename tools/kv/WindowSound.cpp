/*
 * Swaps the installed audio engine: starting installs the SDL mixer if it can be created and
 * otherwise leaves the current engine in place, and stopping installs a silent one.
 */
#include "WindowSound.h"

#include <iostream>
#include <memory>

#include "engine/AudioEngine.h"
#include "engine/SilentAudioEngine.h"
#include "engine/sdl/SdlMixerAudioEngine.h"

void startWindowSound(const std::string& command) {
    std::string why;
    if (auto mixer = engine::SdlMixerAudioEngine::create(&why)) {
        engine::AudioEngine::install(std::move(mixer));
        return;
    }
    std::cerr << command << ": no sound (" << why << "); running silent\n";
}

void stopWindowSound() {
    engine::AudioEngine::install(std::make_unique<engine::SilentAudioEngine>());
}
