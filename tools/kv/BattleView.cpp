#include "BattleView.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <SDL.h>

#include "BattleEndBanner.h"
#include "BattleRecorder.h"
#include "WindowSound.h"
#include "app/KV_TextFactory.h"
#include "app/Sound.h"
#include "battle/BattleArmy.h"
#include "battle/BattleDriver.h"
#include "battle/BattleGlobal.h"
#include "battle/BattleSquad.h"
#include "battle/KV_Actor.h"
#include "battle/RoundManager.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/sdl/OffscreenView.h"
#include "engine/sdl/SdlWindow.h"
#include "screens/CBattleDisplayLayer.h"
#include "screens/CBattleLayer.h"
#include "figures/KVUtilsArmature.h"

namespace {

constexpr int kPixelsWide = 1136, kPixelsHigh = 640;

// The screen's own random picks (music, background) must not move the battle's draws: the
// battle then goes exactly as it goes without a screen.
class KeepRandomDraws {
public:
    KeepRandomDraws() {
        unsigned short probe[3] = {0, 0, 0};
        const unsigned short* now = seed48(probe);
        std::copy(now, now + 3, saved);
        seed48(saved);
    }
    ~KeepRandomDraws() { seed48(saved); }
    KeepRandomDraws(const KeepRandomDraws&) = delete;
    KeepRandomDraws& operator=(const KeepRandomDraws&) = delete;

private:
    unsigned short saved[3] = {0, 0, 0};
};

// What the battle tells its screen reaches the screen; the hits and deaths are counted for the
// report on the way.
class ScreenHooks : public BattleRecorder {
public:
    ScreenHooks() : BattleRecorder(nullptr) {}

    void ResetBtlTimer(int turnCount) override {
        if (screen) screen->ResetBtlTimer(turnCount);
    }
    void ShowResult(int result) override {
        if (screen) screen->ShowResult(result);
    }
    void ShowBattleUnitData(KV_MetaUnit* unit) override {
        if (screen) screen->ShowBattleUnitData(unit);
    }
    engine::Node* GetFuckMeLayer() override { return screen ? screen->GetFuckMeLayer() : nullptr; }

    CBattleLayer* screen = nullptr;
};

// One battle on its screen, built the way a fight-starting screen builds it.
class ScreenBattle {
public:
    ScreenBattle(const BattleSetup& setup, long seed) {
        // Nothing is heard from the command line; the random draws of the sounds still happen.
        g_isSoundOn = false;
        BattleGlobal::SeedRandom(seed);
        outcome.seed = seed;
        engine::Director& director = engine::Director::instance();
        director.reset();
        if (KV_TextFactory::LANGUAGE.size() == 0)
            Singleton<KV_TextFactory>::instance().SetLanguage(KV_TextFactory::LANGUAGE_CN);
        // The sheets, effect animations and armature pool came with the setup's loading.

        scene = engine::Scene::create();
        director.runWithScene(scene.get());
        BattleGlobal& global = BattleGlobal::instance();
        engine::RefPtr<CBattleDisplayLayer> display(CBattleDisplayLayer::create());
        global.displayLayer = display;
        {
            const KeepRandomDraws keep;
            screen = CBattleLayer::create();
        }
        hooks.screen = screen.get();
        global.battleLayer = &hooks;
        global.fightMode = BattleGlobal::FIGHT_CAMPAIGN;
        // The screen is in the running scene before the armies deploy, as on the phone.
        scene->addChild(screen.get());
        screen->PlaceDisplayLayer(display.get());
        global.InitRoundManager(setup.player.get(), setup.enemy.get());
        global.isFastSpeed = setup.fast;
        for (const KV_Actor* actor : global.actors)
            outcome.sides[actor->team == BattleGlobal::TEAM1 ? 0 : 1].actorsStart += 1;
    }
    ~ScreenBattle() {
        BattleGlobal& global = BattleGlobal::instance();
        if (screen) screen->unschedule(CBattleLayer::UPDATE_KEY);
        global.AfterEndGame();
        if (global.battleLayer == &hooks) global.battleLayer = nullptr;
        global.displayLayer = nullptr;
        if (KVUtils::batchNode && KVUtils::batchNode->getParent()) KVUtils::batchNode->removeFromParent();
        engine::Director::instance().reset();
    }
    ScreenBattle(const ScreenBattle&) = delete;
    ScreenBattle& operator=(const ScreenBattle&) = delete;

    // The make-war button.
    void Start() {
        screen->onClickMakeWar(nullptr, engine::TouchEventType::Ended);
        hooks.SetStartFrame(engine::Director::instance().getFrameCount());
    }
    void Step() {
        engine::Director::instance().mainLoop();
        ++frames;
        const RoundManager* round = Round();
        if (round && round->meleeStarted && meetTurn < 0) meetTurn = round->turnCount + 1;
    }
    RoundManager* Round() const { return BattleGlobal::instance().roundManager.get(); }
    bool Decided() const { return !Round() || Round()->result != RoundManager::RESULT_NONE; }
    bool OutOfFrames() const { return frames >= BattleDriver::FRAME_LIMIT; }
    int Turns() const { return Round() ? Round()->turnCount : 0; }

    void RunToEnd() {
        while (!Decided() && !OutOfFrames()) Step();
    }
    BattleOutcome Outcome() {
        const RoundManager* round = Round();
        if (!round) return outcome;
        outcome.result = round->result;
        outcome.turns = round->turnCount;
        for (int team : {BattleGlobal::TEAM1, BattleGlobal::TEAM2}) {
            SideOutcome& side = outcome.sides[team == BattleGlobal::TEAM1 ? 0 : 1];
            side.actorsLeft = 0;
            side.lifeLeft = 0;
            for (const auto& squad : round->ArmyOf(team)->squads)
                for (const auto& actor : squad->actors) {
                    if (actor->isRemoved) continue;
                    side.actorsLeft += 1;
                    side.lifeLeft += actor->life;
                }
            side.kills = hooks.SideOf(team).kills;
            side.damageDealt = hooks.SideOf(team).damageDealt;
        }
        return outcome;
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<CBattleLayer> screen;
    int meetTurn = -1;  // the turn in which the front squads met

private:
    ScreenHooks hooks;
    BattleOutcome outcome;
    uint64_t frames = 0;
};

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool savePicture(engine::OffscreenView& view, const std::string& file, std::string* error) {
    std::string why;
    if (view.savePng(file, &why)) return true;
    return fail(error, "cannot write " + file + (why.empty() ? "" : ": " + why));
}

}  // namespace

bool writeBattlePng(const BattleSetup& setup, long seed, const std::string& file, int atTurn,
                    std::string* error, BattleOutcome* outcome) {
    ScreenBattle battle(setup, seed);
    engine::OffscreenView view(kPixelsWide, kPixelsHigh);
    battle.Start();
    auto reached = [&] {
        if (atTurn >= 0) return battle.Turns() >= atTurn;
        // The fronts' turn has ended: the marching figures stand where they met.
        return battle.meetTurn >= 0 && battle.Turns() >= battle.meetTurn;
    };
    while (!reached() && !battle.Decided() && !battle.OutOfFrames()) battle.Step();
    view.draw(*battle.scene);
    if (!savePicture(view, file, error)) return false;
    if (outcome) {
        battle.RunToEnd();
        *outcome = battle.Outcome();
    }
    return true;
}

bool writeBattleFrames(const BattleSetup& setup, long seed, const std::string& dir, int every,
                       std::string* error, BattleOutcome* outcome,
                       const std::function<void(int written)>& progress) {
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made || !std::filesystem::is_directory(dir)) return fail(error, "cannot make the folder " + dir);
    every = std::max(1, every);
    ScreenBattle battle(setup, seed);
    engine::OffscreenView view(kPixelsWide, kPixelsHigh);
    battle.Start();
    int written = 0;
    for (uint64_t frame = 1; !battle.Decided() && !battle.OutOfFrames(); ++frame) {
        battle.Step();
        if (frame % static_cast<uint64_t>(every) != 0) continue;
        view.draw(*battle.scene);
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06d.png", ++written);
        if (!savePicture(view, (std::filesystem::path(dir) / name).string(), error)) return false;
        if (progress) progress(written);
    }
    if (outcome) *outcome = battle.Outcome();
    return true;
}

namespace {

// SDL falls back on drivers that show nothing when no display answers; a window there would run
// unseen for ever. Only a driver named on purpose (SDL_VIDEODRIVER) is taken as it is.
bool displayAnswers() {
    const bool named = std::getenv("SDL_VIDEODRIVER") != nullptr;
    // Without a display server to ask, SDL's probing only adds noise of its own.
    if (!named && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (named) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

int watchBattleInWindow(const BattleSetup& setup, long seed) {
    if (!displayAnswers()) {
        std::cerr << "no display\n";
        return 1;
    }
    // Until the game's result screens are installed, the outcome shows as a banner.
    const bool banner = !CBattleLayer::resultLayerMaker;
    if (banner)
        CBattleLayer::resultLayerMaker = [](int result) -> engine::Node* {
            return BattleEndBanner::create(result);
        };
    startWindowSound("kv battle");
    int status = 0;
    {
        // The battle first: setting up a fresh engine forgets the drawing phase a window installs.
        ScreenBattle battle(setup, seed);
        // A watched battle is heard; the sounds' random draws happen either way, so it is the same battle.
        g_isSoundOn = true;
        std::string why;
        std::unique_ptr<engine::SdlWindow> window =
            engine::SdlWindow::create("kv battle", kPixelsWide, kPixelsHigh, &why);
        if (window) {
            battle.Start();
            window->run();
        } else {
            std::cerr << "no display\n";
            status = 1;
        }
        g_isSoundOn = false;
    }
    stopWindowSound();
    if (banner) CBattleLayer::resultLayerMaker = nullptr;
    return status;
}
