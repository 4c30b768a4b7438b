#pragma once
// How effects show themselves on the battlefield: animations that play once and go, the rising
// life label, sounds, and work handed to the next update of the battle display. Nothing here
// changes the battle; without a display layer the pictures are simply not shown.
#include <functional>
#include <string>

#include "engine/Geometry.h"

class KV_Actor;

namespace engine {
class Node;
}

class EffectPlayer {
public:
    static constexpr int Z_EFFECT = 888, Z_TOP = 999;
    static constexpr float LABEL_FONT_SIZE = 16.5928f;
    static constexpr float LABEL_RISE = 59.26f;

    // The layer that holds the figures and effect sprites of the owner's battle.
    static engine::Node* LayerOf(const KV_Actor* owner);
    // Plays the animation once over seconds (halved at double speed) on parent, scaled, mirrored
    // horizontally when asked, and removes it at its end. "-" or an empty name plays nothing.
    static void Play(const std::string& animation, engine::Node* parent, engine::Vec2 position,
                     engine::Vec2 anchor, float scale, int zOrder, float seconds, bool mirror = false);
    // The text rises from above the owner for a second (half at double speed) and goes.
    static void FloatText(const KV_Actor* owner, const std::string& text);
    // A sound by its name, through the variant lookup with no variants; "-" plays nothing.
    static void Sound(const std::string& sfxId);
    // Runs call on the next update of the owner's battle display, and only if that battle is
    // still the current one then; without a display it runs at once.
    static void NextUpdate(KV_Actor* owner, std::function<void()> call);
};
