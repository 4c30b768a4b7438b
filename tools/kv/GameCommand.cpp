#include "GameCommand.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "GameStart.h"
#include "PlayCommand.h"
#include "ServerCommand.h"
#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/sdl/SdlWindow.h"
#include "net/HTTPClient.h"
#include "platform/UserFolders.h"
#include "presentation/GameLoading.h"
#include "server/LocalServers.h"

namespace {

struct GameArgs {
    std::string db;
    std::string script;
    int settleFrames = 30;
};

std::string defaultDatabase() {
    const std::string state = platform::UserFolders::stateFolder();
    if (state.empty()) return "kv-game.db";
    std::error_code ignored;
    std::filesystem::create_directories(state, ignored);
    return state + "/local-servers.db";
}

int runGame(const KvOptions& options, const GameArgs& args) {
    server::ServerConfig config = kvServerConfig(options);
    config.databasePath = args.db.empty() ? defaultDatabase() : args.db;
    server::LocalServers servers(config);
    std::string error;
    if (!servers.start(&error)) {
        std::cerr << "kv game: " << error << "\n";
        return 1;
    }
    std::cerr << "kv game: account server " << servers.accountBaseUrl() << ", game server "
              << servers.gameBaseUrl() << "\n";
    const ServerUrls urls{servers.accountBaseUrl(), servers.gameBaseUrl()};
    if (!args.script.empty()) return playScript(options, args.script, args.settleFrames, urls);

    if (!applyServerUrls(urls, &error)) {
        std::cerr << "kv game: " << error << "\n";
        return 1;
    }
    const engine::Size design = engine::Director::instance().getWinSize();
    auto window = engine::SdlWindow::create("kv", static_cast<int>(design.width),
                                            static_cast<int>(design.height), &error);
    if (!window) {
        std::cerr << "kv game: cannot open a window (" << error
                  << "); kv game --script FILE plays headless\n";
        return 1;
    }
    AppDelegate app;
    // The player watches the loading screen; a definition file it cannot read is said once.
    GameLoading::reportOnStderr = true;
    startGameAtLoadingScreen(app, options);
    window->run();
    HTTPClient::instance()->forgetRequests();
    window.reset();
    engine::Director::instance().reset();
    return 0;
}

}  // namespace

void addGameCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    auto args = std::make_shared<GameArgs>();
    CLI::App* cmd =
        app.add_subcommand("game", "play the game in a window against local servers started on loopback");
    cmd->add_option("--db", args->db, "the local servers' database (default: in the user's state folder)");
    cmd->add_option("--script", args->script, "play this input script headless instead, as kv play does");
    cmd->add_option("--settle", args->settleFrames, "with --script: frames before and after it (default 30)")
        ->check(CLI::Range(0, 100000));
    cmd->callback([&options, &exitCode, args] { exitCode = runGame(options, *args); });
}
