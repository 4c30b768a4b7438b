/*
 * Checks the two global pools that lend armatures to unit views: a normal one for humanoids,
 * growing by six, and a special one for artillery, growing by four. Taking hands out the first
 * free entry of the asked skeleton and marks it in use, or grows the pool when there is none.
 * Giving back finds the entry by its armature, resets and detaches the armature and clears the
 * caller's pointer. The pools keep their armatures alive meanwhile, so tests may go on looking at
 * one through a plain pointer until the uninstall. The tests expect to start with both pools
 * empty.
 */
#include <string>
#include <vector>

#include "UnitViewFixture.h"

using KVUtils::armatureNormalTemplate;
using KVUtils::armatureNormalTemplateCount;
using KVUtils::armatureSpecialTemplate;
using KVUtils::armatureSpecialTemplateCount;

using ArmatureCache = UnitViewTest;

TEST_F(ArmatureCache, InstallingMakesSixFreeHumanoidsAndABatchNode) {
    KVUtils::Armature_InstallCache();
    ASSERT_TRUE(KVUtils::batchNode);
    EXPECT_EQ(armatureNormalTemplateCount, 6);
    ASSERT_EQ(armatureNormalTemplate.size(), 6u);
    for (const ArmatureCacheEntry* e : armatureNormalTemplate) {
        EXPECT_FALSE(e->inUse);
        EXPECT_EQ(e->skeletonName, "HERO");
        ASSERT_TRUE(e->armature);
        EXPECT_EQ(e->armature->getSkeletonName(), "HERO");
    }
    // Installing fills only the humanoid pool; the special one stays empty until the first
    // artillery piece is asked for.
    EXPECT_EQ(armatureSpecialTemplateCount, 0);
    EXPECT_TRUE(armatureSpecialTemplate.empty());
}

TEST_F(ArmatureCache, TheSeventhHumanoidGrowsThePoolBySixAndAFreedOneIsTakenAgain) {
    KVUtils::Armature_InstallCache();
    std::vector<engine::Armature*> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(KVUtils::Armature_GetFromCache("HERO"));
    // Entries are handed out in pool order, and taking one from the installed pool makes it
    // visible and sets its scale.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(taken[i], armatureNormalTemplate[i]->armature.get()) << i;
        EXPECT_TRUE(armatureNormalTemplate[i]->inUse);
        EXPECT_TRUE(taken[i]->isVisible());
        EXPECT_FLOAT_EQ(taken[i]->getScaleX(), 0.5926f);
    }
    // All six are in use, so this call adds six more and returns the first of them, at index 6.
    // The other five stay free.
    engine::Armature* seventh = KVUtils::Armature_GetFromCache("HERO");
    EXPECT_EQ(armatureNormalTemplateCount, 12);
    ASSERT_EQ(armatureNormalTemplate.size(), 12u);
    EXPECT_EQ(seventh, armatureNormalTemplate[6]->armature.get());
    EXPECT_TRUE(armatureNormalTemplate[6]->inUse);
    EXPECT_FLOAT_EQ(seventh->getScaleX(), 1.0f) << "a new one keeps the scale it was made with";
    for (int i = 7; i < 12; ++i) EXPECT_FALSE(armatureNormalTemplate[i]->inUse) << i;

    // The third, dressed and placed by its figure, comes back reset and detached.
    engine::Armature* third = taken[2];
    // Everything changed from here on (parent, scale, opacity, animation and handler) is what the
    // give-back has to undo.
    KVUtils::batchNode->addChild(third);
    third->setScale(2);
    third->setOpacity(30);
    third->getAnimation()->play("S26_IDLE", 10, 1);
    bool heard = false;
    third->getAnimation()->setMovementEventCallFunc(
        [&](engine::Armature*, engine::MovementEventType, const std::string&) { heard = true; });
    // The give-back sets the pointer it is passed to null, so a copy is passed and third stays
    // usable for the checks.
    engine::Armature* ref = third;
    KVUtils::Armature_RemoveFromThisLayerNor(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_FALSE(armatureNormalTemplate[2]->inUse);
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(third->getOpacity(), 255);
    EXPECT_FALSE(third->getAnimation()->isPlaying());
    EXPECT_FLOAT_EQ(third->getScaleX(), 0.5926f);

    // The scale is spoiled while the armature lies free, which shows that taking sets it again and
    // does not rely on the reset at give-back.
    third->setScale(3);
    engine::Armature* again = KVUtils::Armature_GetFromCache("HERO");
    // Index 2 comes before the free entries 7 to 11, so the search finds it first and the pool
    // does not grow.
    EXPECT_EQ(again, third);
    EXPECT_TRUE(again->isVisible());
    EXPECT_FLOAT_EQ(again->getScaleY(), 0.5926f);
    EXPECT_EQ(armatureNormalTemplateCount, 12);
    // The handler of its former figure is gone with the give-back.
    scene->addChild(again);
    again->getAnimation()->play("S26_IDLE", 5, 0);
    // Runs the armature in the scene again, so that a handler left over from before would have the
    // chance to set heard.
    engine::Director::instance().stepFrames(10);
    EXPECT_FALSE(heard);
}

TEST_F(ArmatureCache, FreedArmaturesAreTakenAgainInPoolOrderWhateverTheOrderTheyCameBack) {
    KVUtils::Armature_InstallCache();
    std::vector<engine::Armature*> taken;
    for (int i = 0; i < 6; ++i) taken.push_back(KVUtils::Armature_GetFromCache("HERO"));
    engine::Armature* catapult = KVUtils::Armature_GetFromCache("CATAPULT");
    // Given back as 4, 1, 5 but taken again below as 1, 4, 5: the search follows the pool, not the
    // order of return.
    for (int i : {4, 1, 5}) {
        engine::Armature* ref = taken[i];
        KVUtils::Armature_RemoveFromThisLayerNor(ref);
    }
    // Given back twice, it is still one free armature.
    engine::Armature* again = taken[1];
    // The entry is already free when this second give-back comes.
    KVUtils::Armature_RemoveFromThisLayerNor(again);
    EXPECT_EQ(KVUtils::Armature_GetFromCache("HERO"), taken[1]);
    EXPECT_EQ(KVUtils::Armature_GetFromCache("HERO"), taken[4]);
    EXPECT_EQ(KVUtils::Armature_GetFromCache("HERO"), taken[5]);
    // The three free ones are used up, so this call has to grow the pool. Had the double give-back
    // made a second free place, the count would still be 6.
    engine::Armature* grown = KVUtils::Armature_GetFromCache("HERO");
    EXPECT_EQ(armatureNormalTemplateCount, 12);
    EXPECT_EQ(grown, armatureNormalTemplate[6]->armature.get());
    // Each skeleton has its own free armatures.
    engine::Armature* ref = catapult;
    KVUtils::Armature_RemoveFromThisLayerSpe(ref);
    // A free catapult does not serve a request for another skeleton, and it is still there for the
    // next request for its own.
    EXPECT_EQ(KVUtils::Armature_GetFromCache("BALISTA")->getSkeletonName(), "BALISTA");
    EXPECT_EQ(KVUtils::Armature_GetFromCache("CATAPULT"), catapult);
}

TEST_F(ArmatureCache, ArtilleryGrowsByFourOfTheAskedSkeleton) {
    // Works without an install before it: the empty special pool grows on demand.
    engine::Armature* catapult = KVUtils::Armature_GetFromCache("CATAPULT");
    ASSERT_TRUE(catapult);
    EXPECT_EQ(armatureSpecialTemplateCount, 4);
    EXPECT_EQ(catapult->getSkeletonName(), "CATAPULT");
    // Three catapults are free, yet none is a BALISTA, so four entries of that skeleton are added
    // behind them at indexes 4 to 7.
    engine::Armature* balista = KVUtils::Armature_GetFromCache("BALISTA");
    ASSERT_TRUE(balista);
    EXPECT_EQ(armatureSpecialTemplateCount, 8);
    EXPECT_EQ(balista, armatureSpecialTemplate[4]->armature.get());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(armatureSpecialTemplate[i]->skeletonName, i < 4 ? "CATAPULT" : "BALISTA") << i;
    // Three free catapults remain: no growth for the next three.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(KVUtils::Armature_GetFromCache("CATAPULT")->getSkeletonName(), "CATAPULT");
    EXPECT_EQ(armatureSpecialTemplateCount, 8);
    EXPECT_EQ(armatureNormalTemplateCount, 0) << "the humanoid pool is not touched";
}

TEST_F(ArmatureCache, SkeletonsThatCannotBeMadeNeverEnterThePool) {
    // Neither an empty name nor an unknown skeleton may leave entries behind, or later searches
    // would meet entries without an armature.
    EXPECT_EQ(KVUtils::Armature_GetFromCache(""), nullptr);
    EXPECT_EQ(KVUtils::Armature_GetFromCache("RUSTYCANNON"), nullptr);
    EXPECT_EQ(armatureSpecialTemplateCount, 0);
    EXPECT_TRUE(armatureSpecialTemplate.empty());
    // The skeleton data is replaced before the install, so making the humanoids fails there as
    // well as in the later request.
    engine::ArmatureDataManager::instance().removeSkeleton("HERO");
    engine::ArmatureDataManager::instance().addSkeleton("HERO", "<not a skeleton");
    KVUtils::Armature_InstallCache();
    // The count has to agree with the real size of the pool when nothing could be made.
    EXPECT_EQ(armatureNormalTemplateCount, 0);
    EXPECT_EQ(KVUtils::Armature_GetFromCache("HERO"), nullptr);
    EXPECT_TRUE(armatureNormalTemplate.empty());
}

TEST_F(ArmatureCache, GivingBackWhatThePoolDoesNotHoldChangesNothing) {
    KVUtils::Armature_InstallCache();
    // This armature has the same skeleton as the pooled ones but was made outside, so only a
    // search by the armature itself can tell it apart.
    engine::RefPtr<engine::Armature> own = engine::Armature::create("HERO");
    scene->addChild(own.get());
    own->setScale(2);
    engine::RefPtr<engine::Armature> ref = own;
    KVUtils::Armature_RemoveFromThisLayerNor(ref);
    // The reference is left set, which tells the caller that the armature is still its own. Parent
    // and scale are untouched too.
    EXPECT_EQ(ref, own);
    EXPECT_EQ(own->getParent(), scene);
    EXPECT_FLOAT_EQ(own->getScaleX(), 2);
    // A humanoid is not the special pool's, nor an artillery piece the normal pool's.
    engine::Armature* pooled = KVUtils::Armature_GetFromCache("HERO");
    engine::Armature* wrongPool = pooled;
    // Each give-back function searches its own pool only, so the wrong one neither frees the entry
    // nor clears the pointer.
    KVUtils::Armature_RemoveFromThisLayerSpe(wrongPool);
    EXPECT_EQ(wrongPool, pooled);
    EXPECT_TRUE(armatureNormalTemplate[0]->inUse);
    engine::Armature* none = nullptr;
    // Null is accepted by both functions and changes nothing.
    KVUtils::Armature_RemoveFromThisLayerNor(none);
    KVUtils::Armature_RemoveFromThisLayerSpe(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ArmatureCache, PooledViewsTakeGiveBackAndReturnTheirArmaturesWhenDestroyed) {
    KVUtils::Armature_InstallCache();
    // The pictures checked below come from these numbers: 41 gives the weapon "41w" and 221 the
    // horse body "221body.png". A first argument of 5 gives a unit drawn with a catapult.
    auto horseman = unitOf(1, 41, 0, 0, 221);
    auto soldier = unitOf(1, 41, 0, 0, 0);
    auto catapult = unitOf(5, 0, 0, 0, 0);

    UnitView* first = viewOf(horseman.get(), KVUtils::batchNode);
    ASSERT_TRUE(first->normalArmature);
    // Kept as a plain pointer to recognise the armature after the view has let it go; the pool
    // still owns it.
    engine::Armature* figure = first->normalArmature.get();
    EXPECT_EQ(figure, armatureNormalTemplate[0]->armature.get());
    EXPECT_EQ(figure->getParent(), KVUtils::batchNode);
    EXPECT_EQ(display(first, "horse_body"), "221body.png");

    // Back to the pool when the cell empties; the next figure gets the same armature, and the horse
    // pictures it does not dress stay on it.
    first->SetMetaUnit(nullptr);
    EXPECT_FALSE(first->normalArmature);
    EXPECT_FALSE(armatureNormalTemplate[0]->inUse);
    EXPECT_EQ(figure->getParent(), nullptr);
    UnitView* second = viewOf(soldier.get(), KVUtils::batchNode);
    // The first view freed entry 0, so the second gets the very same armature and not entry 1.
    EXPECT_EQ(second->normalArmature.get(), figure);
    EXPECT_EQ(display(second, "horse_body"), "221body.png");
    EXPECT_EQ(display(second, "weapon"), "41w");

    // An artillery piece gives its humanoid back and takes a pooled catapult.
    second->SetMetaUnit(catapult.get());
    EXPECT_FALSE(armatureNormalTemplate[0]->inUse);
    ASSERT_TRUE(second->specialArmature);
    EXPECT_EQ(second->specialArmature.get(), armatureSpecialTemplate[0]->armature.get());
    EXPECT_TRUE(armatureSpecialTemplate[0]->inUse);

    // A destroyed view returns what it held, and its armature no longer reports to it.
    engine::Armature* gun = second->specialArmature.get();
    second->SetAnim("S1_IDLE", 30, true);
    second->removeFromParent(true);
    // Gives a removal that is finished only at a frame's end the time to destroy the view.
    engine::Director::instance().stepFrames(2);
    EXPECT_FALSE(armatureSpecialTemplate[0]->inUse);
    EXPECT_EQ(gun->getParent(), nullptr);
    // Puts the returned armature to work without a view; a callback still bound to the old view
    // would fire during these frames.
    scene->addChild(gun);
    gun->getAnimation()->play("S1_IDLE", 5, 0);
    engine::Director::instance().stepFrames(10);  // would reach the freed view
    // Three figures were shown in turn, but each pool grew no more than once because the armatures
    // went back in between.
    EXPECT_EQ(armatureNormalTemplateCount, 6);
    EXPECT_EQ(armatureSpecialTemplateCount, 4);
}

TEST_F(ArmatureCache, PooledFiguresHangInTheBatchNodeAtTheirDrawOrder) {
    KVUtils::Armature_InstallCache();
    auto soldier = unitOf(1, 41, 0, 0, 0);
    UnitView* dragged = UnitView::create("", KVUtils::batchNode, 9999);
    // The position is set before the view has an armature, so it must be kept and applied when one
    // is taken.
    dragged->SetPosition({40, 20});
    dragged->SetMetaUnit(soldier.get());
    // A view without a draw order of its own puts its armature at 0.
    UnitView* cell = UnitView::create("", KVUtils::batchNode, UnitView::NO_Z_ORDER);
    cell->SetMetaUnit(soldier.get());
    ASSERT_TRUE(dragged->normalArmature && cell->normalArmature);
    EXPECT_EQ(dragged->normalArmature->getZOrder(), 9999);
    EXPECT_EQ(cell->normalArmature->getZOrder(), 0);
    EXPECT_EQ(dragged->normalArmature->getPosition(), engine::Vec2(40, 20))
        << "at the view's point, no offset";
    const auto& order = KVUtils::batchNode->getChildren();
    ASSERT_EQ(order.size(), 2u);
    // The dragged figure was added first but comes last among the children, so they are ordered by
    // draw order and not by time of adding.
    EXPECT_EQ(order.back(), dragged->normalArmature.get());
}

TEST_F(ArmatureCache, UninstallReleasesThePoolButNotWhatAViewStillShows) {
    KVUtils::Armature_InstallCache();
    auto soldier = unitOf(1, 41, 0, 0, 0);
    UnitView* view = viewOf(soldier.get(), KVUtils::batchNode);
    engine::Armature* shown = view->normalArmature.get();
    ASSERT_TRUE(shown);
    // The view holds entry 0, so entry 5 is one that only the pool and this reference hold.
    engine::RefPtr<engine::Armature> spare = armatureNormalTemplate[5]->armature;
    const unsigned before = spare->referenceCount();
    KVUtils::Armature_Uninstall();
    EXPECT_EQ(KVUtils::batchNode, nullptr);
    EXPECT_EQ(armatureNormalTemplateCount, 0);
    EXPECT_EQ(armatureSpecialTemplateCount, 0);
    EXPECT_TRUE(armatureNormalTemplate.empty());
    // Exactly one reference, the pool's own, is given up; the one held here keeps the armature
    // valid for the check.
    EXPECT_EQ(spare->referenceCount(), before - 1);
    // The view's figure is still whole; re-dressing makes the pool anew and drops the old figure.
    EXPECT_EQ(view->normalArmature.get(), shown);
    EXPECT_EQ(display(view, "weapon"), "41w");
    // The pool is empty at this point, so dressing the view grows it by six and the view gets
    // entry 0 of the new ones. The old figure may be gone after this, so shown is not used again.
    view->UpdateAsset();
    EXPECT_EQ(armatureNormalTemplateCount, 6);
    EXPECT_EQ(view->normalArmature.get(), armatureNormalTemplate[0]->armature.get());
    // Installing twice keeps one pool.
    KVUtils::Armature_InstallCache();
    engine::BatchNode* batch = KVUtils::batchNode;
    // Read after the first of the two installs; the second must change neither the batch node nor
    // this number.
    const int count = armatureNormalTemplateCount;
    KVUtils::Armature_InstallCache();
    EXPECT_EQ(KVUtils::batchNode, batch);
    EXPECT_EQ(armatureNormalTemplateCount, count);
}
