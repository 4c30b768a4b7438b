/*
 * Checks what a unit's view shows: which picture hangs on which bone, which skeleton stands for
 * which unit, and how scale, opacity, position and visibility pass from the view to its figure.
 * Most tests build a unit from equipment positions with unitOf, dress a view with viewOf and read
 * single bones back with display. An ordinary unit gets the humanoid in normalArmature, artillery
 * gets its own skeleton in specialArmature, and GetValidArm gives the one in use or null. Dressing
 * again may replace the figure, so it is asked for anew after a change.
 */
#include <string>
#include <utility>
#include <vector>

#include "UnitViewFixture.h"
#include "definitions/ModelEquipement.h"

using Dressing = UnitViewTest;

// The expected names join a piece's picture number and a part name. Creature position 1 has
// picture 101 in the fixture, so "head" shows "101head.png"; the bow at position 48 has picture
// 12, so it shows as "12s".
TEST_F(Dressing, EachPieceHangsItsPicturesOnItsBones) {
    using Bones = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* what;
        // Equipment positions as unitOf takes them; 0 is the empty item.
        int creature, weapon, shield, armour, special;
        // Two kinds of empty are told apart here: "rest.png" is the skeleton's own display, so the
        // dressing left the bone alone, while "0000.png" is the empty picture that the dressing
        // hung there.
        Bones bones;
    };
    const Case cases[] = {
        {"soldier on foot",
         1,
         41,
         112,
         151,
         0,
         {{"head", "101head.png"},
          {"body", "101body.png"},
          {"shoulder_inside", "101shoulder.png"},
          {"arm_outside", "101arm.png"},
          {"hand_outside", "101hand.png"},
          {"hand_inside", "101hand.png"},
          {"thigh_outside", "101thigh.png"},
          {"shank_inside", "101shank.png"},
          {"foot_inside", "101foot.png"},
          {"shadow", "rest.png"},
          {"weapon", "41w"},
          {"weapon2", "41w"},
          {"shield", "112s"},
          {"head_armor", "151head.png"},
          {"body_armor", "151body.png"},
          {"shoulder_outside_armor", "151shoulder.png"},
          {"arm_inside_armor", "151arm.png"},
          {"shank_outside_armor", "151shank.png"},
          {"horse_body", "rest.png"},
          {"boar_body", "rest.png"}}},
        {"empty slots show the empty picture, the creature's shadow too",
         0,
         0,
         0,
         0,
         0,
         {{"head", "0000.png"},
          {"foot_outside", "0000.png"},
          {"shadow", "0000.png"},
          {"weapon", "0000.png"},
          {"weapon2", "0000.png"},
          {"shield", "0000.png"},
          {"head_armor", "0000.png"},
          {"shank_inside_armor", "0000.png"},
          {"horse_body", "rest.png"}}},
        {"horse",
         1,
         41,
         0,
         0,
         221,
         {{"horse_hand1", "221sabot.png"},
          {"horse_hand2", "221sabot.png"},
          {"horse_hand3", "221sabot01.png"},
          {"horse_hand4", "221sabot01.png"},
          {"horse_shank2", "221leg.png"},
          {"horse_shank3", "221leg01.png"},
          {"horse_thigh1", "221leg04.png"},
          {"horse_thigh2", "221leg02.png"},
          {"horse_thigh3", "221leg03.png"},
          {"horse_thigh4", "221leg05.png"},
          {"horse_tail", "221tail.png"},
          {"horse_body", "221body.png"},
          {"horse_head", "221head.png"},
          {"horse_neck", "221neck.png"},
          {"boar_body", "rest.png"},
          {"head", "101head.png"}}},
        {"boar",
         1,
         41,
         0,
         0,
         223,
         {{"boar_head", "223head.png"},
          {"boar_tail", "223tail.png"},
          {"boar_hand2", "223sabot.png"},
          {"boar_hand3", "223sabot01.png"},
          {"boar_shank1", "223leg.png"},
          {"boar_shank4", "223leg01.png"},
          {"boar_thigh1", "223leg04.png"},
          {"boar_thigh2", "223leg02.png"},
          {"boar_thigh3", "223leg03.png"},
          {"boar_thigh4", "223leg05.png"},
          {"boar_body", "223body.png"},
          {"horse_body", "rest.png"}}},
        {"a bow hangs on the shield bone, the weapon bones show picture 9999",
         1,
         48,
         112,
         0,
         0,
         {{"weapon", "9999w"}, {"weapon2", "9999w"}, {"shield", "12s"}}},
    };
    for (const Case& c : cases) {
        // Each case gets a unit and a view of its own, so a "rest.png" cannot be spoiled by what
        // an earlier case hung on the bone.
        auto unit = unitOf(c.creature, c.weapon, c.shield, c.armour, c.special);
        UnitView* view = viewOf(unit.get());
        // Mounted or not, a unit of this table is a humanoid: horse and boar are further bones of
        // the HERO skeleton, not a figure of their own.
        ASSERT_TRUE(view->normalArmature) << c.what;
        EXPECT_FALSE(view->specialArmature) << c.what;
        EXPECT_EQ(view->GetValidArm(), view->normalArmature.get()) << c.what;
        EXPECT_EQ(view->normalArmature->getSkeletonName(), "HERO");
        for (const auto& [bone, picture] : c.bones)
            EXPECT_EQ(display(view, bone), picture) << c.what << ": " << bone;
    }
}

TEST_F(Dressing, BonesTheSkeletonLacksAreSkipped) {
    auto unit = unitOf(1, 41, 112, 151, 0);
    UnitView* view = viewOf(unit.get());
    ASSERT_TRUE(view->normalArmature);
    // The dressing knows these names but the fixture's skeleton leaves them out. They must give
    // null without stopping the dressing, so two bones that do exist are checked after them.
    for (const char* missing : {"hand_outside2", "thigh_inside", "wing"})
        EXPECT_EQ(view->normalArmature->getBone(missing), nullptr) << missing;
    EXPECT_EQ(display(view, "hand_outside"), "101hand.png");
    EXPECT_EQ(display(view, "foot_outside"), "101foot.png");
}

TEST_F(Dressing, ASkeletonReadAgainIsDressedByItsOwnBoneNames) {
    auto unit = unitOf(1, 41, 112, 151, 0);
    UnitView* before = viewOf(unit.get());
    // The humanoid read again with its bones in another order and a wing, while the first figure
    // still shows the old one.
    std::string reordered = "<skeleton><bone name=\"wing\"/><bone name=\"weapon\"/>";
    // Five bones in a new order. A dressing that kept the bone places of the first skeleton would
    // hang the pictures on the wrong bones here.
    reordered += "<bone name=\"body\"/><bone name=\"head\"/><bone name=\"shield\"/></skeleton>";
    auto& skeletons = engine::ArmatureDataManager::instance();
    // Removed first, while the earlier view still shows a figure made from it; that figure has to
    // keep its bones and pictures.
    skeletons.removeSkeleton("HERO");
    ASSERT_TRUE(skeletons.addSkeleton("HERO", reordered));
    UnitView* after = viewOf(unit.get());
    ASSERT_EQ(after->normalArmature->getBones().size(), 5u);
    const std::pair<const char*, const char*> shown[] = {
        {"head", "101head.png"}, {"body", "101body.png"}, {"weapon", "41w"}, {"shield", "112s"}};
    for (const auto& [bone, picture] : shown) {
        EXPECT_EQ(display(after, bone), picture) << bone;
        EXPECT_EQ(display(before, bone), picture) << bone;
    }
    // The new skeleton brings a wing, which takes the creature's back picture. The old figure
    // still has an armour bone that the new skeleton lacks.
    EXPECT_EQ(display(after, "wing"), "101back.png");
    EXPECT_EQ(display(before, "shank_inside_armor"), "151shank.png");
}

TEST_F(Dressing, ABowWithoutDefinitionIdShowsTheEmptyPictureOnAllThreeBones) {
    auto unit = unitOf(1, 48, 112, 0, 0);
    // The same bow under the id 0: its picture number no longer counts.
    auto bow = engine::adopt(new ModelEquipement(0, 1, ModelEquipement::TYPE_WEAPON,
                                                 ModelEquipement::GENRE_BOW, 0, 0, "", "", nullptr, nullptr,
                                                 nullptr, nullptr, 0, 0, false, 0, 0, 0, 0, 12, 0, nullptr));
    // Put straight into the loadout's weapon item, so that the unit still carries a bow by genre
    // but one with the definition id 0. The shield in position 112 must not show through on the
    // shield bone either.
    unit->loadout->get_weaponEquip()->definition = bow;
    UnitView* view = UnitView::create("", nullptr, UnitView::NO_Z_ORDER);
    // The unit is set by hand and dressed with UpdateAsset, so this checks the dressing without
    // the rest of SetMetaUnit.
    view->unit = unit;
    view->UpdateAsset();
    for (const char* bone : {"weapon", "weapon2", "shield"})
        EXPECT_EQ(display(view, bone), "0000.png") << bone;
}

TEST_F(Dressing, ALarvaInBattleShowsTheLarvaHeadUntilItGrowsUp) {
    auto unit = unitOf(10, 41, 0, 0, 0);
    UnitView* outside = viewOf(unit.get());
    EXPECT_EQ(display(outside, "head"), "1008head.png");

    UnitView* fighter = UnitView::create("", nullptr, UnitView::NO_Z_ORDER);
    scene->addChild(fighter);
    // Set before the unit is given, because the dressing chooses the head at that moment. Views
    // start with grownFace true, which is why the view outside battle shows the grown head.
    fighter->grownFace = false;
    fighter->SetMetaUnit(unit.get());
    EXPECT_EQ(display(fighter, "head"), "9999head.png");
    EXPECT_EQ(display(fighter, "body"), "1008body.png");
    // Leaves the view busy with a run of 20 frames. Growing up must free it at once, without
    // waiting for the run to end.
    fighter->SetAnim("S26_ATTACK1", 20, true);
    EXPECT_EQ(fighter->animBusy, 1u);
    fighter->SetLarvaHumanFace();
    EXPECT_TRUE(fighter->grownFace);
    EXPECT_EQ(fighter->animBusy, 0u);
    EXPECT_EQ(display(fighter, "head"), "1008head.png");

    // Only the larva's own picture has the larva head.
    auto soldier = unitOf(1, 41, 0, 0, 0);
    UnitView* other = UnitView::create("", nullptr, UnitView::NO_Z_ORDER);
    // The same setting on an ordinary soldier must change nothing: picture 101 keeps its own head.
    other->grownFace = false;
    other->SetMetaUnit(soldier.get());
    EXPECT_EQ(display(other, "head"), "101head.png");
}

// Each row follows one path: the creature gives the animation set, and the set gives the skeleton.
// Creature position 5, for example, leads to set 1 and so to CATAPULT.
TEST_F(Dressing, ArtilleryShowsTheSkeletonOfItsAnimationSet) {
    struct Case {
        int creature;
        int animSet;
        const char* skeleton;
    };
    const Case cases[] = {{5, 1, "CATAPULT"},       {14, 3, "UNDEADCATAPULT"}, {17, 5, "GIANTFLAMER"},
                          {25, 8, "STEAMBEHEMOTH"}, {15, 12, "STEAMCHARIOT"},  {16, 16, "PLAGUECANNON"},
                          {4, 21, "BALISTA"},       {6, 30, "CANNON"}};
    for (const Case& c : cases) {
        // The other slots stay empty, so the creature alone has to decide that the unit is
        // artillery.
        auto unit = unitOf(c.creature, 0, 0, 0, 0);
        UnitView* view = viewOf(unit.get());
        EXPECT_EQ(unit->animSet->id, c.animSet);
        ASSERT_TRUE(view->specialArmature) << c.skeleton;
        EXPECT_FALSE(view->normalArmature);
        EXPECT_EQ(view->GetValidArm(), view->specialArmature.get());
        EXPECT_EQ(view->specialArmature->getSkeletonName(), c.skeleton);
        EXPECT_FLOAT_EQ(view->specialArmature->getScaleX(), 0.5926f);
        EXPECT_FLOAT_EQ(view->specialArmature->getScaleY(), 0.5926f);
    }
}

TEST_F(Dressing, ArtilleryWithoutASkeletonOfItsOwnAndEmptyCellsShowNothing) {
    // Position 27 is artillery the animation table does not list: it keeps the default set.
    auto orphan = unitOf(27, 0, 0, 0, 0);
    UnitView* view = viewOf(orphan.get());
    EXPECT_EQ(view->GetValidArm(), nullptr);
    // A pooled view the same: the pool never hands out a figure that cannot be made.
    KVUtils::Armature_InstallCache();
    UnitView* pooled = viewOf(orphan.get(), KVUtils::batchNode);
    EXPECT_EQ(pooled->GetValidArm(), nullptr);
    // The failed request must not leave a template behind in the pool's count.
    EXPECT_EQ(KVUtils::armatureSpecialTemplateCount, 0);

    auto soldier = unitOf(1, 41, 0, 0, 0);
    for (int id : {KV_MetaUnit::ID_EMPTY, KV_MetaUnit::ID_COVERED}) {
        UnitView* cell = viewOf(soldier.get());
        ASSERT_TRUE(cell->normalArmature);
        // The view is dressed first and the id changed afterwards, so giving it the same unit
        // again has to take an existing figure away.
        soldier->id = id;
        cell->SetMetaUnit(soldier.get());
        EXPECT_EQ(cell->GetValidArm(), nullptr) << id;
        // These are the dispo, error, inventory and debug squares, which belong to the view and
        // not to the figure.
        EXPECT_EQ(cell->getChildrenCount(), 4u) << "only the markers stay";
        // Back to the id unitOf gave, so that the next round, and the view made after the loop,
        // start from a unit that gets a figure.
        soldier->id = 7;
    }
    UnitView* none = viewOf(soldier.get());
    none->SetMetaUnit(nullptr);
    EXPECT_EQ(none->GetValidArm(), nullptr);
    // Operations on a view without figure act on the view alone.
    none->SetArmScale(2);
    none->SetOpacity(10);
    none->SetPosition({3, 4});
    none->SetVisible(false);
    // The scale is kept in the view itself and is there without a figure. The opacity is not: it
    // reads 0 although 10 was set.
    EXPECT_EQ(none->GetArmScaleY(), 2);
    EXPECT_EQ(none->GetOpacity(), 0);
    EXPECT_EQ(none->getPosition(), engine::Vec2(3, 4));
    EXPECT_FALSE(none->isVisible());
}

TEST_F(Dressing, ChangingTheUnitSwapsTheKindOfArmature) {
    auto soldier = unitOf(1, 41, 0, 0, 0);
    auto catapult = unitOf(5, 0, 0, 0, 0);
    UnitView* view = viewOf(soldier.get());
    // Keeps the humanoid alive after the view drops it, so that its parent can still be asked for.
    engine::RefPtr<engine::Armature> first = view->normalArmature;
    view->SetMetaUnit(catapult.get());
    EXPECT_FALSE(view->normalArmature);
    ASSERT_TRUE(view->specialArmature);
    EXPECT_EQ(first->getParent(), nullptr) << "the humanoid left the view";
    view->SetMetaUnit(soldier.get());
    EXPECT_FALSE(view->specialArmature);
    ASSERT_TRUE(view->normalArmature);
    // A way back must work as well: the view holds one kind at a time, and the new humanoid is its
    // child again.
    EXPECT_EQ(view->normalArmature->getParent(), view);
}

TEST_F(Dressing, ANewViewStartsWithHiddenMarkersAndTheFigureScale) {
    UnitView* view = UnitView::create("cell", nullptr, UnitView::NO_Z_ORDER);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name, "cell");
    EXPECT_EQ(view->animBusy, 0u);
    EXPECT_TRUE(view->grownFace);
    EXPECT_FALSE(view->unit);
    EXPECT_EQ(view->GetValidArm(), nullptr);
    EXPECT_FLOAT_EQ(view->GetArmScaleX(), 0.5926f);
    EXPECT_FLOAT_EQ(view->GetArmScaleY(), 0.5926f);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_EQ(view->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(view->debugSquare->getTextureFile(), "debugChunck.png");
    // Pointers to the show and hide methods let one loop put each coloured square through the same
    // steps: hidden at first, shown, hidden again.
    struct Marker {
        engine::LayerColor* square;
        engine::Color4B colour;
        void (UnitView::*show)();
        void (UnitView::*hide)();
    };
    const Marker markers[] = {
        {view->dispoSquare, {0, 0, 255, 128}, &UnitView::ShowDispoSquare, &UnitView::HideDispoSquare},
        {view->errorSquare, {255, 0, 0, 128}, &UnitView::ShowErrorSquare, &UnitView::HideErrorSquare},
        {view->inventoryHighLight,
         {255, 198, 0, 128},
         &UnitView::ShowInventoryHighLight,
         &UnitView::HideInventoryHighLight},
    };
    for (const Marker& m : markers) {
        const engine::Color4B c = m.square->getColor4B();
        // Compared as lists of int, so that a failure prints all four channels at once.
        EXPECT_EQ(std::vector<int>({c.r, c.g, c.b, c.a}),
                  std::vector<int>({m.colour.r, m.colour.g, m.colour.b, m.colour.a}));
        EXPECT_FLOAT_EQ(m.square->getContentSize().width, 59.26f);
        EXPECT_FLOAT_EQ(m.square->getContentSize().height, 59.26f);
        EXPECT_FALSE(m.square->isVisible());
        (view->*m.show)();
        EXPECT_TRUE(m.square->isVisible());
        (view->*m.hide)();
        EXPECT_FALSE(m.square->isVisible());
    }
    EXPECT_FALSE(view->debugSquare->isVisible());
    // Checked apart from the table because it shows a picture file and has no colour to compare.
    view->ShowDebugSquare();
    EXPECT_TRUE(view->debugSquare->isVisible());
}

TEST_F(Dressing, ScaleOpacityPositionAndVisibilityReachTheFigure) {
    auto soldier = unitOf(1, 41, 0, 0, 0);
    UnitView* view = viewOf(soldier.get());
    engine::Armature* a = view->GetValidArm();
    ASSERT_TRUE(a);
    // A view's own figure stands offset from the view until it is placed.
    EXPECT_FLOAT_EQ(a->getPositionX(), 29.63f);
    EXPECT_FLOAT_EQ(a->getPositionY(), 11.852f);
    view->SetArmScale(0.8f);
    EXPECT_FLOAT_EQ(a->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(a->getScaleY(), 0.8f);
    // Changes the horizontal scale alone. GetArmScale answers with that value, so it gives -0.8
    // while the vertical scale stays at 0.8.
    view->SetArmScaleX(-0.8f);  // facing the other way
    EXPECT_FLOAT_EQ(a->getScaleX(), -0.8f);
    EXPECT_FLOAT_EQ(view->GetArmScale(), -0.8f);
    EXPECT_FLOAT_EQ(view->GetArmScaleY(), 0.8f);
    view->SetOpacity(40);
    EXPECT_EQ(view->GetOpacity(), 40);
    view->SetPosition({100, 50});
    view->SetPositionX(120);
    view->SetPositionY(60);
    // Placing replaces the starting offset: view and figure both carry the given numbers, and the
    // figure does not keep its 29.63 on top of them.
    EXPECT_EQ(view->armPosition, engine::Vec2(120, 60));
    EXPECT_EQ(view->getPosition(), engine::Vec2(120, 60));
    EXPECT_EQ(a->getPosition(), engine::Vec2(120, 60));
    view->SetVisible(false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(view->isVisible());

    // A new dressing keeps the view's scale.
    view->UpdateAsset();
    // The figure is fetched again and not read through the earlier pointer, since a new dressing
    // may have replaced it. The sign must survive too, or the unit would turn round.
    EXPECT_FLOAT_EQ(view->GetValidArm()->getScaleX(), -0.8f);
    EXPECT_FLOAT_EQ(view->GetValidArm()->getScaleY(), 0.8f);
}
