// What kv battle and kv army say on standard error when the user's input is not what it seems:
// an army text with no army record, a stage that does not exist, a picture after the end, a data
// folder that cannot be read, a picture for every frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ArmyCommand.h"
#include "BattleCommand.h"
#include "KvOptions.h"
#include "engine/FileUtils.h"

namespace {

// Runs the battle and army commands inside the test process and checks their exit codes and the
// wording of what they write to standard error. Each test hands kv() a command line and a data
// folder, gets back a Said, and searches its text with says(). The data root and the standard
// streams belong to the whole process, so kv() puts them back after each run. Tests that need
// folders name them by process id and delete them at the end.
struct Said {
    int exitCode;
    std::string err;
};

// kv ARGS with the data folder dataDir; what it said on standard error.
Said kv(std::vector<std::string> args, const std::string& dataDir = KV_SOURCE_DIR "/data") {
    // The data root is shared by the whole process and a run may point it elsewhere, so it is kept
    // here and restored below.
    const std::string previousRoot = engine::FileUtils::instance().getDataRoot();
    CLI::App app;
    KvOptions options;
    options.dataDir = dataDir;
    int exitCode = 0;
    addBattleCommand(app, options, exitCode);
    addArmyCommand(app, options, exitCode);
    // CLI11 takes a vector of arguments last one first: army show hello must arrive as hello,
    // show, army.
    std::reverse(args.begin(), args.end());
    std::ostringstream out;
    // Swallows the normal output of the command; cout must get its old buffer back before out goes
    // out of scope.
    std::streambuf* previous = std::cout.rdbuf(out.rdbuf());
    ::testing::internal::CaptureStderr();
    // The chosen command runs inside parse, so exitCode and the captured text are complete once it
    // returns.
    app.parse(args);
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::cout.rdbuf(previous);
    engine::FileUtils::instance().setDataRoot(previousRoot);
    return {exitCode, err};
}

bool says(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(CommandMessages, UnusualInputIsNamedOnStandardError) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::vector<std::string> said;  // each must appear
    };
    // The leading @ has the army read from the file; the bare path would count as a text with no
    // army record.
    const std::string starter = "@" KV_SOURCE_DIR "/data/config/StarterArmy.txt";
    // A text without an army record only earns a notice and exit code 0, while an unknown stage
    // ends with 1.
    const Case cases[] = {
        {{"army", "show", "hello"}, 0, {"hello holds no army record", "empty army"}},
        {{"army", "show", starter}, 0, {}},
        {{"battle", "--seed", "1", "--player", "just words"},
         0,
         {"--player just words holds no army record"}},
        {{"battle", "--seed", "1", "--enemy", "x"}, 0, {"--enemy x holds no army record"}},
        {{"battle", "--seed", "1", "--player", starter}, 0, {}},
        {{"battle", "--seed", "1", "--stage", "main:9:1"},
         1,
         {"no campaign stage main:9:1", "the stages are main:1:1-8, main:2:1-8", "branch:1:1-6"}},
    };
    for (const Case& c : cases) {
        const Said s = kv(c.args);
        const std::string what = c.args[0] + " " + c.args.back();
        EXPECT_EQ(s.exitCode, c.exitCode) << what << ": " << s.err;
        for (const std::string& part : c.said) EXPECT_TRUE(says(s.err, part)) << what << ": " << s.err;
        // An empty list demands complete silence, which the loop above would not check: a valid
        // army must bring no notice.
        if (c.said.empty()) {
            EXPECT_EQ(s.err, "") << what;
        }
    }
}

TEST(CommandMessages, PicturesPastTheEndAndOfEveryFrameAreAnnounced) {
    // The process id keeps test processes running side by side out of each other's pictures.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv_messages_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Stage main:1:1 with seed 1 is decided in turn 19.
    const Said late = kv({"battle", "--seed", "1", "--png", (dir / "late.png").string(), "--at-turn", "400"});
    // Asking for a turn past the end is no failure: the picture is still written, with a notice.
    EXPECT_EQ(late.exitCode, 0);
    EXPECT_TRUE(says(late.err, "the battle ends after turn 19, before turn 400")) << late.err;
    EXPECT_TRUE(says(late.err, "wrote the battle screen to " + (dir / "late.png").string())) << late.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "late.png"));

    // Against an empty army the battle is over in a few frames.
    const std::string nobody = "1[A]0[A]Nobody[A]0";
    const Said frames = kv({"battle", "--seed", "1", "--enemy", nobody, "--frames", (dir / "all").string()});
    ASSERT_EQ(frames.exitCode, 0) << frames.err;
    // Counted on disk, so the numbers in the messages are held against the files really there.
    const auto written = std::distance(std::filesystem::directory_iterator(dir / "all"), {});
    EXPECT_TRUE(says(frames.err,
                     "--frames without --every writes every frame: " + std::to_string(written) + " pictures"))
        << frames.err;
    EXPECT_TRUE(
        says(frames.err, std::to_string(written) + " of " + std::to_string(written) + " pictures written"))
        << frames.err;
    // With a single picture, written / 2 would be 0 and the check below would pass on an empty
    // folder.
    ASSERT_GT(written, 1);
    const Said some =
        kv({"battle", "--seed", "1", "--enemy", nobody, "--frames", (dir / "some").string(), "--every", "2"});
    EXPECT_FALSE(says(some.err, "without --every")) << some.err;
    // The division rounds down: 7 frames must give 3 pictures, so an odd last frame adds none.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "some"), {}), written / 2);
    std::filesystem::remove_all(dir);
}

TEST(CommandMessages, AnUnreadableDataFolderIsNamedWithTheWaysToChooseAnother) {
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("kv_nodata_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // Both commands must report the folder alike, though their other arguments differ.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"battle", "--seed", "1"}, std::vector<std::string>{"army", "show", "x"}}) {
        const Said s = kv(args, empty.string());
        EXPECT_EQ(s.exitCode, 1) << args[0];
        EXPECT_TRUE(says(s.err, "data folder " + empty.string())) << s.err;
        EXPECT_TRUE(says(s.err, "--data DIR or KV_DATA_DIR")) << s.err;
    }
    std::filesystem::remove_all(empty);
}
