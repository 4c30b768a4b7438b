// The army editor over a full army: 90 placed units of 60 unit types in the list. Opening it
// (building the screen and its first frame) must fit one frame at 60 frames a second; one frame of
// a drag over the squads must stay under 2 ms. Both are measured headless, as the game's logic
// runs; BM_OpenArmyEditorDrawn adds the off-screen drawing of that first frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "definitions/ModelEquipementEnum.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/OffscreenView.h"
#include "model/GridPos.h"
#include "model/KV_GameProgress.h"
#include "model/KV_MetaArmy.h"
#include "model/KV_MetaSquad.h"
#include "model/KV_MetaUnit.h"
#include "model/MetaEquipement.h"
#include "model/MetaPlayerEquipement.h"
#include "figures/FigureSheets.h"
#include "figures/KVUtilsArmature.h"
#include "figures/UnitView.h"
#include "screens/ArmyCreationScreen.h"

namespace {

constexpr int kUnitTypes = 60;

// Army 1 of a new progress: 60 one-cell unit types of varied pieces, 90 copies placed.
void fillArmy() {
    DataPool& pool = Singleton<DataPool>::instance();
    pool.loadGameProgress();
    KV_MetaArmy* army = pool.gameProgress->getArmy(1);
    const int creatures[] = {1001, 1002}, weapons[] = {2041, 2042, 2043, 2046, 2048},
              armours[] = {4151, 4165};
    for (int i = 0; i < kUnitTypes; ++i) {
        engine::RefPtr<KV_MetaUnit> unit = engine::adopt(new KV_MetaUnit(KV_MetaUnit::ID_NEW));
        auto piece = [](int id) {
            return engine::adopt(new MetaEquipement(3, ModelEquipementEnum::GetFromId(id)));
        };
        unit->loadout->set_creatureEquip(piece(creatures[i % 2]).get());
        unit->loadout->set_weaponEquip(piece(weapons[i % 5]).get());
        unit->loadout->set_armorEquip(piece(armours[i % 2]).get());
        unit->builtCount = 2;
        unit->availableCount = 2;
        army->AddInventoryUnit(unit.get());
    }
    int n = 0;
    for (int s = 1; s <= 5; ++s)
        for (int c = 0; c < KV_MetaSquad::CELL_COUNT; ++c, ++n) {
            KV_MetaUnit* type = army->GetUnitInventory()[n % kUnitTypes].get();
            army->AddUnitToArmyDecode(KV_MetaSquad::GetPosInSquad(c), type, army->GetSquad(s));
            type->availableCount = std::max(0, type->availableCount - 1);
        }
    army->GetUnitInventory()[0]->availableCount = 2;  // the first entry has copies to pick up
    army->pointBudget = 100000;                       // the bench looks at drawing, not at the budget
    pool.setArmyRequested(1);
}

void setUp() {
    static bool ready = false;
    engine::Director& director = engine::Director::instance();
    director.reset();
    if (!ready) {
        engine::FileUtils::instance().setDataRoot(std::string(KV_SOURCE_DIR) + "/data");
        Singleton<DataPool>::instance().prepareGameData();
        Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_CN);
        g_isSoundOn = false;
        ready = true;
    }
    KVUtils::LoadFigureSheets();
    fillArmy();
}

void BM_OpenArmyEditor(benchmark::State& state) {
    setUp();
    engine::Director& director = engine::Director::instance();
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    director.runWithScene(scene.get());
    director.stepFrames(1);
    for (auto _ : state) {
        ArmyCreationScreen* editor = ArmyCreationScreen::create();
        scene->addChild(editor);
        director.stepFrames(1);
        state.PauseTiming();
        state.counters["listEntries"] = static_cast<double>(editor->getListSize());
        scene->removeAllChildren();
        director.stepFrames(1);
        state.ResumeTiming();
    }
    director.reset();
}
BENCHMARK(BM_OpenArmyEditor)->Unit(benchmark::kMillisecond);

void BM_OpenArmyEditorDrawn(benchmark::State& state) {
    setUp();
    engine::Director& director = engine::Director::instance();
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    director.runWithScene(scene.get());
    director.stepFrames(1);
    engine::OffscreenView view;
    for (auto _ : state) {
        ArmyCreationScreen* editor = ArmyCreationScreen::create();
        scene->addChild(editor);
        director.stepFrames(1);
        view.draw(*scene);
        state.PauseTiming();
        scene->removeAllChildren();
        director.stepFrames(1);
        state.ResumeTiming();
    }
    director.reset();
}
BENCHMARK(BM_OpenArmyEditorDrawn)->Unit(benchmark::kMillisecond);

void BM_DragFrame(benchmark::State& state) {
    setUp();
    engine::Director& director = engine::Director::instance();
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    director.runWithScene(scene.get());
    ArmyCreationScreen* editor = ArmyCreationScreen::create();
    scene->addChild(editor);
    director.stepFrames(2);
    engine::TouchDispatcher& touches = director.getTouchDispatcher();
    // A copy of the first type picked up from the list and held until it follows the finger.
    const engine::Vec2 start = editor->listEntryCentre(0);
    touches.touchBegan(1, start);
    director.stepFrames(20);
    if (!editor->getDraggedView()) state.SkipWithError("no drag started");
    int k = 0;
    for (auto _ : state) {
        // Across the squads, cell by cell: every frame looks up a new cell and marks it.
        const int squad = (k / 18) % 5, cell = k % 18;
        touches.touchMoved(1, editor->cellCentre(squad, cell));
        director.stepFrames(1);
        ++k;
    }
    touches.touchEnded(1, editor->listEntryCentre(0));
    director.reset();
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
