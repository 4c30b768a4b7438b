/*
 * Exercises the manager that gives a battle actor its own copies of effect definitions, sorted
 * into one list per trigger. Some tests build managers from definitions, loaded into global tables
 * or made on the spot, and check where the copies land, what they carry and that the definitions
 * stay unchanged. Others fill the manager's public lists by hand with logging effects, run a cast
 * method and compare the log, which shows order, removal and additions during a pass. Raise
 * triggers go into a list that several managers share by pointer, so its entries are told apart by
 * owner.
 */
#include <string>
#include <vector>

#include "EffectDefinitions.h"
#include "effects/DieStats.h"
#include "effects/EquipmentEffectSlots.h"
#include "effects/ExplodeDie.h"
#include "effects/LifeEffect.h"
#include "effects/OnKillHeal.h"
#include "effects/OnKillRaiseUndead.h"
#include "effects/OnKillStats.h"
#include "effects/OnRaiseUndeadBuff.h"
#include "effects/OnRaiseUndeadRaiseAdd.h"
#include "effects/RaiseDead.h"
#include "effects/SpecialEffectManager.h"
#include "effects/TimedDead.h"
#include "effects/TimedDmg.h"
#include "effects/TimedMorphLarva.h"
#include "effects/TimedStatsBoost.h"
#include "model/MetaStatsList.h"

namespace {

using RaiseList = std::vector<engine::RefPtr<OnRaiseUndead>>;

// Stand-ins for battle actors: the manager and the effects only store and compare owners.
KV_Actor* actor(int n) {
    // The array is static so that the same n gives the same address on each call, which the owner
    // comparisons need. Valid n is 0 to 3, and the pointers must not be dereferenced because no
    // actor lives there.
    static char places[4];
    return reinterpret_cast<KV_Actor*>(&places[n]);
}

// Keeps the list order, so comparing the result checks the order of the effects as well as which
// ones are there.
template <class T>
std::vector<std::string> namesOf(const std::vector<engine::RefPtr<T>>& list) {
    std::vector<std::string> names;
    for (const auto& e : list) names.push_back(e->name);
    return names;
}

// The ASSERT leaves this helper alone when the copy is null, which protects the dereference below;
// the calling test carries on. The definition must not be null, as it is read without a check.
void expectSameStats(const MetaStatsList* copy, const MetaStatsList* definition) {
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, definition) << "a copy has a stat list of its own";
    EXPECT_EQ(copy->values(), definition->values());
}

// The copy's countdown is compared with the definition's cooldown, not with its countdown: a new
// copy has its full waiting time ahead of it.
void expectSameTimed(const TimedEffect& c, const TimedEffect& d) {
    EXPECT_EQ(c.id, d.id);
    EXPECT_EQ(c.teType, d.teType);
    EXPECT_EQ(c.duration, d.duration);
    EXPECT_EQ(c.GetCooldown(), d.GetCooldown());
    EXPECT_EQ(c.countdown, d.GetCooldown());
}

using EffectManager = EffectTest;

}  // namespace

TEST_F(EffectManager, EveryKindIsCopiedWithItsDefinitionsValuesIntoTheListOfItsTrigger) {
    load(everySection());
    std::vector<SpecialEffect*> definitions;
    // Each pair is a kind and an id within that kind: kind 8 reaches TIME_EFFECT, 1 AURA, 2
    // DIE_EFFECTS and 3 ON_ATTACK_EFFECT. One timed effect stands at the front and four at the
    // end, so the timed list is also shown to keep the order of the definitions when other kinds
    // come between them.
    for (auto [kind, id] : std::vector<std::pair<int, int>>{{8, 2},
                                                            {1, 7},
                                                            {2, 3},
                                                            {2, 4},
                                                            {2, 5},
                                                            {3, 2},
                                                            {4, 1},
                                                            {4, 2},
                                                            {4, 3},
                                                            {5, 1},
                                                            {5, 2},
                                                            {6, 1},
                                                            {6, 2},
                                                            {7, 1},
                                                            {7, 2},
                                                            {8, 4},
                                                            {8, 5},
                                                            {8, 6},
                                                            {8, 7}})
        definitions.push_back(EquipmentEffectForSlot(kind, id));
    // Raise triggers are registered here and not in a list of the manager. It is declared before
    // the manager because the manager is handed its address.
    RaiseList raises;
    SpecialEffectManager m(actor(0), definitions, &raises);

    EXPECT_EQ(namesOf(m.timed), (std::vector<std::string>{"TimedDmg", "LifeEffect", "TimedDead",
                                                          "TimedStatsBoost", "TimedMorphLarva"}));
    EXPECT_EQ(namesOf(m.auras), std::vector<std::string>{"Aura"});
    EXPECT_EQ(namesOf(m.deathEffects), (std::vector<std::string>{"DieStats", "RaiseDead", "ExplodeDie"}));
    EXPECT_EQ(namesOf(m.attackTriggers), std::vector<std::string>{"OnAttackEffect"});
    EXPECT_EQ(namesOf(m.killTriggers),
              (std::vector<std::string>{"OnKillStats", "OnKillHeal", "OnKillRaiseUndead"}));
    EXPECT_EQ(namesOf(m.startEffects), std::vector<std::string>{"OnStartEffect"});
    EXPECT_EQ(namesOf(m.mythicStartEffects), std::vector<std::string>{"OnStartEffectMythic"});
    EXPECT_EQ(namesOf(m.castTimeModifiers), std::vector<std::string>{"StatsModifier"});
    EXPECT_EQ(namesOf(m.lifeModifiers), std::vector<std::string>{"StatsModifier"});
    EXPECT_EQ(namesOf(raises), (std::vector<std::string>{"OnRaiseUndeadBuff", "OnRaiseUndeadRaiseAdd"}));
    // Both modifiers carry the name StatsModifier, so the name checks above cannot tell them
    // apart. The values can: -2 belongs to cast time and -500 to life.
    EXPECT_EQ(m.castTimeModifiers[0]->value, -2);
    EXPECT_EQ(m.lifeModifiers[0]->value, -500);

    // Every copy is a new object owned by the actor; the definitions keep no owner.
    for (const auto& t : m.timed) EXPECT_EQ(t->owner, actor(0));
    for (const auto& e : m.deathEffects) EXPECT_EQ(e->owner, actor(0));
    for (const auto& e : m.killTriggers) EXPECT_EQ(e->owner, actor(0));
    for (const auto& e : raises) EXPECT_EQ(e->owner, actor(0));
    EXPECT_EQ(m.auras[0]->owner, actor(0));
    EXPECT_EQ(m.attackTriggers[0]->owner, actor(0));
    EXPECT_EQ(m.startEffects[0]->owner, actor(0));
    EXPECT_EQ(m.mythicStartEffects[0]->owner, actor(0));
    // Compares addresses, so a manager that stored a definition itself in place of a copy would be
    // caught even though the field values match.
    for (const SpecialEffect* d : definitions) {
        for (const auto& t : m.timed) EXPECT_NE(t.get(), d);
        EXPECT_NE(m.auras[0].get(), d);
    }
    EXPECT_EQ(TimedEffectEnum::TIME_EFFECT[2]->owner, nullptr);
    EXPECT_EQ(AuraEnum::AURA[7]->owner, nullptr);

    // Each copy carries exactly its definition's values, field by field.
    const auto& dmgDef = *static_cast<const TimedDmg*>(TimedEffectEnum::TIME_EFFECT[2]);
    const auto& dmg = static_cast<const TimedDmg&>(*m.timed[0]);
    expectSameTimed(dmg, dmgDef);
    expectSameStats(dmg.stats.get(), dmgDef.stats.get());
    EXPECT_EQ(dmg.range, dmgDef.range);
    EXPECT_EQ(dmg.effectId, dmgDef.effectId);
    EXPECT_EQ(dmg.apEffect, dmgDef.apEffect);
    EXPECT_EQ(dmg.dmgType, dmgDef.dmgType);
    EXPECT_EQ(dmg.defDmg, dmgDef.defDmg);
    EXPECT_EQ(dmg.creatureType, dmgDef.creatureType);
    EXPECT_EQ(dmg.dontAffectCreature, dmgDef.dontAffectCreature);
    EXPECT_EQ(dmg.casterEffect, dmgDef.casterEffect);
    EXPECT_EQ(dmg.apCaster, dmgDef.apCaster);

    const auto& lifeDef = *static_cast<const LifeEffect*>(TimedEffectEnum::TIME_EFFECT[4]);
    const auto& life = static_cast<const LifeEffect&>(*m.timed[1]);
    expectSameTimed(life, lifeDef);
    EXPECT_DOUBLE_EQ(life.value, lifeDef.value);
    EXPECT_EQ(life.maxLimit, lifeDef.maxLimit);
    // For this effect and the larva one further down, the comparison covers just the fields of the
    // TimedEffect base.
    expectSameTimed(*m.timed[2], *TimedEffectEnum::TIME_EFFECT[5]);
    const auto& boostDef = *static_cast<const TimedStatsBoost*>(TimedEffectEnum::TIME_EFFECT[6]);
    const auto& boost = static_cast<const TimedStatsBoost&>(*m.timed[3]);
    expectSameTimed(boost, boostDef);
    expectSameStats(boost.stats.get(), boostDef.stats.get());
    EXPECT_EQ(boost.creatureType, boostDef.creatureType);
    EXPECT_EQ(boost.range, boostDef.range);
    EXPECT_EQ(boost.fxId, boostDef.fxId);
    EXPECT_EQ(boost.apFx, boostDef.apFx);
    expectSameTimed(*m.timed[4], *TimedEffectEnum::TIME_EFFECT[7]);

    const Aura& auraDef = *AuraEnum::AURA[7];
    const Aura& aura = *m.auras[0];
    EXPECT_EQ(aura.id, auraDef.id);
    EXPECT_EQ(aura.range, auraDef.range);
    expectSameStats(aura.stats.get(), auraDef.stats.get());
    EXPECT_EQ(aura.lifeBonus, auraDef.lifeBonus);
    EXPECT_EQ(aura.rangeBonus, auraDef.rangeBonus);
    EXPECT_EQ(aura.casterReloadBonus, auraDef.casterReloadBonus);
    EXPECT_EQ(aura.rangedReloadBonus, auraDef.rangedReloadBonus);
    EXPECT_EQ(aura.genreFilter, auraDef.genreFilter);

    // Death effects follow the same pattern: deathEffects[0], [1] and [2] come from ids 3, 4 and
    // 5.
    const auto& blessDef = *static_cast<const DieStats*>(DieEffectEnum::DIE_EFFECTS[3]);
    const auto& bless = static_cast<const DieStats&>(*m.deathEffects[0]);
    EXPECT_EQ(bless.id, blessDef.id);
    EXPECT_EQ(bless.genreFilter, blessDef.genreFilter);
    EXPECT_EQ(bless.range, blessDef.range);
    EXPECT_EQ(bless.stat, blessDef.stat);
    EXPECT_EQ(bless.value, blessDef.value);
    EXPECT_EQ(bless.defenceBoost, blessDef.defenceBoost);
    const auto& raiseDef = *static_cast<const RaiseDead*>(DieEffectEnum::DIE_EFFECTS[4]);
    const auto& raise = static_cast<const RaiseDead&>(*m.deathEffects[1]);
    EXPECT_EQ(raise.raiseTimer, raiseDef.raiseTimer);
    EXPECT_EQ(raise.raiseType, raiseDef.raiseType);
    const auto& boomDef = *static_cast<const ExplodeDie*>(DieEffectEnum::DIE_EFFECTS[5]);
    const auto& boom = static_cast<const ExplodeDie&>(*m.deathEffects[2]);
    EXPECT_EQ(boom.explodId, boomDef.explodId);
    EXPECT_EQ(boom.sfxId, boomDef.sfxId);
    EXPECT_EQ(boom.ap, boomDef.ap);
    EXPECT_EQ(boom.largeur, boomDef.largeur);
    EXPECT_EQ(boom.hauteur, boomDef.hauteur);
    expectSameStats(boom.stats.get(), boomDef.stats.get());

    const OnAttackEffect& strikeDef = *OnAttackEffectEnum::ON_ATTACK_EFFECT[2];
    const OnAttackEffect& strike = *m.attackTriggers[0];
    EXPECT_EQ(strike.id, strikeDef.id);
    EXPECT_EQ(strike.waitTime, strikeDef.waitTime);
    EXPECT_EQ(strike.effectId, strikeDef.effectId);
    EXPECT_EQ(strike.sfxId, strikeDef.sfxId);
    EXPECT_EQ(strike.ap, strikeDef.ap);
    EXPECT_EQ(strike.attack, strikeDef.attack);
    // This is a running counter and not a defined value, so it is checked against zero, the state
    // of an actor that has not attacked yet.
    EXPECT_EQ(strike.attackCount, 0);
    expectSameStats(strike.stats.get(), strikeDef.stats.get());

    const auto& killStats = static_cast<const OnKillStats&>(*m.killTriggers[0]);
    EXPECT_EQ(killStats.amount, 2);
    // A single stat is compared by address with the global table, so the copy points at the shared
    // entry. That differs from a stat list, which expectSameStats requires to be a separate
    // object.
    EXPECT_EQ(killStats.stat.get(), ModelStatsEnum::STATES[9]);
    const auto& heal = static_cast<const OnKillHeal&>(*m.killTriggers[1]);
    EXPECT_EQ(heal.value, 10);
    EXPECT_EQ(heal.healType, OnKillHeal::DEF);
    EXPECT_EQ(heal.targetSet, OnKillHeal::TARGET_EVERYONE);
    const auto& killRaise = static_cast<const OnKillRaiseUndead&>(*m.killTriggers[2]);
    EXPECT_EQ(killRaise.raiseTime, 4);
    EXPECT_EQ(killRaise.summonType, 1);

    const auto& buff = static_cast<const OnRaiseUndeadBuff&>(*raises[0]);
    EXPECT_EQ(buff.defModifier, 5);
    EXPECT_EQ(buff.range, OnRaiseUndead::RANGE_ALL);
    EXPECT_EQ(buff.genreFilter, 106);
    // The table holds the base type, so the definition is cast down to reach its stat list.
    expectSameStats(
        buff.stats.get(),
        static_cast<const OnRaiseUndeadBuff*>(OnRaiseUndeadEnum::ON_RAISE_UNDEAD[1])->stats.get());

    const OnStartEffect& start = *m.startEffects[0];
    EXPECT_EQ(start.id, 1);
    EXPECT_EQ(start.genreFilter, 106);
    EXPECT_EQ(start.value, 10);
    EXPECT_EQ(start.count, OnStartEffect::COUNT_ALLIES);
    const OnStartEffectMythic& mythic = *m.mythicStartEffects[0];
    EXPECT_EQ(mythic.stat.get(), ModelStatsEnum::STATES[9]);
    EXPECT_EQ(mythic.value, 3);
    EXPECT_EQ(mythic.defBoost, 20);
    EXPECT_EQ(m.castTimeModifiers[0]->limit, 4);
    EXPECT_EQ(m.lifeModifiers[0]->limit, 50);
}

// Plain base-class objects stand for kinds the manager has no rule for. They must be passed over
// without a failure and leave the lists empty, and the same goes for a modifier that is about
// neither cast time nor life.
TEST_F(EffectManager, OnlyKnownKindsAndModifierTypesGiveTheActorAnything) {
    load("");
    const auto base = engine::adopt(new SpecialEffect());
    const auto timed = engine::adopt(new TimedEffect(3, 0, 5, 2));
    const auto death = engine::adopt(new DieEffects(1));
    const auto kill = engine::adopt(new OnKillEffect(1));
    const auto raise = engine::adopt(new OnRaiseUndead(1));
    const auto otherModifier = engine::adopt(new StatsModifier(1, 2, -3, 4));
    RaiseList raises;
    SpecialEffectManager m(
        actor(0), {base.get(), timed.get(), death.get(), kill.get(), raise.get(), otherModifier.get()},
        &raises);
    EXPECT_TRUE(m.timed.empty());
    EXPECT_TRUE(m.deathEffects.empty());
    EXPECT_TRUE(m.killTriggers.empty());
    EXPECT_TRUE(raises.empty());
    EXPECT_TRUE(m.castTimeModifiers.empty());
    EXPECT_TRUE(m.lifeModifiers.empty());
    EXPECT_TRUE(m.auras.empty());
}

TEST_F(EffectManager, AnEffectAfterAnEmptySlotAndARepeatedDefinitionEachGiveTheirOwnCopy) {
    load("");
    // Built with a duration of 10 and a cooldown of 3; the countdown starts at the cooldown, so it
    // is 3 as well.
    const auto larva = engine::adopt(new TimedMorphLarva(7, 1, 10, 3));
    const auto buff = engine::adopt(new OnRaiseUndeadBuff(1, nullptr, 5, OnRaiseUndead::RANGE_ALL, 0));
    RaiseList raises;
    // The null entry comes first, so a manager that stopped at an empty slot would build nothing.
    // The same pointer given twice must yield two objects, because an actor may get the same
    // effect from two sources.
    SpecialEffectManager m(actor(1), {nullptr, larva.get(), larva.get(), buff.get(), buff.get()}, &raises);
    ASSERT_EQ(m.timed.size(), 2u);
    ASSERT_EQ(raises.size(), 2u);
    EXPECT_NE(m.timed[0], m.timed[1]);
    EXPECT_NE(raises[0], raises[1]);

    // Each copy counts down on its own, and the definition never counts.
    m.timed[0]->countdown -= 1;
    // After these two lines the first copy stands at 2 turns and a duration of 9, while the second
    // copy and the definition still read 3 and 10.
    m.timed[0]->duration -= 1;
    EXPECT_EQ(m.timed[0]->countdown, 2);
    EXPECT_EQ(m.timed[1]->countdown, 3);
    EXPECT_EQ(m.timed[1]->duration, 10);
    EXPECT_EQ(larva->countdown, 3);
    EXPECT_EQ(larva->duration, 10);
    // An effect without stats acts with twenty zeros, in a list of its own.
    const auto& first = static_cast<const OnRaiseUndeadBuff&>(*raises[0]);
    const auto& second = static_cast<const OnRaiseUndeadBuff&>(*raises[1]);
    // Both copies come from a definition whose stat list is null. Each must still receive a
    // separate list, or a change to one would show in the other.
    EXPECT_NE(first.stats, second.stats);
    for (int v : first.stats->values()) EXPECT_EQ(v, 0);

    // With no battle to register with, raise triggers are dropped and the rest is still built.
    SpecialEffectManager alone(actor(2), {buff.get(), larva.get()}, nullptr);
    EXPECT_EQ(alone.timed.size(), 1u);
    // With a null list there is nothing to unregister, so the call must do nothing. The two
    // entries of actor 1 stay in the other list.
    alone.RemoveOnRaise();
    EXPECT_EQ(raises.size(), 2u);
}

// Changes the run-time fields and stat lists of the copies, then reads the definitions back. The
// tables are global, so a shared object would carry one actor's battle state over to the next
// actor.
TEST_F(EffectManager, ChangingACopyLeavesItsDefinitionAsLoaded) {
    load(everySection());
    Aura* auraDef = AuraEnum::AURA[7];
    OnAttackEffect* strikeDef = OnAttackEffectEnum::ON_ATTACK_EFFECT[2];
    auto* startDef = static_cast<OnStartEffect*>(OnStartEffectEnum::ON_START_EFFECT[1]);
    TimedEffect* dmgDef = TimedEffectEnum::TIME_EFFECT[2];
    RaiseList raises;
    SpecialEffectManager m(actor(0), {auraDef, strikeDef, startDef, dmgDef}, &raises);
    m.auras[0]->castArmed = false;
    m.auras[0]->removalArmed = false;
    // Writes through the copy's list. The definition must still give 1 for this id below; reading
    // 99 there would mean that the pointer was copied and not the list.
    m.auras[0]->stats->setValueOfId(1, 99);
    m.attackTriggers[0]->attackCount = 2;
    m.attackTriggers[0]->stats->setValueOfId(1, 99);
    m.startEffects[0]->armed = false;
    m.timed[0]->countdown = 0;
    // The definition's own cooldown must stay at 5, because a later copy takes its starting
    // countdown from it.
    m.timed[0]->cooldown = 1;
    static_cast<TimedDmg&>(*m.timed[0]).stats->setValueOfId(7, 99);

    EXPECT_TRUE(auraDef->castArmed);
    EXPECT_TRUE(auraDef->removalArmed);
    EXPECT_EQ(auraDef->stats->valueOfId(1), 1);
    EXPECT_EQ(strikeDef->attackCount, 0);
    EXPECT_EQ(strikeDef->stats->valueOfId(1), 8);
    EXPECT_TRUE(startDef->armed);
    EXPECT_EQ(dmgDef->countdown, 5);
    EXPECT_EQ(dmgDef->GetCooldown(), 5);
    EXPECT_EQ(static_cast<TimedDmg*>(dmgDef)->stats->valueOfId(7), 9);

    // A second actor built from the same definitions starts armed and counting from the cooldown.
    SpecialEffectManager fresh(actor(1), {auraDef, strikeDef, startDef, dmgDef}, &raises);
    EXPECT_TRUE(fresh.auras[0]->castArmed);
    EXPECT_TRUE(fresh.auras[0]->removalArmed);
    EXPECT_EQ(fresh.attackTriggers[0]->attackCount, 0);
    EXPECT_TRUE(fresh.startEffects[0]->armed);
    // The first actor's copy was set to 0, yet this one starts at 5, which shows that it was built
    // from the definition.
    EXPECT_EQ(fresh.timed[0]->countdown, 5);
}

namespace {
// Effects that write what happens to them into a shared log, to watch the manager's passes.
struct Log {
    std::vector<std::string> lines;
};

// The base constructor gets neutral arguments and a null stat list, because the overridden Cast
// replaces the real effect and touches none of them.
class LoggedAura : public Aura {
public:
    LoggedAura(Log& log, std::string tag)
        : Aura(1, RANGE_SELF, nullptr, 0, 0, 0, 0, 0), log_(log), tag_(std::move(tag)) {}
    void Cast() override { log_.lines.push_back("cast " + tag_); }

private:
    Log& log_;
    std::string tag_;
};

class LoggedStart : public OnStartEffect {
public:
    LoggedStart(Log& log, std::string tag) : OnStartEffect(1, 0, 0, 0), log_(log), tag_(std::move(tag)) {}
    void Cast() override { log_.lines.push_back("start " + tag_); }

private:
    Log& log_;
    std::string tag_;
};

// Has a log prefix of its own, so that a test can tell mythic start effects from the ordinary ones
// in the same log.
class LoggedMythic : public OnStartEffectMythic {
public:
    LoggedMythic(Log& log, std::string tag)
        : OnStartEffectMythic(1, nullptr, 0, 0), log_(log), tag_(std::move(tag)) {}
    void Cast() override { log_.lines.push_back("mythic " + tag_); }

private:
    Log& log_;
    std::string tag_;
};

class LoggedAttack : public OnAttackEffect {
public:
    LoggedAttack(Log& log, std::string tag)
        : OnAttackEffect(1, 0, "-", {}, nullptr, nullptr, "-"), log_(log), tag_(std::move(tag)) {}
    void Cast() override { log_.lines.push_back("attack " + tag_); }

private:
    Log& log_;
    std::string tag_;
};

class LoggedKill : public OnKillEffect {
public:
    LoggedKill(Log& log, std::string tag) : OnKillEffect(1), log_(log), tag_(std::move(tag)) {}
    void Cast() override { log_.lines.push_back("kill " + tag_); }

private:
    Log& log_;
    std::string tag_;
};

// A death effect that notes how many death effects are still listed when it fires, and may add
// another one, as a death that causes a further death would.
class LoggedDeath : public DieEffects {
public:
    LoggedDeath(Log& log, SpecialEffectManager& m, std::string tag, bool addsAnother = false)
        : DieEffects(1), log_(log), m_(m), tag_(std::move(tag)), addsAnother_(addsAnother) {}
    void Cast() override {
        log_.lines.push_back("die " + tag_ + " with " + std::to_string(m_.deathEffects.size()) + " left");
        // The added effect leaves addsAnother at false, so the chain ends after one step. The push
        // may reallocate the vector, so the caller of Cast must not keep an iterator or reference
        // into the list.
        if (addsAnother_) m_.deathEffects.push_back(engine::adopt(new LoggedDeath(log_, m_, tag_ + "+")));
    }

private:
    Log& log_;
    SpecialEffectManager& m_;
    std::string tag_;
    bool addsAnother_;
};

// A timed effect that notes its ticks; it may leave the list during its tick, as an expiring effect
// does, or add a new effect to the list.
class LoggedTimed : public TimedEffect {
public:
    enum class Does { Nothing, Expires, AddsAnother };
    // Passes a duration of -1 and a cooldown of 2 to the base. Neither matters here, since the
    // overridden Cast does no counting and leaves the list only when told to expire.
    LoggedTimed(Log& log, SpecialEffectManager& m, std::string tag, Does does)
        : TimedEffect(3, 0, -1, 2), log_(log), m_(m), tag_(std::move(tag)), does_(does) {}
    void Cast() override {
        if (does_ == Does::Expires) {
            auto& list = m_.timed;
            // Finds itself by address and continues from the iterator that erase returns, as the
            // old one is no longer valid. Erasing drops the list's reference, so the caller must
            // hold one of its own or this object could be destroyed in the middle of its Cast.
            for (auto it = list.begin(); it != list.end();) it = it->get() == this ? list.erase(it) : it + 1;
        }
        if (does_ == Does::AddsAnother)
            m_.timed.push_back(engine::adopt(new LoggedTimed(log_, m_, tag_ + "+", Does::Nothing)));
        log_.lines.push_back("tick " + tag_);  // reads this effect's own members after it left the list
    }

private:
    Log& log_;
    SpecialEffectManager& m_;
    std::string tag_;
    Does does_;
};
}  // namespace

// The mythic effect is put in first but must be logged after both start effects, so the order has
// to come from CastStartUp and not from the order of insertion.
TEST_F(EffectManager, EntryOperationsCastEachListInOrderAndStartEffectsBeforeMythicOnes) {
    load("");
    Log log;
    // Built without definitions or a raise list, so its lists start empty and hold just what the
    // test puts in.
    SpecialEffectManager m(actor(0), {}, nullptr);
    m.mythicStartEffects.push_back(engine::adopt(new LoggedMythic(log, "m1")));
    m.startEffects.push_back(engine::adopt(new LoggedStart(log, "s1")));
    m.startEffects.push_back(engine::adopt(new LoggedStart(log, "s2")));
    m.auras.push_back(engine::adopt(new LoggedAura(log, "a1")));
    m.auras.push_back(engine::adopt(new LoggedAura(log, "a2")));
    m.attackTriggers.push_back(engine::adopt(new LoggedAttack(log, "t1")));
    m.killTriggers.push_back(engine::adopt(new LoggedKill(log, "k1")));
    m.killTriggers.push_back(engine::adopt(new LoggedKill(log, "k2")));

    m.CastAura();
    m.CastStartUp();
    m.CastOnAttack();
    m.CastOnKill();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cast a1", "cast a2", "start s1", "start s2", "mythic m1",
                                                   "attack t1", "kill k1", "kill k2"}));
    // These triggers stay for the next turn, attack or kill.
    EXPECT_EQ(m.auras.size(), 2u);
    EXPECT_EQ(m.attackTriggers.size(), 1u);
    EXPECT_EQ(m.killTriggers.size(), 2u);
}

// Traced with three effects: d1 is taken out and sees 2 left, d2 sees 1 and then adds d2+, d3 sees
// 1 because d2+ is waiting, and d2+ sees 0. An effect added during the pass therefore still fires
// in that pass.
TEST_F(EffectManager, DeathEffectsLeaveTheListBeforeTheyFireAndEachFiresOnce) {
    load("");
    Log log;
    SpecialEffectManager m(actor(0), {}, nullptr);
    m.deathEffects.push_back(engine::adopt(new LoggedDeath(log, m, "d1")));
    m.deathEffects.push_back(engine::adopt(new LoggedDeath(log, m, "d2", true)));
    m.deathEffects.push_back(engine::adopt(new LoggedDeath(log, m, "d3")));
    m.CastDieEffect();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"die d1 with 2 left", "die d2 with 1 left",
                                                   "die d3 with 1 left", "die d2+ with 0 left"}));
    EXPECT_TRUE(m.deathEffects.empty());
    // A second call finds an empty list and must add no line, so a death cannot set off the same
    // effects twice.
    m.CastDieEffect();
    EXPECT_EQ(log.lines.size(), 4u);
}

// Unlike death effects, timed effects added during a pass wait for the next one. The first effect
// removes itself, which moves the others down by one place; a plain index loop over the live list
// would then skip the one called next.
TEST_F(EffectManager, ATurnTicksEveryTimedEffectPresentAtItsStartExactlyOnce) {
    load("");
    Log log;
    SpecialEffectManager m(actor(0), {}, nullptr);
    using Does = LoggedTimed::Does;
    m.timed.push_back(engine::adopt(new LoggedTimed(log, m, "expiring", Does::Expires)));
    m.timed.push_back(engine::adopt(new LoggedTimed(log, m, "next", Does::AddsAnother)));
    m.timed.push_back(engine::adopt(new LoggedTimed(log, m, "last", Does::Nothing)));
    m.CastTimed();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"tick expiring", "tick next", "tick last"}));
    // Three at the start, less the expired one, plus the one that was added.
    ASSERT_EQ(m.timed.size(), 3u);

    log.lines.clear();
    // The effect called next adds another copy in this turn too. The log still shows a single
    // next+, because the new one was not there when the turn began.
    m.CastTimed();  // the effect added last turn is ticked from this turn on
    EXPECT_EQ(log.lines, (std::vector<std::string>{"tick next", "tick last", "tick next+"}));
}

// The shared list starts with the owners 0, 1, 1, 2, 0. Entries are chosen by owner and not by the
// manager that registered them, so removing for the first manager also drops the last entry, which
// firstAgain added for the same actor.
TEST_F(EffectManager, RemovingOnRaiseUnregistersOnlyTheOwnersTriggers) {
    load("");
    const auto buff = engine::adopt(new OnRaiseUndeadBuff(1, nullptr, 5, OnRaiseUndead::RANGE_ALL, 0));
    const auto add = engine::adopt(new OnRaiseUndeadRaiseAdd(2));
    RaiseList raises;
    SpecialEffectManager first(actor(0), {buff.get()}, &raises);
    SpecialEffectManager second(actor(1), {add.get(), buff.get()}, &raises);
    SpecialEffectManager third(actor(2), {add.get()}, &raises);
    SpecialEffectManager firstAgain(actor(0), {add.get()}, &raises);
    ASSERT_EQ(raises.size(), 5u);

    first.RemoveOnRaise();
    ASSERT_EQ(raises.size(), 3u);
    // The remaining entries keep their relative order: the two of actor 1, then the one of actor
    // 2.
    EXPECT_EQ(raises[0]->owner, actor(1));
    EXPECT_EQ(raises[0]->name, "OnRaiseUndeadRaiseAdd");
    EXPECT_EQ(raises[1]->owner, actor(1));
    EXPECT_EQ(raises[1]->name, "OnRaiseUndeadBuff");
    EXPECT_EQ(raises[2]->owner, actor(2));
    second.RemoveOnRaise();
    third.RemoveOnRaise();
    EXPECT_TRUE(raises.empty());
}

// Table test of how a cast time change moves cooldown and countdown. Both get the delta added and
// are cut to whole turns; the countdown then has a lower bound of 2 when the delta is zero or
// negative.
TEST_F(EffectManager, AurasShiftTheCooldownOfCastingTimedEffectsOnly) {
    std::string records;
    // The records differ only in their id, so the different treatment of effect 3 below cannot
    // come from its type or its timings.
    for (int id : {2, 3, 4, 5, 12})
        records +=
            record({{"id", std::to_string(id)}, {"type", "DeadEffect"}, {"CD", "6"}, {"Duration", "-1"}});
    load(records::section("TimedEffect", "TimedEffect", records));
    // The first two fields are the state before the call and the last two the state expected after
    // it.
    struct Case {
        int cooldown, countdown;
        double delta;
        int newCooldown, newCountdown;
    };
    // The cut applies to the sum and not to the delta: 6 - 1.5 = 4.5 gives 4, where cutting the
    // delta first would give 5. For 6, 3, -2 the countdown would be 1 and is raised to 2. The
    // cooldown has no such bound, so 1 - 3 stays at -2 while the countdown becomes 2.
    const Case cases[] = {
        {6, 6, -2, 4, 4},   {6, 3, -2, 4, 2},    // a shorter countdown is raised to 2
        {6, 6, -1.5, 4, 4}, {3, 3, -0.5, 2, 2},  // whole turns only, cut towards zero
        {1, 1, -3, -2, 2},  {2, 1, 0, 2, 2},     // no delta still raises a short countdown
        {3, 2, 2, 5, 4},    {3, 3, 2, 5, 5},     // a longer countdown stops at the new cooldown
        {4, 1, 0.5, 4, 1},  {4, 4, 2.7, 6, 6},   // a positive delta never raises to 2
    };
    for (const auto& c : cases) {
        // A new manager for each case gives fresh copies, so one case cannot shift the starting
        // values of the next.
        SpecialEffectManager m(actor(0),
                               {TimedEffectEnum::TIME_EFFECT[2], TimedEffectEnum::TIME_EFFECT[3],
                                TimedEffectEnum::TIME_EFFECT[12]},
                               nullptr);
        for (const auto& t : m.timed) {
            // Replaces the loaded cooldown of 6 with the values of the case, for the effect that
            // must not react as well.
            t->cooldown = c.cooldown;
            t->countdown = c.countdown;
        }
        m.SetCastTimeModifier(c.delta);
        // Positions 0 and 2 hold the effects with ids 2 and 12; position 1 holds id 3 and is
        // checked separately below.
        for (std::size_t i : {0u, 2u}) {
            EXPECT_EQ(m.timed[i]->GetCooldown(), c.newCooldown)
                << c.cooldown << " " << c.countdown << " " << c.delta;
            EXPECT_EQ(m.timed[i]->countdown, c.newCountdown)
                << c.cooldown << " " << c.countdown << " " << c.delta;
        }
        EXPECT_EQ(m.timed[1]->GetCooldown(), c.cooldown) << "effect 3 is no casting effect";
        // The lower bound must not reach this effect either: in the case 1, 1, -3 its countdown
        // stays at 1 while the other two go to 2.
        EXPECT_EQ(m.timed[1]->countdown, c.countdown);
    }
}
