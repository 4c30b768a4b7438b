#pragma once
// A new player logged in by device against the real local servers, standing on the main menu,
// with the campaign screens installed; helpers to walk the campaign from the line choice on.
#include <string>

#include "LoginFixture.h"
#include "battle/BattleGlobal.h"
#include "definitions/ModelCampaignEnum.h"
#include "screens/CBattleLayer.h"
#include "screens/CheckpointScene.h"
#include "screens/MainBranchScene.h"

class CampaignTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(showStartScreenWithoutIdentity(), nullptr);
        std::string error;
        ASSERT_TRUE(play("tap Button_Start", &error)) << error;
        ASSERT_TRUE(waitForScene(en_MainMenuScene));
        ASSERT_TRUE(waitForAnswers());
    }
    void TearDown() override {
        BattleGlobal::instance().AfterEndGame();
        BattleGlobal::instance().campaignArmyNumber = 1;
        LoginTest::TearDown();
    }

    template <class T>
    static T* screenOf() {
        engine::Scene* scene = running();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    // Scene 6 with the server's progress in.
    MainBranchScene* openLineChoice() {
        SceneManager::getInstance()->changeScene(en_MainBranchScene);
        step(2);
        if (!waitForAnswers()) return nullptr;
        step(40);
        return screenOf<MainBranchScene>();
    }
    // Scene 7 of the given line, its list filled and in place.
    CheckpointScene* openStageList(bool mainLine = true) {
        if (!openLineChoice()) return nullptr;
        std::string error;
        if (!play(mainLine ? "tap 300 158" : "tap 800 158", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        step(60);
        return screenOf<CheckpointScene>();
    }
    MetaCampaignProgress& progress() { return *DataPool::instance().gameProgress->GetCampaignProgress(); }
    bool tap(const std::string& what) {
        std::string error;
        if (play("tap " + what, &error)) return true;
        ADD_FAILURE() << error;
        return false;
    }
};
