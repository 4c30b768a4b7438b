#pragma once
// The end of a command-line battle watched in a window: the outcome across the screen over the
// stopped field, until a click, a touch or the back key (Escape) closes the window. It stands in
// where the game's result screens are not installed.
#include <string>

#include "engine/Layer.h"

class BattleEndBanner : public engine::Layer {
public:
    // result: 1 the player's army wins, 2 the opponent wins, 3 a draw.
    static BattleEndBanner* create(int result);
    // The banner's two lines for a result.
    static std::string Headline(int result);
    static constexpr const char* CLOSE_HINT = "click or press Escape to close";

    bool onTouchBegan(const engine::Touch& touch) override { return true; }
    void onTouchEnded(const engine::Touch& touch) override;
    void keyBackClicked() override;

protected:
    bool init(int result);

private:
    void close();
};
