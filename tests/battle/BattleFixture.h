#pragma once
// Battle tests fight small armies made of the shipped equipment, deployed and stepped without a
// screen. Units are placed by squad and cell; actors can then be moved onto the cells a case needs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/DataPool.h"
#include "app/Sound.h"
#include "battle/BattleArmy.h"
#include "battle/BattleDriver.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleScreenHooks.h"
#include "battle/BattleSquad.h"
#include "battle/Grid.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "model/KV_MetaActor.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "model/MetaStatsList.h"
#include "figures/KVUtilsArmature.h"
#include "figures/UnitView.h"
#include "../support/GameRegistries.h"

namespace battle {

// Shipped pieces: a human recruit with an arming sword, one cell, melee range 1.
constexpr int RECRUIT = 1001, SWORD = 2041;

struct Placement {
    int squad;  // 1 to 5
    int x, y;   // cell in the squad block
    int creature = RECRUIT;
    int weapon = SWORD;
};

// Records what the battle reports.
class Recorder : public BattleScreenHooks {
public:
    struct Hit {
        KV_Actor* attacker;
        KV_Actor* victim;
        double damage;
    };
    void OnHit(KV_Actor* attacker, KV_Actor* victim, double damage) override {
        hits.push_back({attacker, victim, damage});
    }
    void OnTurnCompleted(int turn) override {
        const RoundManager& r = *BattleGlobal::instance().roundManager;
        const BattleSquad* f1 = r.team1FirstSquad();
        const BattleSquad* f2 = r.team2FirstSquad();
        fronts.push_back(
            {f1 ? f1->column : -1, f2 ? f2->column : -1, f1 && f1->engaged && f2 && f2->engaged});
    }
    void ShowResult(int result) override { results.push_back(result); }

    struct Fronts {
        int team1, team2;
        bool engaged;
    };
    std::vector<Hit> hits;
    std::vector<Fronts> fronts;
    std::vector<int> results;
};

class BattleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FileUtils::instance().setDataRoot(KV_SOURCE_DIR "/data");
        support::prepareGameData();
        g_isSoundOn = false;
    }
    static void TearDownTestSuite() { KVUtils::Armature_Uninstall(); }
    void TearDown() override {
        driver.Close();
        BattleGlobal::instance().isFastSpeed = false;
        engine::Director::instance().reset();
    }

    static engine::RefPtr<MetaEquipement> item(int id) {
        return engine::adopt(new MetaEquipement(1, ModelEquipementEnum::GetFromId(id)));
    }
    // An army whose squads hold one unit type per placement, every squad at the given speed.
    static engine::RefPtr<KV_MetaArmy> army(std::initializer_list<Placement> placements,
                                            MetaSquadSpeed* speed = MetaSquadSpeedEnum::SPEED_SLOW) {
        engine::RefPtr<KV_MetaArmy> a = engine::adopt(new KV_MetaArmy(1));
        for (auto& squad : a->squads) squad->speed = speed;
        int id = 1;
        for (const Placement& p : placements) {
            engine::RefPtr<KV_MetaUnit> unit = engine::adopt(new KV_MetaUnit(id++));
            unit->loadout->set_creatureEquip(item(p.creature).get());
            unit->loadout->set_weaponEquip(item(p.weapon).get());
            unit->ChooseAnimSet();
            unit->speed = speed;
            EXPECT_TRUE(a->GetSquad(p.squad)->AddUnit(GridPos(p.x, p.y), unit.get()));
        }
        return a;
    }
    void deploy(KV_MetaArmy* player, KV_MetaArmy* enemy) {
        driver.Setup(player, enemy, false);
        driver.Start();
    }
    RoundManager& round() { return *BattleGlobal::instance().roundManager; }
    Grid& grid() { return *round().grid; }
    KV_Actor* actor(int team, std::size_t squadIndex = 0, std::size_t index = 0) {
        BattleArmy& a = *round().ArmyOf(team);
        return a.squads.at(squadIndex)->actors.at(index).get();
    }
    // Puts the actor on cell (column, row), as a move there would.
    void place(KV_Actor* a, int column, int row) {
        GridCase* c = grid().GetCaseFromPos(column, row);
        ASSERT_NE(c, nullptr);
        a->GoTo(c);
        a->isMoving = false;
    }
    // Runs turns until n have completed.
    void runTurns(int n) {
        for (int guard = 0; guard < 100000 && round().turnCount < n && round().result == 0; ++guard)
            driver.Step();
    }

    Recorder recorder;
    BattleDriver driver{&recorder};
};

}  // namespace battle
