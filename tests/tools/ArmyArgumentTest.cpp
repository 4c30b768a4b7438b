// kv army and kv battle take an army the same way: the text, or @FILE.
#include "ArmyArgument.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ArmyArgument, TextOrFileWithAnEmptyFileAnEmptyArmy) {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv_army_argument_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "empty.txt");
    // The file ends in a carriage return and line feed that the expected text lacks, so reading it
    // has to drop both.
    std::ofstream(dir / "army.txt") << "1[A]0[A]Guard[A]0\r\n";
    struct Case {
        std::string argument;
        std::optional<std::string> text;
    };
    // Empty text and a missing file differ: the first is a valid empty army, the second gives no
    // value.
    const Case cases[] = {
        {"1[A]0[A]Guard[A]0", "1[A]0[A]Guard[A]0"},
        {"", ""},
        {"@" + (dir / "army.txt").string(), "1[A]0[A]Guard[A]0"},
        {"@" + (dir / "empty.txt").string(), ""},
        {"@" + (dir / "missing.txt").string(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readArmyArgument(c.argument), c.text) << c.argument;
    std::filesystem::remove_all(dir);
}

}  // namespace
