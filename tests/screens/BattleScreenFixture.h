#pragma once
// Battle-screen tests: the shipped definitions, layout and pictures, a battle of small armies
// deployed on the screen the way a fight-starting screen builds it (display layer in the field
// panel, the screen as the battle's screen), and real touches through the touch dispatcher.
#include <gtest/gtest.h>

#include <string>

#include "../battle/BattleFixture.h"
#include "app/KV_TextFactory.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/InputScript.h"
#include "engine/InputScriptRunner.h"
#include "engine/Scene.h"
#include "engine/SilentAudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "screens/CBattleDisplayLayer.h"
#include "screens/CBattleLayer.h"
#include "figures/FigureSheets.h"

class BattleScreenTest : public battle::BattleTest {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_EN);
        engine::AudioEngine::install(std::make_unique<engine::SilentAudioEngine>());
        KVUtils::LoadFigureSheets();
        KVUtils::Armature_InstallCache();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene.get());
    }
    void TearDown() override {
        BattleGlobal& global = BattleGlobal::instance();
        if (screen) screen->unschedule(CBattleLayer::UPDATE_KEY);
        global.AfterEndGame();
        if (global.battleLayer == screen.get()) global.battleLayer = nullptr;
        global.displayLayer = nullptr;
        if (KVUtils::batchNode && KVUtils::batchNode->getParent()) KVUtils::batchNode->removeFromParent();
        CBattleLayer::resultLayerMaker = nullptr;
        screen = nullptr;
        scene = nullptr;
        battle::BattleTest::TearDown();
    }

    // The screen alone, with no battle behind it.
    CBattleLayer* buildScreen() {
        screen = CBattleLayer::create();
        EXPECT_TRUE(screen);
        scene->addChild(screen.get());
        return screen.get();
    }
    // The screen with a battle of the two armies deployed on it; nothing moves yet.
    CBattleLayer* buildBattle(KV_MetaArmy* player, KV_MetaArmy* enemy) {
        BattleGlobal& global = BattleGlobal::instance();
        engine::RefPtr<CBattleDisplayLayer> display(CBattleDisplayLayer::create());
        global.displayLayer = display;
        buildScreen();
        global.battleLayer = screen.get();
        screen->PlaceDisplayLayer(display.get());
        global.InitRoundManager(player, enemy);
        return screen.get();
    }
    // Plays an input script; fails the test at a line that cannot be played.
    static void play(const std::string& text) {
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(script.parse(text, &error)) << error;
        engine::InputScriptRunner runner(script);
        ASSERT_TRUE(runner.run(&error)) << error;
    }
    static void step(int frames) { engine::Director::instance().stepFrames(frames); }
    int turns() const {
        const RoundManager* r = BattleGlobal::instance().roundManager.get();
        return r ? r->turnCount : -1;
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<CBattleLayer> screen;
};
