// kv: the game's command-line tool. Each subcommand lives in its own file and registers itself here.
#include <CLI/CLI.hpp>

#include "ArmyCommand.h"
#include "BattleCommand.h"
#include "DataCheckCommand.h"
#include "GameCommand.h"
#include "KvOptions.h"
#include "PlayCommand.h"
#include "ServerCommand.h"
#include "SimCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"kv: run, check and play the game from the command line"};
    // Exactly one subcommand is needed; a bare kv is a parse error.
    app.require_subcommand(1);
    // Declared before the subcommands are registered and alive until main returns, since callbacks
    // such as the one for sim keep references to it and to exitCode.
    KvOptions options;
    app.add_option("--data", options.dataDir, "data folder (default: $KV_DATA_DIR or ./data)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seed", options.seed, "seed of the random draws (default: the time)");

    int exitCode = 0;
    addArmyCommand(app, options, exitCode);
    addBattleCommand(app, options, exitCode);
    addDataCommand(app, options, exitCode);
    addGameCommand(app, options, exitCode);
    addPlayCommand(app, options, exitCode);
    addServerCommand(app, options, exitCode);
    addSimCommand(app, options, exitCode);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as a ParseError; exit prints the fitting text and
        // returns 0 for help, nonzero for real errors.
        return app.exit(e);
    }
    // Set by the subcommand's callback, which ran inside parse.
    return exitCode;
}
