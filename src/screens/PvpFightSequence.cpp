/*
 * Starts a fight in two timed steps run as actions on the calling screen: the first adds a centred
 * label, the second builds the battle and replaces the running scene. The layers and the fight
 * mode go into the BattleGlobal singleton, and both armies are then handed to its round manager.
 */
#include "screens/PvpFightSequence.h"

#include "app/DataPool.h"
#include "app/KV_TextFactory.h"
#include "battle/BattleGlobal.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "model/KV_MetaArmy.h"
#include "screens/CBattleDisplayLayer.h"
#include "screens/CBattleLayer.h"

namespace {

void buildBattle(int fightMode, const std::string& opponentArmyText) {
    DataPool& pool = DataPool::instance();
    BattleGlobal& global = BattleGlobal::instance();
    // Without the player's progress there is no own army to take, so nothing is built and the
    // running scene stays.
    if (!pool.gameProgress) return;
    engine::RefPtr<CBattleDisplayLayer> display(CBattleDisplayLayer::create());
    if (!display) return;
    global.displayLayer = display;
    engine::RefPtr<KV_MetaArmy> opponent = engine::adopt(new KV_MetaArmy(-1));
    opponent->Decode(opponentArmyText);
    // Only the arena has an army of its own; for any other mode the selected army is taken, so a
    // friend fight needs no test.
    KV_MetaArmy* mine = fightMode == BattleGlobal::FIGHT_ARENA ? pool.gameProgress->PVPArmy()
                                                               : pool.gameProgress->CurrentSelectedArmy();

    engine::Scene* scene = engine::Scene::create();
    CBattleLayer* screen = CBattleLayer::create();
    if (!scene || !screen) return;
    scene->addChild(screen);
    global.battleLayer = screen;
    global.fightMode = fightMode;
    screen->PlaceDisplayLayer(display.get());
    global.InitRoundManager(mine, opponent.get());
    engine::Director::instance().replaceScene(scene);
}

}  // namespace

void PvpFightSequence::start(engine::Node* screen, int fightMode, const std::string& opponentArmyText) {
    if (!screen) return;
    // The second callback runs after this method has returned, so it captures a copy and not the
    // caller's reference.
    std::string army = opponentArmyText;
    screen->runAction(engine::Sequence::create(
        {engine::CallFunc::create([screen] {
             engine::Label* label =
                 engine::Label::create(KV_TextFactory::GetMsg("ID_LOADING"), "微软雅黑", LOADING_FONT_SIZE);
             if (!label) return;
             label->setPosition(engine::Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
             screen->addChild(label, LOADING_Z_ORDER);
         }),
         engine::DelayTime::create(STEP_SECONDS),
         engine::CallFunc::create([fightMode, army] { buildBattle(fightMode, army); })}));
}
