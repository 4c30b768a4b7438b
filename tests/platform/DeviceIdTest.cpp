/*
 * Checks where DesktopDeviceId keeps its id, when it makes a new one, and how j_getDeviceId copies
 * the id of the installed DeviceId into a caller's buffer. A valid id is 32 lower-case hex digits,
 * stored with a line end after it. The file tests work in temporary folders, reached through
 * environment variables or an explicit path. The copy test installs sources with fixed ids and
 * puts the desktop one back at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "TempFolder.h"
#include "platform/DesktopDeviceId.h"
#include "platform/DeviceId.h"
#include "platform/j_getDeviceId.h"

namespace {

// Read as binary with the line end kept, so a missing or doubled one shows up in a comparison. A
// missing file reads as empty text.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool looksLikeAnId(const std::string& id) {
    // regex_match has to cover the whole text, so a 33rd digit or a trailing line end is refused.
    return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

TEST(DesktopDeviceId, TheFirstStartMakesAnIdThatEveryLaterStartReads) {
    TempFolder config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    const std::string file = config.path() + "/kv/device_id";

    // Each temporary object plays one start of the program; a later one can know the id only from
    // the file.
    const std::string first = platform::DesktopDeviceId().read();
    EXPECT_TRUE(looksLikeAnId(first)) << first;
    EXPECT_EQ(contentOf(file), first + "\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the id logs the device in: for this user only

    EXPECT_EQ(platform::DesktopDeviceId().read(), first);
    // Another machine, or this one after the file was deleted, gets another id.
    std::filesystem::remove(file);
    const std::string other = platform::DesktopDeviceId().read();
    EXPECT_TRUE(looksLikeAnId(other));
    EXPECT_NE(other, first);
}

TEST(DesktopDeviceId, TheFileLivesInTheXdgConfigFolderOrUnderHome) {
    TempFolder home;
    ScopedEnv homeEnv("HOME", home.path().c_str());
    struct Case {
        const char* xdg;  // nullptr: unset
        std::string file;
    };
    const Case cases[] = {
        {"/opt/cfg", "/opt/cfg/kv/device_id"},
        {"/opt/cfg//", "/opt/cfg/kv/device_id"},
        {"relative/cfg", home.path() + "/.config/kv/device_id"},  // the XDG rules ignore it
        {"", home.path() + "/.config/kv/device_id"},
        {nullptr, home.path() + "/.config/kv/device_id"},
    };
    for (const auto& c : cases) {
        // Set anew for each row and undone at its end. Only filePath() is asked, so /opt/cfg need
        // not exist.
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(platform::DesktopDeviceId().filePath(), c.file) << (c.xdg ? c.xdg : "unset");
    }
}

TEST(DesktopDeviceId, ADamagedFileIsReplacedByANewId) {
    TempFolder folder;
    const std::string file = folder.path() + "/device_id";
    // In turn: nothing, other text, capitals, one digit too many and half the digits. None is
    // repaired or cut to length; each leads to a new id.
    for (const char* damaged : {"", "garbage\n", "0123456789ABCDEF0123456789ABCDEF\n",
                                "0123456789abcdef0123456789abcdef0\n", "0123456789abcdef\n"}) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before read() opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        const std::string id = platform::DesktopDeviceId(file).read();
        EXPECT_TRUE(looksLikeAnId(id)) << damaged;
        EXPECT_EQ(contentOf(file), id + "\n") << damaged;
    }
}

TEST(DesktopDeviceId, WithoutAWritableFolderTheIdStillHoldsForThisRun) {
    TempFolder folder;
    const std::string blocker = folder.path() + "/not_a_folder";
    std::ofstream(blocker) << "x";
    platform::DesktopDeviceId source(blocker + "/kv/device_id");
    const std::string id = source.read();
    EXPECT_TRUE(looksLikeAnId(id));
    // The same object is asked again: with no file to read back, the id can only come from its
    // memory.
    EXPECT_EQ(source.read(), id);
}

class FixedDeviceId : public platform::DeviceId {
public:
    explicit FixedDeviceId(std::string id) : id(std::move(id)) {}
    std::string read() override { return id; }
    std::string id;
};

TEST(j_getDeviceId, CopiesNoMoreThanTheBufferHoldsAndAlwaysTerminates) {
    struct Case {
        std::string id;
        std::size_t size;
        std::string expected;
    };
    // The size includes the terminator: 16 leaves room for 15 characters, the 40-character id
    // needs 41, and size 1 yields empty text.
    const std::string longId(40, 'd');
    const Case cases[] = {
        {longId, 16, std::string(15, 'd')},
        {longId, 41, longId},
        {longId, 1, ""},
        {"", 16, ""},
        {"abc", 4, "abc"},
    };
    for (const auto& c : cases) {
        platform::DeviceId::install(std::make_unique<FixedDeviceId>(c.id));
        char buffer[64];
        // Filled with a character no id here contains, so the byte just past the given size shows
        // whether it was touched. Sizes must stay below 64 for that byte to lie inside the array.
        std::memset(buffer, '#', sizeof buffer);
        j_getDeviceId(buffer, c.size);
        EXPECT_EQ(std::string(buffer), c.expected) << c.size;
        EXPECT_EQ(buffer[c.size], '#') << "written past the buffer of " << c.size;
    }
    char untouched = '#';
    // With a size of zero there is no room even for the terminator, so nothing may be written.
    j_getDeviceId(&untouched, 0);
    EXPECT_EQ(untouched, '#');
    platform::DeviceId::install(std::make_unique<platform::DesktopDeviceId>());
}

}  // namespace
