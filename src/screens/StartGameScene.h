#pragma once
// The start screen (scene 3): the login button, and once an identity is known the start button
// with its pulsing glow, over a row of figures walking across the bottom of the screen. It shows
// the login state the data pool's loginStateChanged flips, one flip per raising, and starts the
// game login; with no identity yet the start button logs the device in by its device id.
#include <string>

#include "engine/PlistValue.h"
#include "engine/UILayer.h"

namespace engine {
class BatchNode;
class Button;
class Node;
class Widget;
}  // namespace engine

class StartGameScene : public engine::UILayer {
public:
    static constexpr const char* MUSIC_ID = "MUSIC_MAIN_VIEW";
    // Figures: skeletons "sketch1".."sketch5" walking on this share of the panel's height.
    static constexpr int FIGURE_KINDS = 5;
    static constexpr float FIGURE_HEIGHT_SHARE = 0.15f;
    static constexpr float DEFINITION_SCALE = 0.5926f;
    static constexpr float WALK_SECONDS = 1.3f;
    static constexpr float GLOW_PULSE_SECONDS = 1.0f;
    static constexpr float GLOW_PULSE_SCALE = 0.9f;

    static StartGameScene* create();

    void update(float dt) override;
    void onClickLogin(engine::Widget* sender, engine::TouchEventType type);
    void onClickStartGame(engine::Widget* sender, engine::TouchEventType type);
    void devIdCallBack(const engine::PlistValue* answer);

    engine::BatchNode* getPeopleBatch() const { return people; }
    // The figure base scale of a kind 0..4 (before the random part and the definition scale).
    static float figureBaseScale(int kind);

protected:
    StartGameScene() = default;
    bool init() override;

private:
    void fillPeople(engine::Widget* panel);
    void walk(engine::Node* figure);
    void afterWalk(engine::Node* figure);
    void showLoggedIn();
    void showLoggedOut();

    engine::Button* loginButton = nullptr;
    engine::Widget* startButton = nullptr;
    engine::Widget* lightImage = nullptr;
    engine::BatchNode* people = nullptr;
};
