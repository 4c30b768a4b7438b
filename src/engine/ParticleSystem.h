#pragma once
// A particle emitter read from a property list in the particle designer's format: emission rate
// from the particle count and life span, gravity mode (speed, gravity, radial and tangential
// acceleration) or radius mode (particles circling the source with a shrinking or growing radius),
// start and end sizes, colours and spins with their variances. Particles live in the emitter's own
// space. It updates on the fixed frame step and draws through the rendering back end, one picture
// per particle; headless it costs only its update.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/PlistValue.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class ParticleSystem : public Node {
public:
    enum class Mode { Gravity = 0, Radius = 1 };

    // Null (and one line on stderr) when the file cannot be read as a particle list.
    static ParticleSystem* create(const std::string& plistFile);
    // From a dictionary already read; pictures are named relative to folder.
    static ParticleSystem* createWithDictionary(const PlistValue& dict, const std::string& folder);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color) override;

    // Emitting stops; the living particles finish their lives.
    void stopSystem() { active_ = false; }
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return totalParticles_; }
    Mode getEmitterMode() const { return mode_; }
    float getEmissionRate() const { return emissionRate_; }
    const std::string& getTextureFile() const { return textureFile_; }

    struct Particle {
        Vec2 pos, dir;
        float r, g, b, a, dr, dg, db, da;
        float size, deltaSize, rotation, deltaRotation, timeToLive;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
    };
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    ParticleSystem() = default;
    bool initWithDictionary(const PlistValue& dict, const std::string& folder);

private:
    float random11();  // -1 .. 1, from the emitter's own sequence: the game's draws stay untouched
    void addParticle();

    Mode mode_ = Mode::Gravity;
    int totalParticles_ = 0;
    float duration_ = -1, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0, angle_ = 0, angleVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float startColor_[4] = {}, startColorVar_[4] = {}, endColor_[4] = {}, endColorVar_[4] = {};
    Vec2 posVar_;
    // Gravity mode.
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0,
          tangentialAccelVar_ = 0;
    // Radius mode.
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0, rotatePerSecond_ = 0,
          rotatePerSecondVar_ = 0;
    bool active_ = true;
    uint32_t seed_ = 0x2545F491u;
    std::string textureFile_;
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    std::vector<Particle> particles_;
};

}  // namespace engine
