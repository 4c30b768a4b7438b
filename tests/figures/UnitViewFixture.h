/*
 * Sets up the world the unit-view tests run in and gives them the steps they share. SetUp installs
 * the definitions, builds the registries, starts a scene and then registers the skeletons, all
 * before a test makes its first view. A test then builds a unit with unitOf, shows it with viewOf,
 * moves time with step and reads a bone's picture with display. Definitions, skeletons, director
 * and speed source are global, so TearDown undoes them for the next test.
 */
#pragma once
// Unit-view tests: the player-model fixture's equipment with picture numbers of its own, animation
// sets whose every name tells its set and role ("S26_IDLE"), a small humanoid skeleton that lacks a
// few bones, the artillery skeletons, and a fresh director with one running scene.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../model/ModelFixture.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "model/KV_MetaUnit.h"
#include "figures/KVUtilsArmature.h"
#include "figures/UnitView.h"

namespace viewfixture {

// Picture numbers by equipment position; every other piece shows its position.
inline const std::map<int, int> kPictures = {
    {1, 101},    // human
    {10, 1008},  // larva
    {41, 41},    // sword
    {48, 12},    // bow
    {112, 112},  // shield
    {151, 151},  // armour
    {221, 221},  // horse
    {223, 223},  // boar
};

// Writes the definitions as plist text: stats, then the animation sets, then the equipment
// records.
inline std::string definitions() {
    using records::text;
    auto pieces = fixture::equipment();
    // Each piece first shows its own position, and the table then overrides some. Position 41
    // keeps 41, while 48 becomes 12, so a test can tell a picture number from a position.
    for (auto& [pos, p] : pieces) p.picture = pos;
    for (const auto& [pos, picture] : kPictures) pieces[pos].picture = picture;
    records::Piece larva =
        fixture::piece(1010, ModelEquipement::TYPE_CREATURE, ModelEquipement::GENRE_CREATURE_HUMAN);
    larva.picture = 1008;
    // Replaces the whole piece at position 10, along with the picture the loop above gave it,
    // which is why the larva's picture is set again on the new piece.
    pieces[10] = larva;

    std::string anims;
    // Pairs of the key in the definitions and the ending of the name: set 26 with animRunIdle
    // gives "S26_RUN".
    const char* roles[][2] = {{"animIdle", "IDLE"},
                              {"animWalkIdle", "WALK"},
                              {"animRunIdle", "RUN"},
                              {"animDie", "DIE"},
                              {"animChargeUpIdle", "CHARGE"},
                              {"animChargeUpWalk", "CHARGE_WALK"},
                              {"animReloadIdle", "RELOAD"},
                              {"animReloadWalk", "RELOAD_WALK"},
                              {"animAttackWalk", "ATTACK_WALK"},
                              {"animAttackDash", "ATTACK_DASH"}};
    // Starts at 1, so set 0 gets no names from here. The tests use that set as the one that cannot
    // play.
    for (int id = 1; id <= 31; ++id) {
        const std::string set = "S" + std::to_string(id) + "_";
        anims += "<dict>" + text("id", std::to_string(id));
        for (const auto& [key, role] : roles) anims += text(key, set + role);
        // The attack has a list where the other roles have a single name, as the view draws one of
        // its names for each attack.
        anims += "<key>arrAniAtk</key><array><string>" + set + "ATTACK1</string><string>" + set +
                 "ATTACK2</string></array></dict>";
    }
    std::string equipment;
    for (const auto& [pos, p] : pieces) equipment += p.record();
    return records::stats() + "<key>ModelAnimEnum</key><dict><key>ModelAnim</key><array>" + anims +
           "</array></dict>" + records::equipment(equipment);
}

// Every bone the dressing names except hand_outside2 and thigh_inside (optional) and wing (a bone
// the rules expect, which a skeleton may still lack). Each starts with the display "rest.png".
inline std::string heroSkeleton() {
    const char* bones[] = {"shadow",
                           "head",
                           "body",
                           "shoulder_outside",
                           "shoulder_inside",
                           "arm_outside",
                           "arm_inside",
                           "hand_outside",
                           "hand_inside",
                           "thigh_outside",
                           "shank_outside",
                           "shank_inside",
                           "foot_outside",
                           "foot_inside",
                           "head_armor",
                           "body_armor",
                           "shoulder_outside_armor",
                           "shoulder_inside_armor",
                           "arm_outside_armor",
                           "arm_inside_armor",
                           "shank_outside_armor",
                           "shank_inside_armor",
                           "weapon",
                           "weapon2",
                           "shield",
                           "horse_body",
                           "horse_neck",
                           "horse_head",
                           "horse_tail",
                           "horse_thigh1",
                           "horse_thigh2",
                           "horse_thigh3",
                           "horse_thigh4",
                           "horse_shank1",
                           "horse_shank2",
                           "horse_shank3",
                           "horse_shank4",
                           "horse_hand1",
                           "horse_hand2",
                           "horse_hand3",
                           "horse_hand4",
                           "boar_body",
                           "boar_head",
                           "boar_tail",
                           "boar_thigh1",
                           "boar_thigh2",
                           "boar_thigh3",
                           "boar_thigh4",
                           "boar_shank1",
                           "boar_shank2",
                           "boar_shank3",
                           "boar_shank4",
                           "boar_hand1",
                           "boar_hand2",
                           "boar_hand3",
                           "boar_hand4"};
    std::string xml = "<skeleton>";
    // The shared "rest.png" marks a bone that no dressing has touched; the tests rely on no piece
    // using that name.
    for (const char* b : bones) xml += std::string("<bone name=\"") + b + "\" display=\"rest.png\"/>";
    // An idle that loops by its data and a raise that does not; the set names are silent runs.
    xml += "<animation name=\"S26_IDLE\" frames=\"10\" loop=\"1\"/>";
    // The 10 frames are the data's own length and not the length of a run: the tests expect 60
    // frames from the idle and the raise, and from an attack as many as the caller asked for.
    xml += "<animation name=\"S26_ATTACK1\" frames=\"10\"/>";
    xml += "<animation name=\"ANIM_1HAND_SINGLE_MAN_RAISE\" frames=\"10\"/></skeleton>";
    return xml;
}

// The names must match those the view looks up for its animation sets. One without a skeleton here
// would leave its artillery without a figure.
inline const std::vector<std::string> kArtillerySkeletons = {
    "CATAPULT",     "UNDEADCATAPULT", "GIANTFLAMER", "STEAMBEHEMOTH",
    "STEAMCHARIOT", "PLAGUECANNON",   "BALISTA",     "CANNON"};

}  // namespace viewfixture

class UnitViewTest : public ModelTest {
protected:
    void SetUp() override {
        KV_TextFactory::LANGUAGE = engine::PlistValue::dict();
        useDefinitions(viewfixture::definitions());
        support::buildGameRegistries();
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        // The director has to run the scene, since step moves only what the director runs.
        engine::Director::instance().runWithScene(scene);
        auto& skeletons = engine::ArmatureDataManager::instance();
        skeletons.clear();
        ASSERT_TRUE(skeletons.addSkeleton("HERO", viewfixture::heroSkeleton()));
        // A single bone is enough, because the artillery tests look at the skeleton's name and the
        // figure's scale and not at its pictures.
        for (const std::string& s : viewfixture::kArtillerySkeletons)
            ASSERT_TRUE(skeletons.addSkeleton(s, "<skeleton><bone name=\"barrel\"/></skeleton>"));
        // Asked through a function, so a test can change fastSpeed between two plays and the view
        // sees the new value. The lambda captures nothing, which works because fastSpeed is
        // static.
        UnitView::fastSpeedSource = [] { return fastSpeed; };
        // Being static, it outlives a test, so a value left at true would halve the runs of the
        // next one.
        fastSpeed = false;
    }
    void TearDown() override {
        KVUtils::Armature_Uninstall();
        UnitView::fastSpeedSource = nullptr;
        engine::Director::instance().reset();
        engine::ArmatureDataManager::instance().clear();
        ModelTest::TearDown();
    }
    // One frame is the unit in which the tests count run lengths, so step(10) ends a run of 10
    // exactly.
    void step(int frames = 1) { engine::Director::instance().stepFrames(frames); }

    // A unit type (id 7) built from the pieces at these equipment positions (0: the empty item).
    engine::RefPtr<KV_MetaUnit> unitOf(int creature, int weapon, int shield, int armour, int special) {
        auto unit = engine::adopt(new KV_MetaUnit(7));
        // Fills the five slots one by one. An empty slot still gets an item, the one for position
        // 0, so the dressing meets an empty item and not a null.
        unit->loadout->set_creatureEquip(item(1, creature).get());
        unit->loadout->set_weaponEquip(item(1, weapon).get());
        unit->loadout->set_shieldEquip(item(1, shield).get());
        unit->loadout->set_armorEquip(item(1, armour).get());
        unit->loadout->set_specialEquip(item(1, special).get());
        return unit;
    }
    // A view in the scene; with a batch node, the battle's way (pool and batch node).
    UnitView* viewOf(KV_MetaUnit* unit, engine::BatchNode* batch = nullptr) {
        UnitView* view = UnitView::create("", batch, UnitView::NO_Z_ORDER);
        EXPECT_TRUE(view);
        // The scene holds the view from here on, and the caller gets a plain pointer that is good
        // until the view leaves the scene. The unit comes last, so the view is already in the
        // scene when it is dressed.
        scene->addChild(view);
        view->SetMetaUnit(unit);
        return view;
    }
    static std::string display(const UnitView* view, const std::string& bone) {
        engine::Armature* a = view->GetValidArm();
        // Answers with a text where there is nothing to read, so a failed comparison says whether
        // the figure or the bone was missing.
        if (!a) return "(no armature)";
        engine::Bone* b = a->getBone(bone);
        return b ? b->getDisplayName() : "(no bone)";
    }

    static inline bool fastSpeed = false;
    engine::Scene* scene = nullptr;
};
