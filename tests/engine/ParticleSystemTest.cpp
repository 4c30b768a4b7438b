/*
 * Builds particle emitters from property lists made in memory and compares their particles with
 * values worked out by hand. Each test hands emitter() just the keys it cares about, which are
 * laid over a common set of defaults. An emitter moves on either through direct update() calls
 * with a chosen time step or, once it is a child of the scene, through the frames run by step().
 * The last test reads a real list from the data folder instead.
 */
#include <cmath>
#include <map>
#include <string>

#include "EngineFixture.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/PlistReader.h"
#include "engine/RefPtr.h"

using engine::ParticleSystem;

namespace {

// A particle list with every variance 0, so that each particle follows the rules exactly.
engine::RefPtr<ParticleSystem> emitter(std::map<std::string, std::string> values) {
    // Ten particles living one second give the birth rate of 10 a second on which the time steps
    // below are built.
    std::map<std::string, std::string> d = {
        {"maxParticles", "10"},    {"duration", "-1"},          {"emitterType", "0"},
        {"particleLifespan", "1"}, {"startParticleSize", "20"}, {"finishParticleSize", "4"},
        {"startColorRed", "1"},    {"startColorGreen", "0.5"},  {"startColorBlue", "0"},
        {"startColorAlpha", "1"},  {"finishColorRed", "1"},     {"finishColorGreen", "0"},
        {"finishColorBlue", "0"},  {"finishColorAlpha", "0"},   {"angle", "90"}};
    // A key already in the defaults is replaced, a new one such as "speed" is added.
    for (auto& [k, v] : values) d[k] = v;
    std::string doc = "<plist version=\"1.0\"><dict>";
    // Numbers are written as strings too, so the emitter has to convert the text itself. Nothing
    // is escaped: a value must not contain "<" or "&".
    for (auto& [k, v] : d) doc += "<key>" + k + "</key><string>" + v + "</string>";
    doc += "</dict></plist>";
    std::string error;
    const engine::PlistValue dict = engine::PlistReader::parse(doc, &error);
    // ASSERT_TRUE cannot be used here, since it returns without a value and this function returns
    // one.
    EXPECT_TRUE(error.empty()) << error;
    return engine::RefPtr<ParticleSystem>(ParticleSystem::createWithDictionary(dict, ""));
}

class ParticleSystemTest : public EngineTest {};

TEST_F(ParticleSystemTest, GravityModeMovesBySpeedAndGravityAndFadesToTheFinishColour) {
    auto fire = emitter({{"speed", "100"}, {"gravityx", "0"}, {"gravityy", "-100"}});
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->getEmitterMode(), ParticleSystem::Mode::Gravity);
    EXPECT_FLOAT_EQ(fire->getEmissionRate(), 10);  // ten particles living one second each
    fire->update(0.15f);                           // one particle is born (one every 0.1 s) and lives 0.15 s
    ASSERT_EQ(fire->getParticleCount(), 1u);
    const ParticleSystem::Particle& p = fire->particles()[0];
    // Straight up at 100, slowed by gravity: the speed is 85 after 0.15 s, the step covers 12.75.
    EXPECT_NEAR(p.pos.x, 0, 1e-3);
    // The speed changes before the position does: 85 * 0.15 = 12.75, where moving first would give
    // 100 * 0.15 = 15.
    EXPECT_NEAR(p.pos.y, 12.75f, 1e-3);
    EXPECT_NEAR(p.dir.y, 85, 1e-3);
    // Size and colour run in a straight line over the one second life: the size is 17.6 here and
    // green 0.425.
    EXPECT_NEAR(p.size, 20 - 16 * 0.15f, 1e-3);
    EXPECT_NEAR(p.a, 0.85f, 1e-3);
    EXPECT_NEAR(p.g, 0.5f - 0.5f * 0.15f, 1e-3);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesTheSourceWhileTheRadiusShrinks) {
    auto ring = emitter({{"emitterType", "1"},
                         {"maxRadius", "100"},
                         {"minRadius", "50"},
                         {"rotatePerSecond", "90"},
                         {"angle", "0"}});
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getEmitterMode(), ParticleSystem::Mode::Radius);
    ring->update(0.15f);
    ASSERT_EQ(ring->getParticleCount(), 1u);
    const ParticleSystem::Particle& p = ring->particles()[0];
    // The radius goes from 100 to 50 in one second, so it is 92.5 after 0.15 s.
    const float radius = 100 - 50 * 0.15f;
    EXPECT_NEAR(std::hypot(p.pos.x, p.pos.y), radius, 1e-3);
    const float angle = 90 * 0.15f * 3.14159265f / 180;
    // Angle 0 lies to the left of the source, hence the minus signs: after 13.5 degrees the
    // particle is near (-89.9, -21.6).
    EXPECT_NEAR(p.pos.x, -std::cos(angle) * radius, 1e-3);
    EXPECT_NEAR(p.pos.y, -std::sin(angle) * radius, 1e-3);
}

TEST_F(ParticleSystemTest, TheCountStaysWithinTheMaximumAndStoppedEmittersEmpty) {
    auto fire = emitter({{"speed", "10"}});
    scene->addChild(fire.get());
    std::size_t most = 0;
    for (int i = 0; i < 180; ++i) {  // three seconds of frames: lives end as new ones are born
        step(1);
        most = std::max(most, fire->getParticleCount());
    }
    // Equality also shows that the limit is reached, not just kept.
    EXPECT_EQ(most, 10u);
    fire->stopSystem();
    // One frame more than the one second life, so that even a particle born just before the stop
    // is gone.
    step(61);
    EXPECT_EQ(fire->getParticleCount(), 0u);

    // A list that ends after half a second stops on its own.
    auto brief = emitter({{"duration", "0.5"}});
    brief->update(0.6f);
    EXPECT_FALSE(brief->isActive());
}

TEST_F(ParticleSystemTest, MalformedListsGiveAQuietEmitterOrNone) {
    struct Case {
        std::map<std::string, std::string> values;
        int totalParticles;
        float emissionRate;
    };
    // Text that is no number counts as 0, a huge maximum is cut to 5000, and a negative or NaN
    // lifespan keeps the total but gives a rate of 0.
    const Case cases[] = {
        {{{"maxParticles", "banana"}}, 0, 0},   {{{"maxParticles", "1e12"}}, 5000, 5000},
        {{{"maxParticles", "-4"}}, 0, 0},       {{{"particleLifespan", "-1"}}, 10, 0},
        {{{"particleLifespan", "nan"}}, 10, 0},
    };
    for (const Case& c : cases) {
        auto e = emitter(c.values);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->getTotalParticles(), c.totalParticles);
        EXPECT_FLOAT_EQ(e->getEmissionRate(), c.emissionRate);
        for (int i = 0; i < 10; ++i) e->update(1.0f / 60);
        // Where the total is 0, this demands that no particle is born at all.
        EXPECT_LE(static_cast<int>(e->getParticleCount()), c.totalParticles);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystem::create("misc/no_such_particles.plist"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no_such_particles"), std::string::npos);
}

TEST_F(ParticleSystemTest, TheShippedFireIsARingWithItsPicture) {
    const std::string root = engine::FileUtils::instance().getDataRoot();
    engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    engine::RefPtr<ParticleSystem> fire(ParticleSystem::create("misc/particle_rotationFire.plist"));
    // The root is put back before the first assertion that can leave the test, so later tests find
    // the old one.
    engine::FileUtils::instance().setDataRoot(root);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->getEmitterMode(), ParticleSystem::Mode::Radius);
    EXPECT_EQ(fire->getTextureFile(), "misc/particle_fire.png");
    EXPECT_GT(fire->getTotalParticles(), 0);
    for (int i = 0; i < 120; ++i) fire->update(1.0f / 60);
    EXPECT_GT(fire->getParticleCount(), 0u);
    for (const auto& p : fire->particles()) EXPECT_LE(std::hypot(p.pos.x, p.pos.y), 150.0f);
}

}  // namespace
