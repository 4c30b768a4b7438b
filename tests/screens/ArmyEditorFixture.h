#pragma once
// The army editors on the shipped layouts and definitions, over the stand-in game server of the
// screen tests, which records every request it is sent and answers each script as the test says.
#include <string>
#include <vector>

#include "../support/TrainingKit.h"
#include "ScreensFixture.h"
#include "app/DataPool.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Text.h"
#include "engine/TextAtlas.h"
#include "engine/TouchDispatcher.h"
#include "model/KV_GameProgress.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "screens/ArmyCreationScreen.h"
#include "screens/GeneralPopWindowLayer.h"

class ArmyEditorTest : public ScreensTest {
public:
    void SetUp() override {
        ScreensTest::SetUp();
        DataPool& pool = DataPool::instance();
        if (!definitionsLoaded) {
            pool.prepareGameData();
            definitionsLoaded = true;
        }
        // The figures' part pictures, which the loading screen preloads in the game.
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("misc/bones/ASSET_ALL.plist");
        pool.loadGameProgress();
        for (int n = 1; n <= 6; ++n) pool.armyRequested[n - 1] = false;
        startServer();
    }
    void TearDown() override { ScreensTest::TearDown(); }

    // Army 1 from a text, stocked from the collection, as the main menu leaves it.
    KV_MetaArmy* giveArmy(const std::string& text,
                          const std::string& collection = support::trainingCollection()) {
        DataPool& pool = DataPool::instance();
        pool.gameProgress->GetCollection()->Decode(collection);
        pool.gameProgress->getArmy(1)->Decode(text);
        pool.gameProgress->CreateArmyInventory(1);
        pool.setArmyRequested(1);
        return pool.gameProgress->getArmy(1);
    }

    ArmyCreationScreen* openEditor() {
        editor = ArmyCreationScreen::create();
        scene->addChild(editor);
        step(2);
        return editor;
    }

    // Lets frames pass until the request channel is idle again.
    void settle() {
        waitUntil([] { return HTTPClient::instance()->requestsInFlight() == 0; });
        step(3);
    }

    // One finger: down at from, held for holdFrames, then moved to `to` in moveFrames steps and lifted.
    void drag(engine::Vec2 from, engine::Vec2 to, int holdFrames = 24, int moveFrames = 12) {
        engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
        touches.touchBegan(1, from);
        step(holdFrames);
        for (int i = 1; i <= moveFrames; ++i) {
            touches.touchMoved(1,
                               from + (to - from) * (static_cast<float>(i) / static_cast<float>(moveFrames)));
            step(1);
        }
        touches.touchEnded(1, to);
        step(1);
    }
    void tap(engine::Vec2 at) { drag(at, at, 1, 0); }

    // Everything the player could tell apart: cells, points, unit types with their counts.
    std::string armyState() const {
        KV_MetaArmy* army = DataPool::instance().gameProgress->getArmy(1);
        std::string s = army->Encode();
        for (const auto& u : army->GetUnitInventory()) s += "|" + std::to_string(u->availableCount);
        return s;
    }
    int cellId(int squad, int cell) const {
        return DataPool::instance().gameProgress->getArmy(1)->GetSquad(squad + 1)->GetCell(cell)->id;
    }
    // The texts of the message windows open.
    std::vector<std::string> popupTexts() {
        std::vector<std::string> texts;
        std::vector<engine::Node*> nodes{scene};
        while (!nodes.empty()) {
            engine::Node* n = nodes.back();
            nodes.pop_back();
            if (auto* pop = dynamic_cast<GeneralPopWindowLayer*>(n)) {
                if (auto* info = dynamic_cast<engine::Text*>(pop->getWidgetByName("Label_Info")))
                    texts.push_back(info->getString());
                continue;
            }
            for (engine::Node* c : n->getChildren()) nodes.push_back(c);
        }
        return texts;
    }

    static inline bool definitionsLoaded = false;
    ArmyCreationScreen* editor = nullptr;
};
