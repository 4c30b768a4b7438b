/*
 * Checks the log that platform::Analytics writes, one line per event with a number in front, and
 * that a report which cannot be written is dropped quietly. The file path lives in a singleton, so
 * the tests set it themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <vector>

#include "TempFolder.h"
#include "platform/Analytics.h"

namespace {

// A file that does not exist gives an empty vector, just as an empty one does.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, ReportsAreTimedLinesInTheStateFolderEachKeptToOneLine) {
    TempFolder state;
    ScopedEnv xdg("XDG_STATE_HOME", state.path().c_str());
    auto& analytics = platform::Analytics::instance();
    analytics.setFilePath("");
    const std::string file = state.path() + "/kv/analytics.log";
    EXPECT_EQ(analytics.filePath(), file);

    analytics.onLogin("42");
    // The line break inside the value must come out as a space. Written raw, it would give four
    // lines, one of them reading like a logout.
    analytics.report("level", "3\nlogout");
    analytics.onLogout();
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 3u);
    const std::regex stamped("[0-9]+ (.*)");
    const char* bodies[] = {"login 42", "level 3 logout", "logout"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, stamped)) << lines[i];
        EXPECT_EQ(m[1], bodies[i]);
    }
}

TEST(Analytics, AFileThatCannotBeWrittenLosesOnlyTheReport) {
    TempFolder folder;
    // An ordinary file where a folder is needed makes opening the log fail even for root, whom
    // permission bits would not stop.
    const std::string blocker = folder.path() + "/file";
    std::ofstream(blocker) << "x";
    platform::Analytics::instance().setFilePath(blocker + "/analytics.log");
    platform::Analytics::instance().report("level", "1");
    EXPECT_EQ(linesOf(blocker), (std::vector<std::string>{"x"}));
    platform::Analytics::instance().setFilePath("");
}

}  // namespace
