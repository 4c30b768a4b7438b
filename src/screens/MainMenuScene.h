#pragma once
// The main menu (scene 4): the hub after login and behind every home button. It shows the player's
// name, gold, diamonds and stamina and follows the data pool's topBarDirty, asks for a nick name
// when the player has none, and has one button per feature. The army editor and the equipment
// screen need armies the server holds, so their buttons fetch the missing ones before switching.
#include <cstdint>
#include <vector>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class Widget;
}

class DataPool;

class MainMenuScene : public engine::UILayer {
public:
    static constexpr const char* LAYOUT_FILE = "MainMenuUI_1.ExportJson";
    // The help button's wobble: four swings of this angle, then a rest.
    static constexpr float WOBBLE_DEGREES = 5;
    static constexpr float WOBBLE_SECONDS = 0.2f;
    static constexpr float WOBBLE_REST_SECONDS = 4;
    // The button tags: a scene id, or one of the two windows the menu opens itself.
    static constexpr int TAG_GIFT = 13;
    static constexpr int TAG_HELP = 16;

    static MainMenuScene* create();

    void initLayer();
    void update(float dt) override;
    void onClickToChangeScene(engine::Widget* sender, engine::TouchEventType type);
    void getArmyInfoCallBack_ArmyCreation(const engine::PlistValue* answer);
    void getArmyInfoCallBack_Collection(const engine::PlistValue* answer);
    void createNameCallBack();

    // The armies 1 to 6 not fetched since the last login, in increasing order.
    static std::vector<int32_t> armiesToFetch(const DataPool& pool);

protected:
    MainMenuScene() = default;
    bool init() override;

private:
    void showValues();
    void openArmyEditor();
    void openEquipment();
    // Decodes the army text of an answer into army id and builds its stock; false for an empty text.
    static bool takeArmy(const engine::PlistValue& answer, int32_t id);
};
