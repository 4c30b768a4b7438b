// One off-screen frame of the battle screen at 1136 x 640 over a full battlefield: two armies of
// five full squads of one-cell fighters (180 figures), deployed by the battle on the screen's field.
#include <benchmark/benchmark.h>

#include <string>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "battle/BattleGlobal.h"
#include "definitions/MetaSquadSpeedEnum.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/sdl/OffscreenView.h"
#include "model/GridPos.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "screens/CBattleDisplayLayer.h"
#include "screens/CBattleLayer.h"
#include "figures/FigureSheets.h"
#include "figures/KVUtilsArmature.h"
#include "effects/GameRegistries.h"

namespace {

// Builds a new army of 5 squads with 3 x 6 cells each, so 90 units that all wear the same creature
// and weapon. The local RefPtr owns the army while it is filled, and the return hands that
// ownership to the caller.
engine::RefPtr<KV_MetaArmy> fullArmy(int creature, int weapon) {
    engine::RefPtr<KV_MetaArmy> army = engine::adopt(new KV_MetaArmy(1));
    // Ids run on across the squads, so no two units of one army share one: squad 2, x = 1, y = 2
    // gets 18 + 6 + 2 + 1 = 27.
    int id = 1;
    for (int s = 1; s <= 5; ++s) {
        KV_MetaSquad* squad = army->GetSquad(s);
        // Set before the cell loops, because each unit copies its speed from the squad.
        squad->speed = MetaSquadSpeedEnum::SPEED_SLOW;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 6; ++y) {
                engine::RefPtr<KV_MetaUnit> unit = engine::adopt(new KV_MetaUnit(id++));
                unit->loadout->set_creatureEquip(
                    engine::adopt(new MetaEquipement(1, ModelEquipementEnum::GetFromId(creature))).get());
                unit->loadout->set_weaponEquip(
                    engine::adopt(new MetaEquipement(1, ModelEquipementEnum::GetFromId(weapon))).get());
                unit->ChooseAnimSet();
                unit->speed = squad->speed;
                squad->AddUnit(GridPos(x, y), unit.get());
            }
    }
    return army;
}

// Times only the drawing: deployment and the march are done before the loop, and no frame is
// stepped inside it, so the battle does not advance between draws.
void BM_BattleScreenFrame(benchmark::State& state) {
    engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
    InstallGameRegistries();
    Singleton<DataPool>::instance().prepareGameData();
    Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_CN);
    g_isSoundOn = false;
    engine::Director& director = engine::Director::instance();
    director.reset();
    KVUtils::LoadFigureSheets();
    KVUtils::Armature_InstallCache();
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    director.runWithScene(scene.get());
    BattleGlobal& global = BattleGlobal::instance();
    engine::RefPtr<CBattleDisplayLayer> display(CBattleDisplayLayer::create());
    // The display layer is registered before the battle layer is created, then handed to it below.
    global.displayLayer = display;
    engine::RefPtr<CBattleLayer> screen(CBattleLayer::create());
    scene->addChild(screen.get());
    global.battleLayer = screen.get();
    screen->PlaceDisplayLayer(display.get());
    auto mine = fullArmy(1001, 2041);
    auto theirs = fullArmy(1002, 2041);
    global.InitRoundManager(mine.get(), theirs.get());
    // Calls the click handler directly with an ended touch instead of sending one through the
    // dispatcher.
    screen->onClickMakeWar(nullptr, engine::TouchEventType::Ended);
    director.stepFrames(120);  // the armies on the march
    engine::OffscreenView view;
    for (auto _ : state) {
        view.draw(*scene);
        // Makes the compiler treat the drawn memory as read, so the writes are not optimised away.
        benchmark::ClobberMemory();
    }
    // Read before AfterEndGame closes the battle.
    state.counters["figures"] = static_cast<double>(global.actors.size());
    // The global battle state outlives this function, so the update is stopped, the game ended and
    // both layer pointers cleared before the local references let go.
    screen->unschedule(CBattleLayer::UPDATE_KEY);
    global.AfterEndGame();
    global.battleLayer = nullptr;
    global.displayLayer = nullptr;
    director.reset();
    KVUtils::Armature_Uninstall();
}
BENCHMARK(BM_BattleScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace
