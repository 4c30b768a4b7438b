/*
 * Checks shipped skeletons against what the game asks of them: figures load by name, the humanoid
 * has the bones that dressing needs, and the animation names listed in a CSV table exist in the
 * skeleton given on the same row. The fixture points the data root at the source tree and clears
 * the armature manager before and after each test, so no figure registered by another test can
 * stand in for a shipped one. The table is read straight from the source tree and does not go
 * through the data root.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/FileUtils.h"

using namespace engine;

namespace {

// Cuts text at each separator and keeps empty pieces in the middle, so "a,,b" gives three pieces.
// Because getline reports nothing after a final separator, "a,b," gives two pieces, and an empty
// text gives none.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string piece; std::getline(in, piece, sep);) out.push_back(piece);
    return out;
}

class ShippedSkeletonsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previous_ = FileUtils::instance().getDataRoot();
        FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
        // Clearing after the root has changed makes the figures below come from the shipped data.
        ArmatureDataManager::instance().clear();
    }
    void TearDown() override {
        ArmatureDataManager::instance().clear();
        FileUtils::instance().setDataRoot(previous_);
        EngineTest::TearDown();
    }
    std::string previous_;
};

}  // namespace

TEST_F(ShippedSkeletonsTest, EveryFigureTheGameLoadsReadsAndTheHumanoidHasTheBonesItIsDressedOn) {
    const char* names[] = {"sketch1",     "sketch2",      "sketch3",       "sketch4",      "sketch5",
                           "HERO",        "ASSET_ALL",    "BALISTA",       "CANNON",       "CATAPULT",
                           "GIANTFLAMER", "PLAGUECANNON", "STEAMBEHEMOTH", "STEAMCHARIOT", "UNDEADCATAPULT"};
    // Nothing was registered beforehand, so create must find each skeleton from its name alone.
    for (const char* name : names) EXPECT_TRUE(Armature::create(name)) << name;
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(Armature::create("sketch" + std::to_string(n))->getAnimation()->hasMovement("WALK"));

    Armature* hero = Armature::create("HERO");
    // Fatal, because the checks below go through this pointer.
    ASSERT_TRUE(hero);
    // Bones the dressing of a unit must find (those it may skip when absent are not listed).
    const char* required[] = {"head",
                              "body",
                              "shoulder_outside",
                              "shoulder_inside",
                              "arm_outside",
                              "arm_inside",
                              "hand_inside",
                              "thigh_outside",
                              "shank_outside",
                              "foot_outside",
                              "wing",
                              "shadow",
                              "head_armor",
                              "body_armor",
                              "shoulder_outside_armor",
                              "shoulder_inside_armor",
                              "arm_outside_armor",
                              "shank_outside_armor",
                              "horse_hand1",
                              "horse_hand2",
                              "horse_hand3",
                              "horse_hand4",
                              "horse_shank1",
                              "horse_shank2",
                              "horse_shank3",
                              "horse_shank4",
                              "horse_thigh1",
                              "horse_thigh2",
                              "horse_thigh3",
                              "horse_thigh4",
                              "horse_tail",
                              "horse_body",
                              "horse_head",
                              "horse_neck",
                              "boar_head",
                              "boar_tail",
                              "boar_body",
                              "boar_hand1",
                              "boar_hand2",
                              "boar_hand3",
                              "boar_hand4",
                              "boar_shank1",
                              "boar_shank2",
                              "boar_shank3",
                              "boar_shank4",
                              "boar_thigh1",
                              "boar_thigh2",
                              "boar_thigh3",
                              "boar_thigh4"};
    for (const char* bone : required) EXPECT_TRUE(hero->getBone(bone)) << bone;
    // One optional bone is left out on purpose, so that dressing's skip is exercised.
    EXPECT_EQ(hero->getBone("hand_outside2"), nullptr);
    for (const char* name : {"ANIM_1HAND_SINGLE_MAN_RAISE", "ANIM_LARVA"})
        EXPECT_TRUE(hero->getAnimation()->hasMovement(name)) << name;
}

// Column 0 names the set, column 1 its skeleton, columns 2 to 11 hold one animation name each, and
// column 12 holds a list of attacks separated by '|'. The header checks guard this layout, since
// the rows are read by position.
TEST_F(ShippedSkeletonsTest, EveryNameOfEveryAnimationSetIsInItsSkeleton) {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/tools/content/definitions/animsets.csv");
    ASSERT_TRUE(in);
    std::string line;
    std::getline(in, line);
    const std::vector<std::string> header = split(line, ',');
    // Must come before header[1] is read; 13 columns cover the highest index used, 12.
    ASSERT_GE(header.size(), 13u);
    ASSERT_EQ(header[1], "skeleton");
    int sets = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = split(line, ',');
        // Blank lines split to no pieces and are passed over. A row with an empty last field and
        // no comma after it splits to 12 pieces and is passed over too, without being counted in
        // sets.
        if (row.size() < 13) continue;
        const std::string& skeleton = row[1];
        if (skeleton == "RUSTYCANNON" || skeleton == "AUTOCATAPULT") continue;  // empty figures by design
        Armature* a = Armature::create(skeleton);
        ASSERT_TRUE(a) << skeleton;
        ++sets;
        // The end of the range is exclusive, so this copies the ten names at indexes 2 to 11.
        std::vector<std::string> wanted(row.begin() + 2, row.begin() + 12);
        // A field such as "A|B" adds two names, and an empty field adds none.
        for (const std::string& attack : split(row[12], '|')) wanted.push_back(attack);
        for (const std::string& name : wanted) {
            // An empty field or a dash means that the set has no animation for that use.
            if (name.empty() || name == "-") continue;
            EXPECT_TRUE(a->getAnimation()->hasMovement(name)) << "set " << row[0] << ": " << name;
        }
    }
    // Guards against a loop that passes because it checked too little: a table cut short or rows
    // skipped for their length change this count. When rows are added or removed on purpose, this
    // number must follow.
    EXPECT_EQ(sets, 29);
}
