/*
 * Turns a particle list into a moving cloud of pictures. The create functions read the settings
 * once, and each update then emits through addParticle before it ages, moves and recolours the
 * living particles and removes the dead. addParticle draws start and end values and stores the
 * change per second, so that update only has to add. draw reads the same particles without
 * changing them. The random draws share one seed, so their order decides how later particles look.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "engine/PlistReader.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// No particle list comes near these; a hostile one must not make the game allocate without end.
constexpr int kMaxParticles = 5000;
constexpr float kMaxLife = 600;

// Leaves are text, so the digits are parsed here. A missing key, a container or text that does not
// start with a number gives the fallback, while "12abc" reads as 12. NaN must be refused before
// the clamp, which would let it through; the bounds keep the later cast to int in range.
float number(const PlistValue& dict, const char* key, float fallback = 0) {
    if (!dict.contains(key)) return fallback;
    const std::string& text = dict.textOf(key);
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v)) return fallback;
    return std::clamp(v, -1e7f, 1e7f);
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    std::string error;
    const PlistValue dict = PlistReader::readDictionary(plistFile, &error);
    if (!dict.isDict() || dict.empty()) {
        std::fprintf(stderr, "ParticleSystem: %s\n",
                     error.empty() ? ("no particles in " + plistFile).c_str() : error.c_str());
        return nullptr;
    }
    // The folder keeps its slash: "fx/fire.plist" gives "fx/", and a bare file name gives an empty
    // folder.
    const std::size_t slash = plistFile.find_last_of('/');
    return createWithDictionary(dict,
                                slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1));
}

ParticleSystem* ParticleSystem::createWithDictionary(const PlistValue& dict, const std::string& folder) {
    auto* system = new ParticleSystem();
    // A failed system has only its creator's reference, so it is deleted directly; a good one goes
    // to the pool, and the caller must retain it to keep it.
    if (!system->initWithDictionary(dict, folder)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const std::string& folder) {
    if (!Node::init()) return false;
    totalParticles_ = std::clamp(static_cast<int>(number(d, "maxParticles")), 0, kMaxParticles);
    duration_ = number(d, "duration", -1);
    life_ = std::clamp(number(d, "particleLifespan"), 0.0f, kMaxLife);
    lifeVar_ = std::clamp(number(d, "particleLifespanVariance"), 0.0f, kMaxLife);
    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    endSize_ = number(d, "finishParticleSize", -1);
    endSizeVar_ = number(d, "finishParticleSizeVariance");
    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");
    const char* channels[] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        startColor_[i] = number(d, ("startColor" + std::string(channels[i])).c_str());
        startColorVar_[i] = number(d, ("startColorVariance" + std::string(channels[i])).c_str());
        endColor_[i] = number(d, ("finishColor" + std::string(channels[i])).c_str());
        endColorVar_[i] = number(d, ("finishColorVariance" + std::string(channels[i])).c_str());
    }
    posVar_ = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    mode_ = number(d, "emitterType") == 1 ? Mode::Radius : Mode::Gravity;
    gravity_ = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    speed_ = number(d, "speed");
    speedVar_ = number(d, "speedVariance");
    radialAccel_ = number(d, "radialAcceleration");
    radialAccelVar_ = number(d, "radialAccelVariance");
    tangentialAccel_ = number(d, "tangentialAcceleration");
    tangentialAccelVar_ = number(d, "tangentialAccelVariance");
    startRadius_ = number(d, "maxRadius");
    startRadiusVar_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVar_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");
    // Spreads the full count over one life span: 100 particles living 2 seconds give 50 a second.
    // A life of zero gives rate 0, and update then emits nothing.
    emissionRate_ = life_ > 0 ? static_cast<float>(totalParticles_) / life_ : 0;
    particles_.reserve(static_cast<std::size_t>(totalParticles_));

    const std::string& picture = d.textOf("textureFileName");
    // A sprite frame of that name wins over a file in the folder and brings its own rectangle
    // within its texture.
    if (SpriteFrame* frame =
            picture.empty() ? nullptr : SpriteFrameCache::instance().spriteFrameByName(picture)) {
        textureFile_ = frame->getTextureName();
        textureRect_ = frame->getRect();
    } else if (!picture.empty()) {
        textureFile_ = folder + picture;
    }
    if (!textureFile_.empty()) {
        texture_ = TextureCache::instance().addImage(textureFile_);
        if (texture_ && textureRect_.size.width <= 0)
            textureRect_ = Rect(0, 0, texture_->getContentSize().width, texture_->getContentSize().height);
    }
    scheduleUpdate();
    return true;
}

float ParticleSystem::random11() {
    // The product wraps at 32 bits. The upper 24 bits divided by 2^23 give 0 to just under 2,
    // hence -1 up to but not including 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// The seed is left alone, so a restarted emitter goes on with new draws instead of repeating its
// first run.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::addParticle() {
    Particle p{};
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    p.pos = Vec2(posVar_.x * random11(), posVar_.y * random11());
    float start[4], end[4];
    for (int i = 0; i < 4; ++i) {
        start[i] = clamp01(startColor_[i] + startColorVar_[i] * random11());
        end[i] = clamp01(endColor_[i] + endColorVar_[i] * random11());
    }
    // Guards the divisions below for a particle born with no life, which the loop in update
    // removes in the same step. Otherwise the rates are per second: red going from 1 to 0 over 2
    // seconds changes by -0.5.
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
    p.r = start[0], p.g = start[1], p.b = start[2], p.a = start[3];
    p.dr = (end[0] - start[0]) / ttl, p.dg = (end[1] - start[1]) / ttl;
    p.db = (end[2] - start[2]) / ttl, p.da = (end[3] - start[3]) / ttl;
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    // A finish size of -1 keeps the start size.
    const float endSize = endSize_ == -1 ? p.size : std::max(0.0f, endSize_ + endSizeVar_ * random11());
    p.deltaSize = (endSize - p.size) / ttl;
    p.rotation = startSpin_ + startSpinVar_ * random11();
    p.deltaRotation = (endSpin_ + endSpinVar_ * random11() - p.rotation) / ttl;
    const float a = radians(angle_ + angleVar_ * random11());
    if (mode_ == Mode::Gravity) {
        const float s = speed_ + speedVar_ * random11();
        p.dir = Vec2(std::cos(a) * s, std::sin(a) * s);
        p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    } else {
        // update overwrites pos from angle and radius before the particle is drawn, so the
        // position variance has no effect in this mode.
        p.radius = startRadius_ + startRadiusVar_ * random11();
        p.deltaRadius = (endRadius_ + endRadiusVar_ * random11() - p.radius) / ttl;
        p.angle = a;
        // Held in radians per second, the unit update adds to p.angle.
        p.degreesPerSecond = radians(rotatePerSecond_ + rotatePerSecondVar_ * random11());
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        const float rate = 1.0f / emissionRate_;
        // Time is saved up only while there is room, so a full emitter does not store a burst for
        // later. At 50 a second one particle costs 0.02; a step of 0.05 emits two and carries 0.01
        // over.
        if (static_cast<int>(particles_.size()) < totalParticles_) emitCounter_ += dt;
        while (static_cast<int>(particles_.size()) < totalParticles_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != -1 && duration_ < elapsed_) stopSystem();
    }
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes the
            // drawing order. i stays put because the moved particle has not been updated yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::Gravity) {
            // Unit vector away from the source, zero at the source itself to avoid dividing by
            // zero. The tangent is that vector turned a quarter counterclockwise, so it must be
            // taken before radial is scaled: at (3, 4) the two directions are (0.6, 0.8) and
            // (-0.8, 0.6).
            const float len = std::hypot(p.pos.x, p.pos.y);
            Vec2 radial = len > 0 ? Vec2(p.pos.x / len, p.pos.y / len) : Vec2();
            const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
            radial = Vec2(radial.x * p.radialAccel, radial.y * p.radialAccel);
            p.dir.x += (radial.x + tangential.x + gravity_.x) * dt;
            p.dir.y += (radial.y + tangential.y + gravity_.y) * dt;
            p.pos.x += p.dir.x * dt;
            p.pos.y += p.dir.y * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            // Stops at the source; a negative radius would come out on the opposite side.
            p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.r = clamp01(p.r + p.dr * dt), p.g = clamp01(p.g + p.dg * dt);
        p.b = clamp01(p.b + p.db * dt), p.a = clamp01(p.a + p.da * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
                          Color3B color) {
    if (!texture_) return;
    for (const Particle& p : particles_) {
        if (p.size <= 0 || p.a <= 0) continue;
        const float rad = -radians(p.rotation);  // clockwise, as node rotations
        const float cs = std::cos(rad), sn = std::sin(rad);
        const AffineTransform place = toWorld.concat({cs, sn, -sn, cs, p.pos.x, p.pos.y});
        const Color3B tint{static_cast<uint8_t>(color.r * p.r), static_cast<uint8_t>(color.g * p.g),
                           static_cast<uint8_t>(color.b * p.b)};
        const auto alpha = static_cast<uint8_t>(static_cast<float>(opacity) * p.a);
        // The area is centred on the particle's origin, so it turns about its middle: size 10
        // covers -5 to 5.
        renderer.drawPicture(texture_.get(), textureRect_, place,
                             Rect(-p.size / 2, -p.size / 2, p.size, p.size), alpha, tint);
    }
}

}  // namespace engine
