#pragma once
// A text that scrolls up line by line, each line fading in when it reaches one height and fading
// out when it reaches a higher one (the campaign story). Only the first MAX_LINES lines are shown.
#include <array>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Label;
}

class CLayerLabelFade : public engine::Layer {
public:
    static constexpr int MAX_LINES = 10;
    static constexpr float FADE_IN_SECONDS = 1;
    static constexpr float FADE_OUT_SECONDS = 3;

    static CLayerLabelFade* create(const std::string& text, float fontSize, float speed, float fadeInY,
                                   float fadeOutY);

    void update(float dt) override;
    int getLineCount() const { return lineCount; }
    engine::Label* getLine(int i) const { return i >= 0 && i < lineCount ? lines[i] : nullptr; }

protected:
    CLayerLabelFade() = default;
    bool initWith(const std::string& text, float fontSize, float speed, float fadeInY, float fadeOutY);
    void onEnter() override;

private:
    std::array<engine::Label*, MAX_LINES> lines{};
    std::array<bool, MAX_LINES> fadedIn{};
    std::array<bool, MAX_LINES> fadedOut{};
    int lineCount = 0;
    float speed = 0;
    float fadeInHeight = 0;
    float fadeOutHeight = 0;
};
