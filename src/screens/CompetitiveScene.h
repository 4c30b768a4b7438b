#pragma once
// The arena (scene 8): the player's arena level and record on the left, the match button in the
// middle, and once the server has matched an opponent his name and level on the right; the fight
// button then sends the arena army (army 6) against the opponent's arena army.
#include <optional>
#include <string>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class PublicTopLayer;

class CompetitiveScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "CompetitiveUI_1.ExportJson";
    static constexpr float GLOW_PULSE_SECONDS = 1.0f;
    static constexpr float GLOW_PULSE_SCALE = 0.8f;

    static CompetitiveScene* create();

    // Levels shown beside the bar: the next one and the previous one of level L.
    static int nextLevel(int level);
    static int previousLevel(int level);

    void onEnterTransitionDidFinish() override;
    void selfInfoCallBack(const engine::PlistValue* answer);
    void onClickMatch(engine::Widget* sender);
    void targetInfoCallBack(const engine::PlistValue* answer);
    void onClickFight(engine::Widget* sender);
    void getArmyInfoCallBack(const engine::PlistValue* answer);

    const std::string& getOpponentArmyText() const { return armyInfo; }
    engine::Widget* getRoot() const { return root; }

protected:
    CompetitiveScene() = default;
    bool init() override;

private:
    void startFight();
    void backToMainMenu(int);

    PublicTopLayer* topLayer = nullptr;
    engine::Widget* rightPeople = nullptr;
    engine::Widget* rightName = nullptr;
    engine::Widget* rightSmallLv = nullptr;
    engine::Widget* rightLv = nullptr;
    engine::Widget* rightMark = nullptr;
    engine::Widget* light = nullptr;
    engine::Widget* matchButton = nullptr;
    std::string armyInfo;
    // Handed out with the match; the battle is fought with it.
    std::optional<long> battleSeed;
    engine::Widget* root = nullptr;
};
