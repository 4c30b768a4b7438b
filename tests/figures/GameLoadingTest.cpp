/*
 * Loads the game data through one call and checks what it leaves behind, once from the shipped
 * data folder and once from a temporary folder that holds nothing but a broken skeleton. The
 * results land in process-wide singletons, which the asserts read afterwards, so the fixture
 * empties them before and after a test. It also puts the earlier data root back and prepares the
 * game data again.
 */
#include <gtest/gtest.h>

#include <string>

#include "../app/TempDataRoot.h"
#include "../support/GameRegistries.h"
#include "app/DataPool.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/AnimationCache.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "figures/GameLoading.h"
#include "figures/KVUtilsArmature.h"

namespace {

class GameLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        previous = engine::FileUtils::instance().getDataRoot();
        forget();
        InstallGameRegistries();
    }
    void TearDown() override {
        forget();
        engine::FileUtils::instance().setDataRoot(previous);
        support::prepareGameData();
        engine::Director::instance().reset();
    }
    static void forget() {
        KVUtils::Armature_Uninstall();
        DataPool::instance().releaseGameData();
        engine::ArmatureDataManager::instance().clear();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
    }
    std::string previous;
};

TEST_F(GameLoadingTest, TheCommandsLoadWhatTheLoadingScreenLoads) {
    engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    // Filled beforehand, so that the empty string expected below proves that a successful load
    // clears it.
    std::string error = "untouched";
    ASSERT_TRUE(GameLoading::loadAll(&error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(GameLoading::lastError(), "");
    for (const char* file : GameLoading::SKELETON_FILES) {
        std::string name = file;
        // Turns a path into the skeleton's name: the part after the last slash, less the four
        // characters of the extension, so "misc/bones/HERO.xml" gives "HERO".
        name = name.substr(name.rfind('/') + 1);
        name.resize(name.size() - 4);
        EXPECT_TRUE(engine::ArmatureDataManager::instance().hasSkeleton(name)) << name;
    }
    EXPECT_NE(engine::SpriteFrameCache::instance().spriteFrameByName("NULL.png"), nullptr);
    EXPECT_GT(engine::SpriteFrameCache::instance().spriteFrameCount(), 100u);
    EXPECT_EQ(KVUtils::armatureNormalTemplateCount, KVUtils::ARMATURE_NORMAL_GROWTH);
    EXPECT_FALSE(DataPool::instance().definitions.empty());
    EXPECT_NE(ModelEquipementEnum::GetFromId(1001)->id, -1);
}

TEST_F(GameLoadingTest, ADataFolderWithoutDefinitionsLoadsWhatThereIsAndSaysWhy) {
    TempDataRoot root;
    root.write("misc/bones/HERO.xml", "<skeleton broken");
    testing::internal::CaptureStderr();
    std::string error;
    EXPECT_FALSE(GameLoading::loadAll(&error));
    // The two failures are told in different places: the missing definitions in the error text,
    // the unreadable skeleton on stderr. Neither may hide the other.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("config/PrepareData.plist"), std::string::npos) << error;
    EXPECT_EQ(GameLoading::lastError(), error);
    EXPECT_TRUE(DataPool::instance().definitions.empty());
    EXPECT_NE(said.find("HERO"), std::string::npos) << said;  // the broken skeleton, said once
    EXPECT_FALSE(engine::ArmatureDataManager::instance().hasSkeleton("HERO"));
}

}  // namespace
