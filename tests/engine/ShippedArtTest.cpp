/*
 * Checks that shipped skeletons, sprite sheets and battle backgrounds fit together, reading them
 * from the data directory of the source tree. The fixture redirects the data root and loads two
 * sheets into the shared frame cache, so both tests start with those frames present. One test
 * builds figures and looks up the frame behind each named bone display; the other dresses a
 * figure, draws it off screen and reads pixels back. The caches and the data root are singletons,
 * so teardown must empty and restore them for later tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageStore.h"
#include "engine/sdl/OffscreenView.h"

using namespace engine;

namespace {

class ShippedArtTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The old root is saved before the asserts: a fatal failure in SetUp skips the test body
        // but still runs TearDown, which puts this value back.
        saved_ = FileUtils::instance().getDataRoot();
        FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("misc/bones/ASSET_ALL.plist"));
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("misc/bones/SKETCH_ALL.plist"));
    }
    void TearDown() override {
        ArmatureDataManager::instance().clear();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        ImageStore::instance().clear();
        FileUtils::instance().setDataRoot(saved_);
        EngineTest::TearDown();
    }
    // Turns the lookup's pointer into a bool, so a name without a frame gives false.
    static bool framed(const std::string& name) {
        return SpriteFrameCache::instance().spriteFrameByName(name);
    }

private:
    std::string saved_;
};

}  // namespace

TEST_F(ShippedArtTest, EverySkeletonDisplayAndFixedPictureHasAFrame) {
    for (const char* skeleton :
         {"HERO", "ASSET_ALL", "CATAPULT", "UNDEADCATAPULT", "GIANTFLAMER", "STEAMBEHEMOTH", "STEAMCHARIOT",
          "PLAGUECANNON", "BALISTA", "CANNON", "sketch1", "sketch5"}) {
        ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo(
            "misc/NULL.png", "misc/NULL.plist", std::string("misc/bones/") + skeleton + ".xml"))
            << skeleton;
        Armature* a = Armature::create(skeleton);
        ASSERT_TRUE(a) << skeleton;
        for (const auto& bone : a->getBones()) {
            // A bone with an empty display name shows no picture by itself, so there is no frame
            // to look for.
            if (bone->getDisplayName().empty()) continue;
            EXPECT_TRUE(framed(bone->getDisplayName())) << bone->getDisplayName();
        }
    }
    for (const char* name : {"0000.png", "9999w", "9999head.png", "debugChunck.png"})
        EXPECT_TRUE(framed(name)) << name;
    // A creature, an armour, a sword, a bow on the shield bone, a shield, a horse and a boar.
    for (const char* name : {"1001head.png", "1001back.png", "1008foot.png", "4151shank.png", "2041w",
                             "2048s", "3112s", "5221neck.png", "5221leg05.png", "5223sabot01.png"})
        EXPECT_TRUE(framed(name)) << name;
    EXPECT_FALSE(framed("5223neck.png"));  // boars have no neck
}

TEST_F(ShippedArtTest, ADressedFigureAndTheBackgroundsDraw) {
    ASSERT_TRUE(ArmatureDataManager::instance().addArmatureFileInfo("misc/NULL.png", "misc/NULL.plist",
                                                                    "misc/bones/HERO.xml"));
    Armature* hero = Armature::create("HERO");
    ASSERT_TRUE(hero);
    // Builds the frame names 1001head.png and 1001body.png; without them the pixel checks below
    // would have no skin to find.
    for (const char* bone : {"head", "body"})
        hero->getBone(bone)->changeDisplay(std::string("1001") + bone + ".png");
    hero->setPosition(300, 100);
    scene->addChild(hero);
    for (int n = 1; n <= 6; ++n) {
        Texture2D* bg = TextureCache::instance().addImage("misc/btlbg/b" + std::to_string(n) + ".png");
        ASSERT_TRUE(bg) << n;
        EXPECT_EQ(bg->getContentSize(), Size(1136, 640));
        EXPECT_TRUE(ImageStore::instance().pixelsOf(bg)) << n;
    }
    OffscreenView view;
    view.draw(*scene);
    // The body hangs 44 above the figure's point, the head 22 above that: both show skin.
    EXPECT_NE(view.pixelAt(300, 639 - 144), (Color4B{0, 0, 0, 255}));
    EXPECT_NE(view.pixelAt(300, 639 - 166), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(view.pixelAt(300, 639 - 200), (Color4B{0, 0, 0, 255}));
}
