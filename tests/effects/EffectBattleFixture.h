#pragma once
// Effect tests fight small battles of the shipped pieces and hand the actors the effects a case
// needs, as their equipment would, then call the moments the battle calls.
#include <string>
#include <vector>

#include "../battle/BattleFixture.h"
#include "definitions/ModelEquipement.h"
#include "effects/EffectEvent.h"
#include "effects/SpecialEffectManager.h"
#include "engine/Label.h"
#include "model/MetaStatsList.h"

namespace effects {

using battle::Placement;

// Shipped pieces beside the fixture's recruit and sword.
constexpr int ORC = 1002, SKELETON = 1007;
constexpr int HUMAN_GENRE = ModelEquipement::GENRE_CREATURE_HUMAN,
              ORC_GENRE = ModelEquipement::GENRE_CREATURE_ORC,
              UNDEAD_GENRE = ModelEquipement::GENRE_CREATURE_UNDEAD;
// A caster's staff; it carries the casting firestorm (timed effect 2, cooldown 4).
constexpr int FIRE_STAFF = 2052;

// Listens to the battle like the fixture's recorder, and also keeps every effect firing.
class EffectRecorder : public battle::Recorder {
public:
    void OnEffect(const EffectEvent& event) override { events.push_back(event); }
    void OnDeath(KV_Actor* actor) override { deaths.push_back(actor); }
    std::vector<EffectEvent> events;
    std::vector<KV_Actor*> deaths;
};

class EffectBattleTest : public battle::BattleTest {
protected:
    void TearDown() override {
        fight.Close();
        BattleTest::TearDown();
    }

    // Deploys both sides; frames then run the engine (animations, calls on the next update) but
    // no turns until the battle starts.
    void deploy(KV_MetaArmy* player, KV_MetaArmy* enemy) { fight.Setup(player, enemy, false); }
    void runTurns(int n) {
        fight.Start();
        for (int guard = 0; guard < 100000 && round().turnCount < n && round().result == 0; ++guard)
            fight.Step();
    }

    // The stat list with the given values by stat id.
    static engine::RefPtr<MetaStatsList> stats(std::initializer_list<std::pair<int, int>> values) {
        engine::RefPtr<MetaStatsList> s = engine::adopt(new MetaStatsList());
        for (auto [id, v] : values) s->setValueOfId(id, v);
        return s;
    }

    // Gives the actor an effect of its equipment's kind.
    template <class T>
    T* give(KV_Actor* a, std::vector<engine::RefPtr<T>>& list, T* effect) {
        engine::RefPtr<T> e = engine::adopt(effect);
        e->SetOwner(a);
        list.push_back(e);
        return e.get();
    }

    // The texts of the labels on the display layer.
    static std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (engine::Node* n : BattleGlobal::instance().displayLayer->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(n)) out.push_back(l->getString());
        return out;
    }

    // The first actor of the team whose creature has that genre.
    KV_Actor* find(int team, int genre) {
        for (KV_Actor* a : everyone())
            if (a->team == team && a->CreatureGenre() == genre) return a;
        ADD_FAILURE() << "no actor of genre " << genre << " on team " << team;
        return nullptr;
    }

    // Every actor of both sides.
    std::vector<KV_Actor*> everyone() {
        std::vector<KV_Actor*> all;
        for (BattleArmy* army : {round().team1Army.get(), round().team2Army.get()})
            for (const auto& s : army->squads)
                for (const auto& a : s->actors) all.push_back(a.get());
        return all;
    }

    EffectRecorder effectRecorder;
    BattleDriver fight{&effectRecorder};
};

}  // namespace effects
