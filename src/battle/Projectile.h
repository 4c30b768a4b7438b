#pragma once
// The visible flight of an arrow, bullet, cannon ball or spell from a shooter to its target, with
// its sounds and its impact. Presentation only: the shot's damage is dealt by the shooter's attack
// animation. It keeps both actors alive until its last animation has ended.
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

class KV_Actor;
class ModelProjectileEffect;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Projectile : public engine::Ref {
public:
    // A projectile in flight, autoreleased; null when shooter, target or definition is missing.
    static Projectile* create(KV_Actor* shooter, KV_Actor* target, ModelProjectileEffect* definition);
    ~Projectile() override;

    virtual void Ready();
    void __callbackArrowFlyFinished(engine::Node* node);
    void __callbackAnimate(engine::Node* node);
    // The battle is released: the flight stops where it is, without its remaining call-backs.
    void Stop();

    // Flight figures, for tests and reports: the frames the flight lasts and its start rotation.
    int FlightFrames() const { return flightFrames; }
    float StartRotation() const { return startRotation; }
    bool HasLanded() const { return landed; }
    // Its last animation has ended (or it was stopped).
    bool IsDone() const { return released; }

    double startX = 0, startY = 0;
    std::string flightAnim;
    std::string impactSound;
    engine::RefPtr<KV_Actor> target;
    std::string impactAnim;
    double arcHeight = 0;
    double startOffsetY = 0;
    engine::Vec2 anchor;
    engine::RefPtr<KV_Actor> shooter;
    ModelProjectileEffect* definition = nullptr;

private:
    Projectile() = default;
    bool init(KV_Actor* shooter, KV_Actor* target, ModelProjectileEffect* definition);

    engine::RefPtr<engine::Sprite> sprite;
    int flightFrames = 0;
    float startRotation = 0;
    bool landed = false;
    bool released = false;
};
