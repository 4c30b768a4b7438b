/*
 * Registers the battle command and runs it: the callback hands the parsed arguments to run, which
 * settles the seed, loads the armies and fights the battle once without a screen. That first run
 * gives the outcome, and its turn and frame counts are needed by the steps after it. The picture,
 * the frame series and the window each then get the same setup and seed. Progress and errors go to
 * standard error, and the report is printed last on standard output, so a failure in any step
 * before it leaves no report.
 */
#include "BattleCommand.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "BattleSetup.h"
#include "BattleView.h"
#include "figures/KVUtilsArmature.h"

namespace {

// The option parser writes straight into these fields, so their initial values are the defaults of
// the options.
struct BattleArguments {
    BattleOptions battle;
    // Stays empty when --seed is absent, so that a given 0 is still a real seed.
    std::optional<long> seed;
    bool json = false;
    std::string log;
    std::string png;              // a picture of the battle screen at one turn
    int atTurn = AT_FRONTS_MEET;  // that turn
    std::string frames;           // a folder for a picture every `every` frames
    int every = 1;
    // Tells an explicit --every 1 from the default 1; only the default brings the hint about the
    // number of pictures.
    bool everyGiven = false;
    bool window = false;  // the battle live in a window
};

// Where a file went, as the user can find it from anywhere.
std::string shownPath(const std::string& file) {
    // The error code overload keeps a failed lookup from throwing, and the name is then shown as
    // given. Normalizing works on the text alone: from /home/a, "../x.png" becomes /home/x.png.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(file, ec);
    return ec ? file : full.lexically_normal().string();
}

// Writing the frames of a long battle takes a while: a line on a terminal that counts them, and
// a line at every tenth elsewhere (a log).
class FrameProgress {
public:
    // The total is at least 1 because show divides by it. Descriptor 2 is standard error, where
    // the progress is written.
    explicit FrameProgress(uint64_t total)
        : total_(std::max<uint64_t>(1, total)), terminal_(isatty(2) != 0) {}
    void show(int written) {
        const auto done = static_cast<uint64_t>(written);
        // Integer division gives the tenths reached. With a total of 40, 3 pictures give 0 and
        // print nothing, 4 give 1 and print a line, and 5 to 7 still give 1 and stay quiet.
        const uint64_t tenth = done * 10 / total_;
        if (terminal_) {
            // The carriage return goes back to the start of the line, so each count overwrites the
            // one before.
            std::cerr << "\rkv battle: picture " << done << " of " << total_ << std::flush;
            shown_ = true;
        } else if (tenth > lastTenth_) {
            lastTenth_ = tenth;
            std::cerr << "kv battle: " << done << " of " << total_ << " pictures written\n";
        }
    }
    // Ends the overwritten line so that the next message starts on its own. A second call does
    // nothing, and neither does a call after output to a log.
    void finish() {
        if (shown_) std::cerr << "\n";
        shown_ = false;
    }

private:
    uint64_t total_;
    bool terminal_;
    bool shown_ = false;
    uint64_t lastTenth_ = 0;
};

// Teams are numbered from 1 although the sides are indexed from 0. The outcome appears both as a
// name and as its code, so a script can use either.
nlohmann::ordered_json asJson(const BattleOutcome& out) {
    nlohmann::ordered_json teams = nlohmann::ordered_json::array();
    for (int i = 0; i < 2; ++i) {
        const SideOutcome& s = out.sides[static_cast<std::size_t>(i)];
        teams.push_back({{"team", i + 1},
                         {"actorsStart", s.actorsStart},
                         {"actorsLeft", s.actorsLeft},
                         {"lifeLeft", s.lifeLeft},
                         {"kills", s.kills},
                         {"damageDealt", s.damageDealt}});
    }
    return {{"result", BattleSetup::ResultName(out.result)},
            {"resultCode", out.result},
            {"turns", out.turns},
            {"seed", out.seed},
            {"teams", teams}};
}

void printReadable(const BattleOutcome& out, const BattleSetup& setup) {
    const char* verdict = out.result == 1   ? "the player's army wins"
                          : out.result == 2 ? "the opponent wins"
                          : out.result == 3 ? "nobody wins"
                                            : "the battle is undecided";
    std::cout << "battle against " << setup.enemyName << ", seed " << out.seed << "\n";
    std::cout << BattleSetup::ResultName(out.result) << ": " << verdict << " after " << out.turns
              << " turns\n";
    const char* names[] = {"player ", "opponent"};
    for (int i = 0; i < 2; ++i) {
        const SideOutcome& s = out.sides[static_cast<std::size_t>(i)];
        std::cout << "  " << names[i] << " (team " << i + 1 << "): " << s.actorsLeft << " of "
                  << s.actorsStart << " fighters left, " << std::fixed << std::setprecision(1) << s.lifeLeft
                  << " life left, " << s.kills << " kills, " << s.damageDealt << " damage dealt\n";
        // std::cout is shared, so the fixed notation is taken off again after each side.
        std::cout.unsetf(std::ios::fixed);
    }
}

// Returns 0 when everything asked for was done, 1 for a failed load or write, or the window's own
// status.
int run(const KvOptions& common, const BattleArguments& args) {
    KvOptions options = common;
    // The command's own --seed comes first, then the seed of the common options, then the clock.
    // With 7 in the common options and --seed 9 here, the battle uses 9.
    if (args.seed) options.seed = args.seed;
    const long seed = options.seed ? *options.seed : static_cast<long>(std::time(nullptr));
    // The chosen seed is stored back before the options are applied, so they carry the same number
    // that the battle gets and the report prints.
    options.seed = seed;
    applyKvOptions(options);

    BattleSetup setup;
    std::string error;
    if (!setup.Load(args.battle, &error)) {
        std::cerr << "kv battle: " << error << "\n";
        return 1;
    }
    for (const std::string& warning : setup.warnings) std::cerr << "kv battle: " << warning << "\n";
    std::ofstream log;
    if (!args.log.empty()) {
        // The log is opened before the battle, so a path that cannot be written fails at once
        // instead of after the fight.
        log.open(args.log, std::ios::binary | std::ios::trunc);
        if (!log) {
            std::cerr << "kv battle: cannot write " << args.log << "\n";
            return 1;
        }
    }
    const BattleOutcome out = setup.Run(seed, args.log.empty() ? nullptr : &log);
    // The screen fights the very battle just reported: same seed, same armies.
    if (!args.png.empty()) {
        // Only a note: for --at-turn 30 in a battle of 24 turns the picture is still written.
        if (args.atTurn > out.turns)
            std::cerr << "kv battle: the battle ends after turn " << out.turns << ", before turn "
                      << args.atTurn << "; the picture shows its end\n";
        if (!writeBattlePng(setup, seed, args.png, args.atTurn, &error)) {
            std::cerr << "kv battle: " << error << "\n";
            return 1;
        }
        std::cerr << "kv battle: wrote the battle screen to " << shownPath(args.png) << "\n";
    }
    if (!args.frames.empty()) {
        // Rounds down, so 1000 frames with --every 30 are announced as 33 pictures. The lower
        // bound of 1 keeps the division valid for any value that reaches this point.
        const uint64_t pictures = out.frames / static_cast<uint64_t>(std::max(1, args.every));
        if (!args.everyGiven)
            std::cerr << "kv battle: --frames without --every writes every frame: " << pictures
                      << " pictures; --every K writes one every K frames\n";
        FrameProgress progress(pictures);
        if (!writeBattleFrames(setup, seed, args.frames, args.every, &error, nullptr,
                               [&progress](int written) { progress.show(written); })) {
            // The progress line is closed before the error is printed, or the message would
            // continue on the same terminal line.
            progress.finish();
            std::cerr << "kv battle: " << error << "\n";
            return 1;
        }
        progress.finish();
        std::cerr << "kv battle: wrote " << pictures << " pictures into " << shownPath(args.frames) << "\n";
    }
    if (args.window) {
        // A non-zero status from the window becomes the exit code, and no report is printed.
        if (const int status = watchBattleInWindow(setup, seed); status != 0) return status;
    }
    // The figures' pool lives until the program ends, as in the game.
    KVUtils::Armature_Uninstall();
    if (args.json)
        std::cout << asJson(out).dump() << "\n";
    else
        printReadable(out, setup);
    std::cout.flush();  // the report is out even when the process ends abruptly after a window
    return 0;
}

}  // namespace

// The parser keeps references to the fields of options, so the object must live until parsing is
// over.
void addBattleOptions(CLI::App& command, BattleOptions& options) {
    command.add_option("--player", options.player,
                       "the player's army text, or @FILE (default: the data folder's starter army)");
    command
        .add_option("--stage", options.stage,
                    "the opponent: a campaign stage main:CHAPTER:STAGE or branch:ACT:STAGE")
        ->capture_default_str();
    command.add_option("--enemy", options.enemy, "the opponent's army text, or @FILE (replaces --stage)");
    command.add_flag("--fast", options.fast, "double speed");
}

void addBattleCommand(CLI::App& app, const KvOptions& options, int& exitCode) {
    // The arguments are shared with the callback, which keeps them alive after this function
    // returns.
    auto args = std::make_shared<BattleArguments>();
    auto* battle = app.add_subcommand("battle", "run one battle without a screen and report it");
    addBattleOptions(*battle, args->battle);
    battle->add_option("--seed", args->seed, "seed of the battle's random draws (default: the time)");
    battle->add_flag("--json", args->json, "print the result as one JSON object");
    battle->add_option("--log", args->log, "write the battle log (JSON lines) to FILE");
    auto* png = battle->add_option("--png", args->png, "write the battle screen as a PNG picture to FILE");
    // The link to --png makes the parser reject --at-turn without it; --every depends on --frames
    // in the same way.
    battle
        ->add_option("--at-turn", args->atTurn,
                     "the turn of the picture (default: the turn in which the front squads meet)")
        ->check(CLI::NonNegativeNumber)
        ->needs(png);
    auto* frames = battle->add_option("--frames", args->frames, "write a picture every K frames into DIR");
    auto* every = battle->add_option("--every", args->every, "K, the frames between two pictures (default 1)")
                      ->check(CLI::PositiveNumber)
                      ->needs(frames);
    battle->add_flag("--window", args->window, "watch the battle in a window (needs a display)");
    battle->callback([&options, &exitCode, args, every] {
        // How often an option was given is known only once parsing is done, so it is read here and
        // not at registration.
        args->everyGiven = every->count() > 0;
        exitCode = run(options, *args);
    });
}
