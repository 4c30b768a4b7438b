/*
 * Runs the battle and sim commands inside the test process and checks their exit codes, JSON
 * reports and battle logs. The tests go through one helper that registers a command on a fresh
 * parser, feeds it the arguments and collects what it prints. Most checks are comparisons: two
 * runs that differ only in stepping, in worker count or in nothing at all must print the same
 * text, and for single battles write the same log. Logs go to paths in the temporary folder that
 * carry the process id and are removed once read. The helper swaps the buffer of std::cout, which
 * the whole process shares, so its calls must follow one another.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BattleCommand.h"
#include "KvOptions.h"
#include "SimCommand.h"
#include "engine/FileUtils.h"

namespace {

struct CommandRun {
    int exitCode;
    std::string out;
};

// kv NAME ARGS as the program runs it, its standard output captured.
CommandRun kvCommand(void (*add)(CLI::App&, const KvOptions&, int&), const std::string& name,
                     std::vector<std::string> args) {
    CLI::App app;
    KvOptions options;
    options.dataDir = KV_SOURCE_DIR "/data";
    int exitCode = 0;
    // The command is only registered here and runs during app.parse, where it sets exitCode
    // through the reference. Both options and exitCode therefore have to outlive that call.
    add(app, options, exitCode);
    args.insert(args.begin(), name);
    // CLI11 takes a vector of arguments from its back, so the list goes in reversed: battle --seed
    // 1 is passed as 1, --seed, battle.
    std::reverse(args.begin(), args.end());
    std::ostringstream captured;
    std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
    app.parse(args);
    // The old buffer goes back before captured is destroyed, or std::cout would be left writing to
    // a buffer that no longer exists.
    std::cout.rdbuf(previous);
    return {exitCode, captured.str()};
}

CommandRun kvBattle(std::vector<std::string> args) {
    return kvCommand(addBattleCommand, "battle", std::move(args));
}

// Reads the bytes unchanged, so that comparing two logs compares them exactly. A file that cannot
// be opened gives an empty string, which is why the tests also require a log that is not empty:
// two missing logs would compare equal.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

CommandRun kvSim(std::vector<std::string> args) {
    return kvCommand(addSimCommand, "sim", std::move(args));
}

TEST(BattleCommand, SteppingEveryFrameFightsTheSameBattle) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("kv_step_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The two runs are given different log paths, so equal output also means that the printed
    // report does not depend on where the log goes.
    const CommandRun jumped =
        kvBattle({"--stage", "main:2:5", "--json", "--seed", "4", "--log", dir + "/j.log"});
    const CommandRun stepped = kvBattle(
        {"--stage", "main:2:5", "--step-every-frame", "--json", "--seed", "4", "--log", dir + "/s.log"});
    ASSERT_EQ(jumped.exitCode, 0);
    ASSERT_EQ(stepped.exitCode, 0);
    EXPECT_EQ(jumped.out, stepped.out);
    EXPECT_FALSE(slurp(dir + "/s.log").empty());
    EXPECT_EQ(slurp(dir + "/j.log"), slurp(dir + "/s.log"));
    std::filesystem::remove_all(dir);
}

// Workers take the seeds in small batches: every seed is fought once, however many workers share
// them, and the sums do not depend on who fought which.
TEST(SimCommand, EverySeedIsFoughtOnceWhateverTheNumberOfWorkers) {
    // The single worker's output is the reference for the others. 37 runs do not divide evenly
    // among 4 workers (4 * 9 + 1) or 3 (3 * 12 + 1), so an uneven share is covered too.
    const CommandRun one = kvSim({"--stage", "main:1:3", "--runs", "37", "--jobs", "1", "--json"});
    const CommandRun four = kvSim({"--stage", "main:1:3", "--runs", "37", "--jobs", "4", "--json"});
    const CommandRun stepped =
        kvSim({"--stage", "main:1:3", "--runs", "37", "--jobs", "3", "--json", "--step-every-frame"});
    ASSERT_EQ(one.exitCode, 0);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(stepped.out, one.out);
    const auto summary = nlohmann::json::parse(one.out);
    EXPECT_EQ(summary["runs"], 37);
    // Each run counts under exactly one outcome, so a run lost or counted twice would move the sum
    // away from 37.
    EXPECT_EQ(summary["victories"].get<int>() + summary["draws"].get<int>() + summary["defeats"].get<int>(),
              37);
}

TEST(BattleCommand, TheSameSeedGivesTheSameReportAndLog) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("kv_battle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const CommandRun first = kvBattle({"--json", "--seed", "1", "--log", dir + "/1.log"});
    const CommandRun second = kvBattle({"--json", "--seed", "1", "--log", dir + "/2.log"});
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, second.out);
    const std::string log = slurp(dir + "/1.log");
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log, slurp(dir + "/2.log"));
    std::filesystem::remove_all(dir);

    const auto report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["seed"], 1);
    const int code = report["resultCode"];
    // Indexed directly by the result code; the empty entry at 0 only shifts the names to 1, 2 and
    // 3. The two range checks must come before the lookup, as they stop the test before a code
    // outside the array is used.
    const std::string names[] = {"", "victory", "defeat", "draw"};
    ASSERT_GE(code, 1);
    ASSERT_LE(code, 3);
    EXPECT_EQ(report["result"], names[code]);
    ASSERT_EQ(report["teams"].size(), 2u);
    // Someone lost everything, unless the time limit ended it.
    const int left1 = report["teams"][0]["actorsLeft"], left2 = report["teams"][1]["actorsLeft"];
    EXPECT_TRUE(left1 == 0 || left2 == 0);
    // Victory needs survivors as well as a beaten opponent: 3 against 0 left must give code 1,
    // while 0 against 0 must give another code.
    EXPECT_EQ(code == 1, left2 == 0 && left1 > 0);
}

TEST(BattleCommand, AStageThatDoesNotExistIsAnErrorAndAnEmptyArmyLosesAtOnce) {
    EXPECT_EQ(kvBattle({"--stage", "main:99:1", "--seed", "1"}).exitCode, 1);
    EXPECT_EQ(kvBattle({"--stage", "side:1:1", "--seed", "1"}).exitCode, 1);
    // The enemy text has a header but no units, so that side starts with 0 actors and the battle
    // is decided before a turn is played.
    const CommandRun empty =
        kvBattle({"--player", "", "--enemy", "1[A]0[A]Nobody[A]0", "--json", "--seed", "2"});
    ASSERT_EQ(empty.exitCode, 0);
    const auto report = nlohmann::json::parse(empty.out);
    EXPECT_EQ(report["result"], "victory");
    EXPECT_EQ(report["turns"], 0);
    EXPECT_EQ(report["teams"][1]["actorsStart"], 0);
}

// A designer follows an effect through the log: the kill triggers of this stage's opponents fire.
// Every line says what it records, turns included, so that a reader can filter on one field.
TEST(BattleCommand, TheLogShowsEveryEffectFiring) {
    const std::string log =
        std::filesystem::temp_directory_path() / ("kv_effects_" + std::to_string(::getpid()) + ".log");
    ASSERT_EQ(kvBattle({"--stage", "main:3:8", "--seed", "1", "--log", log}).exitCode, 0);
    std::ifstream in(log);
    std::vector<std::string> kinds;
    std::set<std::string> events;
    for (std::string line; std::getline(in, line);) {
        // The log holds one JSON object per line, so each line is parsed by itself and a malformed
        // one fails the test.
        const auto event = nlohmann::json::parse(line);
        ASSERT_TRUE(event.contains("event")) << line;
        // Collected before the filter below skips the other events, so the set covers the whole
        // log.
        events.insert(event["event"].get<std::string>());
        if (event.value("event", "") != "effect") continue;
        EXPECT_TRUE(event.contains("turn") && event.contains("frame") && event.contains("owner"));
        EXPECT_GE(event["id"].get<int>(), 1);
        EXPECT_FALSE(event["touched"].empty());
        kinds.push_back(event["kind"]);
    }
    std::filesystem::remove(log);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "OnKillHeal"), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "OnKillRaiseUndead"), kinds.end());
    // An exact match: an event name that is new in the log fails here just as a missing one does.
    // It relies on the fixed stage and seed producing all five.
    EXPECT_EQ(events, (std::set<std::string>{"turn", "hit", "death", "summon", "effect"}));
}

}  // namespace
