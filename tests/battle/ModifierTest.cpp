/*
 * Checks how an actor's effect manager applies lists of stat modifiers to casting time and to
 * life. Each test replaces the manager's list directly and then calls the matching cast method,
 * which sums the values, applies a lower limit and writes the result back to the actor.
 */
#include "BattleFixture.h"
#include "effects/SpecialEffectManager.h"
#include "effects/StatsModifier.h"

namespace battle {
namespace {

using ModifierTest = BattleTest;

engine::RefPtr<StatsModifier> modifier(int type, int value, int limit) {
    return engine::adopt(new StatsModifier(1, type, value, limit));
}

TEST_F(ModifierTest, CastingTimeModifiersAddUpAndStopAtTheSmallestLimit) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* caster = actor(BattleGlobal::TEAM1);
    SpecialEffectManager& effects = *caster->effects;
    // The values add up to -5 and the smaller limit, 4, applies. A reload of 10 becomes 5, which
    // the limit of 6 would not have allowed; 7 would become 2 and is raised to 4.
    effects.castTimeModifiers = {modifier(StatsModifier::TYPE_CASTINGTIME, -2, 4),
                                 modifier(StatsModifier::TYPE_CASTINGTIME, -3, 6)};
    struct Case {
        int reload, expected;
    };
    for (const Case c : {Case{10, 5}, Case{7, 4}}) {
        // Only reloadTime is set; the call reads it and writes the result to the countdown and the
        // base time as well.
        caster->reloadTime = c.reload;
        effects.CastChargeUp(caster);
        EXPECT_EQ(caster->reloadTime, c.expected) << c.reload;
        EXPECT_EQ(caster->reloadCountdown, c.expected);
        EXPECT_EQ(caster->baseReloadTime, c.expected);
    }
    effects.castTimeModifiers.clear();
    // A time of 3 lies below the earlier limit of 4, so no limit may linger once the list is
    // empty.
    caster->reloadTime = 3;
    effects.CastChargeUp(caster);
    EXPECT_EQ(caster->reloadTime, 3) << "without modifiers nothing changes";
}

TEST_F(ModifierTest, LifeModifiersNeverTakeLifeBelowTheirLimit) {
    auto player = army({{1, 2, 0}});
    auto enemy = army({{1, 2, 0}});
    deploy(player.get(), enemy.get());
    KV_Actor* a = actor(BattleGlobal::TEAM1);
    a->effects->lifeModifiers = {modifier(StatsModifier::TYPE_LIFE, -500, 50)};
    // 300 - 500 would be -200, so the limit of 50 takes over for both life and its maximum.
    a->maxLife = a->life = 300;
    a->effects->CastLifeChange(a);
    EXPECT_DOUBLE_EQ(a->life, 50);
    EXPECT_DOUBLE_EQ(a->maxLife, 50);
    a->effects->lifeModifiers = {modifier(StatsModifier::TYPE_LIFE, 40, 10),
                                 modifier(StatsModifier::TYPE_LIFE, 5, 0)};
    // The fraction is cut off first: 300 + 40 + 5 = 345. Life follows the new maximum instead of
    // growing from the 50 it had.
    a->maxLife = 300.7;
    a->effects->CastLifeChange(a);
    EXPECT_DOUBLE_EQ(a->maxLife, 345) << "the whole part of the maximum, plus the changes";
    EXPECT_DOUBLE_EQ(a->life, 345);
}

}  // namespace
}  // namespace battle
