#pragma once
// A fresh director over the shipped data folder, the English texts and a silent audio player whose
// calls a test can read; the data root in use before is restored afterwards. Taps are played as
// input scripts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/KV_TextFactory.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/InputScript.h"
#include "engine/InputScriptRunner.h"
#include "engine/SilentAudioEngine.h"

class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        previousRoot = engine::FileUtils::instance().getDataRoot();
        engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
        Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_EN);
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        audio = silent.get();
        engine::AudioEngine::install(std::move(silent));
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::FileUtils::instance().setDataRoot(previousRoot);
    }

    static bool play(const std::string& text, std::string* error = nullptr) {
        engine::InputScript script;
        if (!script.parse(text, error)) return false;
        return engine::InputScriptRunner(script).run(error);
    }
    // How often the confirmation sound of a button has played.
    int confirmationSounds() const {
        int n = 0;
        for (const auto& call : audio->calls()) n += call == "playEffect snd/SFX_SYS_BUTTON.mp3";
        return n;
    }

    std::string previousRoot;
    engine::SilentAudioEngine* audio = nullptr;
};
