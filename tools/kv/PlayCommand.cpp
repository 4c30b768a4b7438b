#include "PlayCommand.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "GameStart.h"
#include "app/AppDelegate.h"
#include "app/SceneManager.h"
#include "engine/Director.h"
#include "engine/InputScript.h"
#include "engine/InputScriptRunner.h"
#include "engine/Scene.h"
#include "engine/sdl/OffscreenView.h"
#include "net/HTTPClient.h"

namespace {

struct PlayArgs {
    std::string script;
    int settleFrames = 30;
    ServerUrls servers;
};

}  // namespace

int playScript(const KvOptions& options, const std::string& scriptFile, int settleFrames,
               const ServerUrls& servers) {
    applyKvOptions(options);
    // The script is the player's own file, named from where kv runs, not a file of the data folder.
    std::ifstream in(scriptFile, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        std::cerr << "kv play: cannot read " << scriptFile << "\n";
        return 1;
    }
    engine::InputScript script;
    std::string error;
    if (!script.parse(text.str(), &error)) {
        std::cerr << "kv play: " << scriptFile << ": " << error << "\n";
        return 1;
    }
    std::vector<std::string> problems;
    if (!applyServerUrls(servers, &error, &problems)) {
        std::cerr << "kv play: " << error << "\n";
        return 2;
    }
    for (const std::string& problem : problems) std::cerr << "kv play: " << problem << "\n";
    AppDelegate app;
    if (!startGameAtStartScreen(app, options, &error)) {
        std::cerr << "kv play: " << dataFolderError(error) << "\n";
        return 1;
    }
    auto& director = engine::Director::instance();
    director.stepFrames(settleFrames);
    engine::InputScriptRunner runner(script);
    runner.setSceneIdSource(
        [] { return static_cast<int>(SceneManager::getInstance()->getCurrentSceneId()); });
    runner.setBusySource([] { return HTTPClient::instance()->requestsInFlight() > 0; });
    // Drawn only when a shot asks, so that a script without shots runs as fast as before.
    std::unique_ptr<engine::OffscreenView> view;
    runner.setShotTaker([&view](const std::string& file, std::string& fault) {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) {
            fault = "no screen is shown yet";
            return false;
        }
        if (!view) view = std::make_unique<engine::OffscreenView>();
        view->draw(*scene);
        if (view->savePng(file, &fault)) return true;
        if (fault.empty()) fault = "cannot write " + file;
        return false;
    });
    const bool ok = runner.run(&error);
    if (ok) director.stepFrames(settleFrames);

    nlohmann::json state = gameState();
    state["commandsPlayed"] = runner.commandsPlayed();
    state["commands"] = script.commands().size();
    state["frames"] = director.getFrameCount();
    state["gameEnded"] = director.isEnded();
    if (!ok) state["error"] = error;
    std::cout << state.dump() << "\n";
    // Nothing may answer into a game that is being taken down.
    HTTPClient::instance()->forgetRequests();
    director.reset();
    if (!ok) {
        std::cerr << "kv play: " << scriptFile << ": " << error << "\n";
        return 1;
    }
    return 0;
}

void addPlayCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    auto* cmd = app.add_subcommand(
        "play", "start the game headless, play an input script on its screens, print its state as JSON");
    auto args = std::make_shared<PlayArgs>();
    cmd->add_option("SCRIPT", args->script,
                    "input script: tap NAME | tap X Y | drag ... | back | wait N | wait scene K [S] | "
                    "wait widget NAME [S] | wait idle [S] | type NAME TEXT | shot FILE")
        ->required();
    cmd->add_option("--settle", args->settleFrames,
                    "frames to let pass before and after the script (default 30)")
        ->check(CLI::Range(0, 100000));
    cmd->add_option("--account-url", args->servers.accountUrl,
                    "account server base URL (default: config/Servers.json, KV_ACCOUNT_URL, local)");
    cmd->add_option("--game-url", args->servers.gameUrl,
                    "game server base URL (default: config/Servers.json, KV_GAME_URL, local)");
    cmd->callback([&options, &exitCode, args] {
        exitCode = playScript(options, args->script, args->settleFrames, args->servers);
    });
}
