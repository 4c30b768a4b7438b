#pragma once
// Every engine test starts from a fresh director with one running scene.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::instance().reset(); }
    void step(int frames = 1) { engine::Director::instance().stepFrames(frames); }
    uint64_t frame() const { return engine::Director::instance().getFrameCount(); }

    engine::Scene* scene = nullptr;
};
