#pragma once
// Drawing tests read the small pictures and sheets of tests/fixtures/drawing and start from empty
// picture, frame and animation caches.
#include <string>

#include "EngineFixture.h"
#include "engine/AnimationCache.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

class DrawingTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedRoot_ = engine::FileUtils::instance().getDataRoot();
        engine::FileUtils::instance().setDataRoot(KV_TEST_FIXTURES);
        emptyCaches();
    }
    void TearDown() override {
        emptyCaches();
        engine::FileUtils::instance().setDataRoot(savedRoot_);
        EngineTest::TearDown();
    }
    static void emptyCaches() {
        engine::AnimationCache::instance().removeAllAnimations();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
    }

  private:
    std::string savedRoot_;
};
