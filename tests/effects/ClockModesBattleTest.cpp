// Battles whose clock jumps over quiet frames must come out exactly as battles stepped frame by
// frame. Each case here is fought in both modes, and everything the battle tells its screen (hits,
// deaths, summons, effect firings, every turn's end with the state of every figure) is compared,
// frame numbers and the last bit of every value included.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "EffectBattleFixture.h"
#include "battle/Summon.h"
#include "effects/Aura.h"
#include "effects/EffectEvent.h"
#include "engine/Director.h"

namespace effects {
namespace {

using battle::RECRUIT;
// CATAPULT and GOLEM go in the fourth field of a placement, where RECRUIT stands in other cases;
// SHORT_BOW goes in the fifth.
constexpr int CATAPULT = 1005, GOLEM = 1012, SHORT_BOW = 2048;

std::string bits(double v) {
    char text[40];
    // Hexadecimal floating text is exact, so two doubles that differ in their last bit give
    // different lines, and 0.0 and -0.0 differ too. The longest finite value, such as
    // -0x1.fffffffffffffp+1023, needs 24 characters and fits the 40.
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

std::string at(engine::Vec2 p) {
    return bits(p.x) + "," + bits(p.y);
}

int idOf(const KV_Actor* a) {
    // A null actor becomes 0, so an event without an attacker or owner still writes a line that
    // can be compared.
    return a ? a->actorId : 0;
}

// Writes down what the screen would hear, with the frame it came on.
class Trace : public BattleScreenHooks {
public:
    void OnHit(KV_Actor* attacker, KV_Actor* victim, double damage) override {
        line("hit " + std::to_string(idOf(attacker)) + ">" + std::to_string(idOf(victim)) + " " +
             bits(damage));
    }
    void OnDeath(KV_Actor* actor) override { line("death " + std::to_string(idOf(actor))); }
    void OnSummon(KV_Actor* actor) override { line("summon " + std::to_string(idOf(actor))); }
    void OnEffect(const EffectEvent& event) override {
        std::string text = "effect " + event.kind + " " + std::to_string(idOf(event.owner));
        for (const auto& c : event.changes)
            text += " " + std::to_string(idOf(c.actor)) + ":" + c.field + ":" + bits(c.delta);
        line(text);
    }
    void OnTurnCompleted(int turn) override {
        line("turn " + std::to_string(turn));
        figures();
    }
    void ShowResult(int result) override { line("result " + std::to_string(result)); }

    // Where every figure stands and how it looks.
    void figures() {
        // The figures are written in the order of the battle's own list, so a different order
        // between the modes fails as well.
        for (const KV_Actor* a : BattleGlobal::instance().actors) {
            std::string text = "  " + std::to_string(a->actorId) + " life " + bits(a->life) + " at " +
                               at(a->getPosition()) + " moving " + std::to_string(a->pendingMoves);
            // A missing cell, view or skeleton leaves its part of the text out, which also makes
            // its absence visible in the comparison.
            if (a->cell)
                text += " cell " + std::to_string(a->cell->pos.x) + "," + std::to_string(a->cell->pos.y);
            if (a->view) {
                text += " view " + at(a->view->getPosition()) + " busy " + std::to_string(a->FigureBusy());
                if (const engine::Node* s = a->VisibleSkeleton())
                    text += " skeleton " + at(s->getPosition()) + " scale " + bits(s->getScaleX()) + "/" +
                            bits(s->getScaleY()) + " opacity " + std::to_string(s->getOpacity());
            }
            lines.push_back(text);
        }
    }
    void line(const std::string& text) {
        // Frames the clock skipped count here too, since both modes must give the same number for
        // the same event.
        lines.push_back(std::to_string(engine::Director::instance().getFrameCount()) + " " + text);
    }
    std::vector<std::string> lines;
};

struct Case {
    const char* what;
    // Factories rather than armies, because the case is fought twice and each battle builds its
    // own pair.
    std::function<engine::RefPtr<KV_MetaArmy>()> player, enemy;
    // Runs after deployment, before the first turn.
    std::function<void(RoundManager&)> prepare;
    // A line the battle must show, so that the case really holds what it is about.
    const char* mustShow;
    bool fast = false;
};

class ClockModesBattle : public EffectBattleTest {
protected:
    // The battle of the case, fought in one mode: the trace and the frames run in full.
    std::vector<std::string> fightCase(const Case& c, bool stepEveryFrame, uint64_t* visited) {
        // Both battles draw from the same seed; without it they could differ by chance and not by
        // clock mode.
        BattleGlobal::SeedRandom(11);
        engine::RefPtr<KV_MetaArmy> player = c.player(), enemy = c.enemy();
        // Declared before the driver, which keeps a pointer to it: locals die in reverse order, so
        // the trace is still there when the driver goes.
        Trace trace;
        BattleDriver battle(&trace);
        battle.SetStepEveryFrame(stepEveryFrame);
        battle.Setup(player.get(), enemy.get(), c.fast);
        // Cases that pass {} have an empty function here, and calling it would throw.
        if (c.prepare) c.prepare(*battle.Round());
        battle.Start();
        const int result = battle.RunToEnd();
        EXPECT_NE(result, RoundManager::RESULT_NONE) << c.what;
        trace.line("end");
        trace.figures();
        *visited = engine::Director::instance().getVisitedFrames();
        // The closing figures and the frame count are taken first, while the battle is still open.
        battle.Close();
        BattleGlobal::instance().isFastSpeed = false;
        return trace.lines;
    }

    KV_Actor* firstOf(int team) {
        // The result is null when the team has no actor; the aura case dereferences it, so its
        // team must be deployed by then.
        for (KV_Actor* a : BattleGlobal::instance().actors)
            if (a->team == team) return a;
        return nullptr;
    }
};

TEST_F(ClockModesBattle, EveryKindOfBattleComesOutTheSameWhenTheClockJumps) {
    auto recruits = [] { return army({{1, 2, 0}, {1, 2, 1}, {1, 2, 2}, {2, 2, 0}, {2, 2, 3}}); };
    const Case cases[] = {
        {"large units",
         [] {
             return army({{1, 0, 0, GOLEM}, {1, 2, 2}, {2, 2, 0, CATAPULT}});
         },
         recruits,
         {},
         "hit"},
        {"projectiles",
         [] {
             return army({{1, 2, 0, RECRUIT, SHORT_BOW}, {1, 2, 3, RECRUIT, SHORT_BOW}, {2, 2, 1}});
         },
         recruits,
         {},
         "hit"},
        {"projectiles at double speed",
         [] {
             return army({{1, 2, 0, RECRUIT, SHORT_BOW}, {2, 2, 1, RECRUIT, SHORT_BOW}});
         },
         recruits,
         {},
         "hit",
         true},
        {"timed effects",
         [] {
             return army({{1, 2, 0, RECRUIT, FIRE_STAFF}, {1, 2, 1, RECRUIT, FIRE_STAFF}});
         },
         recruits,
         {},
         "effect"},
        {"summons",
         [] {
             return army({{1, 2, 0}, {3, 2, 0}});
         },
         recruits,
         [](RoundManager& r) {
             r.AddSummon(BattleGlobal::TEAM1, 1, Summon::TYPE_UNDEAD, true);
             r.AddSummon(BattleGlobal::TEAM1, 3, Summon::TYPE_DEMON, false);
             r.AddSummon(BattleGlobal::TEAM2, 2, Summon::TYPE_UNDEAD, false);
         },
         "summon"},
        {"auras",
         [] {
             return army({{1, 2, 0}, {1, 2, 1, ORC}, {2, 2, 0}});
         },
         recruits,
         [this](RoundManager&) {
             KV_Actor* bearer = firstOf(BattleGlobal::TEAM1);
             // give() adopts the new aura into a reference pointer and appends it to the bearer's
             // list, so nothing here has to delete it.
             give(bearer, bearer->effects->auras,
                  new Aura(40, Aura::RANGE_ENNEMYARMY, nullptr, -40, 0, 0, 0, 0));
             give(bearer, bearer->effects->auras, new Aura(41, Aura::RANGE_SQUAD, nullptr, 10, 1, -2, -1, 0));
         },
         "effect Aura"},
        {"a draw at the turn limit",
         [] {
             return army({{1, 2, 0}, {2, 2, 1, RECRUIT, SHORT_BOW}});
         },
         [] {
             return army({{1, 2, 5}, {1, 2, 3}});
         },
         [](RoundManager&) {
             // With a life of 1e9 nobody falls before the turn limit, so the battle must end as
             // result 3.
             for (KV_Actor* a : BattleGlobal::instance().actors) a->life = a->maxLife = 1e9;
         },
         "result 3"},
    };
    for (const Case& c : cases) {
        uint64_t steppedFrames = 0, jumpedFrames = 0;
        const std::vector<std::string> stepped = fightCase(c, true, &steppedFrames);
        const std::vector<std::string> jumped = fightCase(c, false, &jumpedFrames);
        // The lengths are checked first with a fatal assertion, as jumped[i] below would otherwise
        // read past the end of a shorter trace.
        ASSERT_EQ(jumped.size(), stepped.size()) << c.what;
        for (std::size_t i = 0; i < stepped.size(); ++i)
            ASSERT_EQ(jumped[i], stepped[i]) << c.what << ", line " << i;
        // Looking in one trace is enough, since the loop above has shown both to be equal.
        const bool shown = std::any_of(stepped.begin(), stepped.end(), [&](const std::string& l) {
            return l.find(c.mustShow) != std::string::npos;
        });
        EXPECT_TRUE(shown) << c.what << " shows no \"" << c.mustShow << "\"";
        // Equal traces alone would also pass if the clock never jumped. Fewer than a quarter of
        // the frames may be run in full: for 1000 stepped frames, 249 pass and 250 fail.
        EXPECT_LT(jumpedFrames * 4, steppedFrames) << c.what;
    }
}

}  // namespace
}  // namespace effects
