/*
 * Runs local account and game servers inside this process and plays the game against them, either
 * through a script or in a window. The subcommand's callback calls runGame, which settles the
 * language, starts the servers and hands their addresses on. With a script the result of
 * playScript is the exit code; otherwise the window loop runs until it ends and the parts are
 * taken down in turn. A step that reports failure on the window path prints a message and gives
 * exit code 1.
 */
#include "GameCommand.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "GameStart.h"
#include "PlayCommand.h"
#include "ServerCommand.h"
#include "WindowSound.h"
#include "app/AppDelegate.h"
#include "app/KV_TextFactory.h"
#include "definitions/DefinitionText.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/sdl/SdlWindow.h"
#include "model/KV_GamePrefs.h"
#include "net/HTTPClient.h"
#include "platform/UserFolders.h"
#include "server/LocalServers.h"

namespace {

struct GameArgs {
    std::string db;
    std::string script;
    std::string language;  // zh, en, tw; empty: the stored preference, else the game's default
    int settleFrames = 30;
};

// The keys have to match the names that the --lang check accepts.
const std::map<std::string, int> kLanguages = {{"en", KV_TextFactory::LANGUAGE_EN},
                                               {"zh", KV_TextFactory::LANGUAGE_CN},
                                               {"tw", KV_TextFactory::LANGUAGE_TW}};

// The language the settings screen stored last (the first field of the preference record), if
// it names one of the three.
std::optional<int> storedLanguage() {
    const std::string record = engine::UserDefault::instance().getStringForKey(KV_GamePrefs::STORE_KEY, "");
    if (record.empty()) return std::nullopt;
    std::vector<std::string> fields;
    split(record, KV_GamePrefs::SEPARATOR, fields);
    if (fields.empty()) return std::nullopt;
    const int language = _ToInt(fields[0]);
    // The range test relies on LANGUAGE_EN being the lowest and LANGUAGE_TW the highest of the
    // three values.
    if (language < KV_TextFactory::LANGUAGE_EN || language > KV_TextFactory::LANGUAGE_TW) return std::nullopt;
    return language;
}

}  // namespace

std::optional<int> gameLanguage(const std::string& flag) {
    // An empty flag is not in the table, so it leads to the stored preference, as would any
    // unknown name.
    if (auto it = kLanguages.find(flag); it != kLanguages.end()) return it->second;
    return storedLanguage();
}

namespace {

std::string defaultDatabase() {
    const std::string state = platform::UserFolders::stateFolder();
    // Without a state folder the database is a file in the current working directory.
    if (state.empty()) return "kv-game.db";
    std::error_code ignored;
    std::filesystem::create_directories(state, ignored);
    return state + "/local-servers.db";
}

int runGame(const KvOptions& given, const GameArgs& args) {
    // A copy, because the options given are const and the language is filled in before the server
    // configuration is built from them.
    KvOptions options = given;
    options.language = gameLanguage(args.language);
    server::ServerConfig config = kvServerConfig(options);
    config.databasePath = args.db.empty() ? defaultDatabase() : args.db;
    // A local of this function, declared before the window and the app, so it is destroyed after
    // both and the servers object outlasts the game.
    server::LocalServers servers(config);
    std::string error;
    if (!servers.start(&error)) {
        std::cerr << "kv game: " << error << "\n";
        return 1;
    }
    std::cerr << "kv game: account server " << servers.accountBaseUrl() << ", game server "
              << servers.gameBaseUrl() << "\n";
    const ServerUrls urls{servers.accountBaseUrl(), servers.gameBaseUrl()};
    // Leaves before any window is created; playScript gets the addresses and has to apply them
    // itself.
    if (!args.script.empty()) return playScript(options, args.script, args.settleFrames, urls);

    if (!applyServerUrls(urls, &error)) {
        std::cerr << "kv game: " << error << "\n";
        return 1;
    }
    // The window takes its size from the director's design size, so the two agree from the start.
    const engine::Size design = engine::Director::instance().getWinSize();
    auto window = engine::SdlWindow::create("kv", static_cast<int>(design.width),
                                            static_cast<int>(design.height), &error);
    if (!window) {
        std::cerr << "kv game: cannot open a window (" << error
                  << "); kv game --script FILE plays headless\n";
        return 1;
    }
    startWindowSound("kv game");
    AppDelegate app;
    if (!startGameAtStartScreen(app, options, &error)) {
        std::cerr << "kv game: " << dataFolderError(error) << "\n";
        return 1;
    }
    window->run();
    // Reached only once the window loop has ended. The window is released explicitly here, ahead
    // of the director's reset, instead of at the end of the function.
    HTTPClient::instance()->forgetRequests();
    window.reset();
    engine::Director::instance().reset();
    stopWindowSound();
    return 0;
}

}  // namespace

void addGameCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    // The callback runs during parsing, after this function has returned, so the lambda shares
    // ownership of the values the options write into. It holds options and exitCode by reference,
    // and both must outlive the parse.
    auto args = std::make_shared<GameArgs>();
    CLI::App* cmd =
        app.add_subcommand("game", "play the game in a window against local servers started on loopback");
    cmd->add_option("--db", args->db, "the local servers' database (default: in the user's state folder)");
    cmd->add_option("--script", args->script, "play this input script headless instead, as kv play does");
    cmd->add_option("--lang", args->language,
                    "the language of the screens: zh (Simplified Chinese), en or tw (Traditional Chinese); "
                    "default: the one chosen in the settings, else Simplified Chinese")
        ->check(CLI::IsMember({"zh", "en", "tw"}));
    cmd->add_option("--settle", args->settleFrames, "with --script: frames before and after it (default 30)")
        ->check(CLI::Range(0, 100000));
    cmd->callback([&options, &exitCode, args] { exitCode = runGame(options, *args); });
}
