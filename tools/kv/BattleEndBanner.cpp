/*
 * Builds the closing screen of a watched battle and ends the program's main loop when the user
 * dismisses it. The create function allocates and initializes the layer, which stacks a dimming
 * sheet, a coloured band and two labels, then switches on touch and key input. A released touch
 * and the back key both lead to the same close.
 */
#include "BattleEndBanner.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"

namespace {
constexpr const char* kFont = "微软雅黑";
}

// Returns null when init fails, after deleting the half-built layer. On success the release is
// left to the engine, so the caller must not delete the banner.
BattleEndBanner* BattleEndBanner::create(int result) {
    auto* banner = new BattleEndBanner();
    if (!banner->init(result)) {
        delete banner;
        return nullptr;
    }
    banner->autorelease();
    return banner;
}

std::string BattleEndBanner::Headline(int result) {
    switch (result) {
        case 1:
            return "Victory: the player's army wins";
        case 2:
            return "Defeat: the opponent wins";
        case 3:
            return "Draw: nobody wins";
        default:
            return "The battle is over";
    }
}

bool BattleEndBanner::init(int result) {
    if (!Layer::init()) return false;
    const engine::Size screen = engine::Director::instance().getWinSize();
    setContentSize(screen);
    // The field stays visible, dimmed, under a band across the middle in the colour of the outcome.
    addChild(engine::LayerColor::create({0, 0, 0, 110}, screen.width, screen.height));
    const engine::Color4B band = result == 1   ? engine::Color4B{40, 110, 200, 230}
                                 : result == 2 ? engine::Color4B{170, 50, 40, 230}
                                               : engine::Color4B{90, 90, 90, 230};
    auto* strip = engine::LayerColor::create(band, screen.width, 180);
    // Half of the band's height of 180 is taken off the middle: on a screen 720 high the band is
    // placed at 270, the headline at 385 and the hint at 310.
    strip->setPosition(0, screen.height / 2 - 90);
    addChild(strip);
    auto* headline = engine::Label::create(Headline(result), kFont, 56, {screen.width, 80},
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    headline->setName("Label_Result");
    headline->setPosition(screen.width / 2, screen.height / 2 + 25);
    addChild(headline);
    auto* hint = engine::Label::create(CLOSE_HINT, kFont, 26, {screen.width, 40},
                                       engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    hint->setName("Label_Close");
    hint->setPosition(screen.width / 2, screen.height / 2 - 50);
    addChild(hint);
    // Above every control of the battle screen: a click anywhere closes.
    setTouchPriority(-1000);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// Closing waits for the release; onTouchBegan accepts every touch, wherever it lands.
void BattleEndBanner::onTouchEnded(const engine::Touch&) {
    close();
}

void BattleEndBanner::keyBackClicked() {
    close();
}

void BattleEndBanner::close() {
    engine::Director::instance().end();
}
