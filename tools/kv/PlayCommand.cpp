#include "PlayCommand.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/SceneManager.h"
#include "engine/Director.h"
#include "engine/InputScript.h"
#include "engine/InputScriptRunner.h"

namespace {

int play(const KvOptions& options, const std::string& scriptFile, int settleFrames) {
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
    AppDelegate app;
    if (options.seed) app.setRandomSeed(*options.seed);
    app.applicationDidFinishLaunching();
    auto& director = engine::Director::instance();
    director.stepFrames(settleFrames);
    engine::InputScriptRunner runner(script);
    const bool ok = runner.run(&error);
    if (ok) director.stepFrames(settleFrames);
    std::cout << "played " << runner.commandsPlayed() << " of " << script.commands().size() << " commands in "
              << director.getFrameCount() << " frames; scene "
              << SceneManager::getInstance()->getCurrentSceneId()
              << (director.isEnded() ? ", game ended" : "") << "\n";
    if (!ok) {
        std::cerr << "kv play: " << scriptFile << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

void addPlayCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    auto* cmd = app.add_subcommand("play", "start the game headless and play an input script on its screens");
    auto script = std::make_shared<std::string>();
    auto settle = std::make_shared<int>(30);
    cmd->add_option("SCRIPT", *script, "input script: tap NAME | tap X Y | drag ... | back | wait N")
        ->required();
    cmd->add_option("--settle", *settle, "frames to let pass before and after the script (default 30)")
        ->check(CLI::Range(0, 100000));
    cmd->callback([&options, &exitCode, script, settle] { exitCode = play(options, *script, *settle); });
}
