/*
 * Splits a text at its newlines into labels stacked downwards from y 0, then moves them all up
 * every frame. Setup creates the labels transparent; entering the scene starts the updates, which
 * compare each label's height with two thresholds and start its fades. A pair of flags per line
 * keeps a fade from starting again on later frames.
 */
#include "screens/CLayerLabelFade.h"

#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"

CLayerLabelFade* CLayerLabelFade::create(const std::string& text, float fontSize, float speed, float fadeInY,
                                         float fadeOutY) {
    auto* layer = new CLayerLabelFade();
    if (!layer->initWith(text, fontSize, speed, fadeInY, fadeOutY)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CLayerLabelFade::initWith(const std::string& text, float fontSize, float pointsPerSecond, float fadeInY,
                               float fadeOutY) {
    if (!Layer::init()) return false;
    speed = pointsPerSecond;
    fadeInHeight = fadeInY;
    fadeOutHeight = fadeOutY;
    std::size_t start = 0;
    float lineHeight = 0;
    // The bound includes text.size(), so the empty piece after a final newline still gets a label,
    // and an empty text gives one empty label.
    while (lineCount < MAX_LINES && start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        engine::Label* label = engine::Label::create(text.substr(start, end - start), "微软雅黑", fontSize);
        if (!label) break;
        label->setAnchorPoint({0, 1});
        label->setOpacity(0);
        if (lineCount == 0) lineHeight = label->getContentSize().height;
        // The first line's height spaces all the lines: at height 30 their tops start at 0, -30
        // and -60.
        label->setPosition(0, -lineCount * lineHeight);
        addChild(label);
        lines[lineCount++] = label;
        if (end == text.size()) break;
        start = end + 1;
    }
    return true;
}

void CLayerLabelFade::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void CLayerLabelFade::update(float dt) {
    for (int i = 0; i < lineCount; ++i) {
        engine::Label* line = lines[i];
        line->setPositionY(line->getPositionY() + speed * dt);
        const float y = line->getPositionY();
        if (!fadedIn[i] && y >= fadeInHeight) {
            fadedIn[i] = true;
            line->runAction(engine::FadeIn::create(FADE_IN_SECONDS));
        }
        if (!fadedOut[i] && y >= fadeOutHeight) {
            fadedOut[i] = true;
            // A fade-in still running would fight the fade-out over the opacity; one long frame
            // can even carry a line past both heights.
            line->stopAllActions();
            line->runAction(engine::FadeOut::create(FADE_OUT_SECONDS));
        }
    }
}
