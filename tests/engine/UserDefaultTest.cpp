/*
 * Checks a key-value store that keeps preferences as text in an SQLite file. The store is one
 * shared instance, and setFilePath decides which file it works on: giving the same path again
 * reopens it, and ":memory:" makes it let go of the file. The tests write values, reopen and read
 * them back, so that the answers come from disk and not from memory. Others damage the file, kill
 * a writing process or change the environment, then look at the folder, at stderr or at the
 * database through a second connection. A fresh temporary folder for each test keeps them apart.
 */
#include "engine/UserDefault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// Reads through stream buffer iterators, which keep whitespace and zero bytes. A file that cannot
// be opened gives an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so bytes of a longer earlier version do not remain behind the new ones.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first column of the first row, read through a connection of the test's own.
std::string queryOne(const fs::path& file, const char* sql) {
    // The bracketed results tell apart a file that does not open, a query without a row and an SQL
    // NULL, so a failed comparison shows which it was. Opening read-only keeps a missing file from
    // being created.
    sqlite3* db = nullptr;
    std::string result = "<no database>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        result = "<no row>";
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement and is gone after finalize, so it is copied into
            // the result first.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            result = text ? text : "<null>";
        }
        // Finalize accepts the null statement that a failed prepare leaves.
        sqlite3_finalize(stmt);
    }
    // Closed after a failed open too, because SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return result;
}

// Counts newline characters, so a last line without one does not count: "a\nb" gives 1.
int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Sets an environment variable for the length of a test, or removes it.
class ScopedEnv {
  public:
    // The old value is copied, since the pointer from getenv may not survive the setenv below. A
    // null value removes the variable, while an empty text sets it to empty.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is removed again, not left behind as empty.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    // Empty when the variable was not set, which differs from a variable set to an empty text.
    std::optional<std::string> old_;
};

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters inside this buffer, so the string must be writable
        // and is read as the folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "kv-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.sqlite";
        prefs().setFilePath(file.string());
    }
    void TearDown() override {
        // Let go of the file before its folder goes.
        prefs().setFilePath(":memory:");
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static UserDefault& prefs() { return UserDefault::instance(); }
    // Drops the current connection and opens the same file anew, so later reads depend on what was
    // really stored.
    void reopen() { prefs().setFilePath(file.string()); }

    fs::path dir, file;
};

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveReopening) {
    // The limits of int, with 37 at index 2, which is read back as text below.
    const int ints[] = {0, -1, 37, INT_MAX, INT_MIN};
    const float floats[] = {0.1f, -3.5f, 1e-30f, FLT_MAX, FLT_TRUE_MIN};
    // 0.1 and 1/3 have no exact binary form. A double needs up to 17 significant digits in text to
    // come back the same, and the comparisons below are exact.
    const double doubles[] = {0.1, 1.0 / 3.0, -2.5e-300, 1e300, DBL_MAX};
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        prefs().setIntegerForKey("int" + n, ints[i]);
        prefs().setFloatForKey("float" + n, floats[i]);
        prefs().setDoubleForKey("double" + n, doubles[i]);
    }
    prefs().setBoolForKey("on", true);
    prefs().setBoolForKey("off", false);
    prefs().setStringForKey("account", "first");
    // A second write to a key replaces the first.
    prefs().setStringForKey("account", "Korvath");
    prefs().setStringForKey("GamePrefs", "1#1#1#100#100");

    reopen();
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        // 99 is not among the stored numbers, so falling back to the default cannot pass for a
        // real read.
        EXPECT_EQ(prefs().getIntegerForKey("int" + n, 99), ints[i]);
        EXPECT_EQ(prefs().getFloatForKey("float" + n, 99), floats[i]);
        EXPECT_EQ(prefs().getDoubleForKey("double" + n, 99), doubles[i]);
    }
    EXPECT_TRUE(prefs().getBoolForKey("on", false));
    // The default is the opposite of the stored flag, for the same reason.
    EXPECT_FALSE(prefs().getBoolForKey("off", true));
    EXPECT_EQ(prefs().getStringForKey("account"), "Korvath");
    EXPECT_EQ(prefs().getStringForKey("GamePrefs"), "1#1#1#100#100");
    // Numbers are kept as text, so an integer can be read through the string getter too.
    EXPECT_EQ(prefs().getStringForKey("int2"), "37");
}

TEST_F(UserDefaultTest, MissingOrDeletedKeysGiveTheDefaultButAnEmptyTextIsAValue) {
    EXPECT_FALSE(prefs().hasKey("dev_id"));
    // Without a given default the getters fall back to an empty text, 0 or false.
    EXPECT_EQ(prefs().getStringForKey("dev_id"), "");
    EXPECT_EQ(prefs().getStringForKey("dev_id", "none"), "none");
    EXPECT_EQ(prefs().getIntegerForKey("dev_id"), 0);
    EXPECT_EQ(prefs().getIntegerForKey("dev_id", -1), -1);
    EXPECT_FALSE(prefs().getBoolForKey("dev_id"));
    EXPECT_TRUE(prefs().getBoolForKey("dev_id", true));
    EXPECT_EQ(prefs().getFloatForKey("dev_id", 2.5f), 2.5f);
    EXPECT_EQ(prefs().getDoubleForKey("dev_id", -0.25), -0.25);

    prefs().setIntegerForKey("dev_id", 12);
    prefs().setStringForKey("account", "");
    prefs().deleteValueForKey("dev_id");
    // Deleting a key that was never set has no effect.
    prefs().deleteValueForKey("never-set");
    reopen();
    EXPECT_FALSE(prefs().hasKey("dev_id"));
    EXPECT_EQ(prefs().getIntegerForKey("dev_id", -1), -1);
    EXPECT_TRUE(prefs().hasKey("account"));
    // A stored empty text wins over the default, so "set to nothing" and "not set" stay different.
    EXPECT_EQ(prefs().getStringForKey("account", "none"), "");
}

TEST_F(UserDefaultTest, NumbersAreReadFromStoredTextLikeTheCLibrary) {
    struct Case {
        const char* text;
        int integer;
        bool flag;
        double real;
    };
    // An integer is read up to the first character that does not fit: "3.75" gives 3 and "1e3"
    // gives 1, though as a double it is 1000. Too large values stop at INT_MAX or INT_MIN. A flag
    // is true when the integer is not 0, or for the text "true"; so ".5" is false, while "1e-999"
    // is true although its double is 0.
    const Case cases[] = {
        {"42", 42, true, 42},
        {"  -17 apples", -17, true, -17},
        {"+8", 8, true, 8},
        {"3.75", 3, true, 3.75},
        {".5", 0, false, 0.5},
        {"1e3", 1, true, 1000},
        {"abc", 0, false, 0},
        {"", 0, false, 0},
        {"--5", 0, false, 0},
        {"0", 0, false, 0},
        {"99999999999", INT_MAX, true, 99999999999.0},
        {"-99999999999", INT_MIN, true, -99999999999.0},
        {"1e999", 1, true, HUGE_VAL},
        {"-1e999", -1, true, -HUGE_VAL},
        {"1e-999", 1, true, 0},
        {"true", 0, true, 0},
        {"false", 0, false, 0},
    };
    for (const auto& c : cases) {
        prefs().setStringForKey("v", c.text);
        // Text without a number gives 0 and not the default 77, since the key exists.
        EXPECT_EQ(prefs().getIntegerForKey("v", 77), c.integer) << c.text;
        EXPECT_EQ(prefs().getDoubleForKey("v", 77), c.real) << c.text;
        EXPECT_EQ(prefs().getFloatForKey("v", 77), static_cast<float>(c.real)) << c.text;
        // Passing the opposite flag as default makes a fallback fail the check.
        EXPECT_EQ(prefs().getBoolForKey("v", !c.flag), c.flag) << c.text;
    }
    // Beyond the range of a float, as strtof reads it.
    prefs().setStringForKey("v", "1e39");
    // The largest float is about 3.4e38, so 1e39 becomes infinity there while a double still holds
    // it.
    EXPECT_EQ(prefs().getFloatForKey("v"), HUGE_VALF);
    EXPECT_EQ(prefs().getDoubleForKey("v"), 1e39);
}

TEST_F(UserDefaultTest, KeysAndValuesWithQuotesSemicolonsAndUnicodeAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE prefs; --",
        "a;b;c",
        "%s%n%d",
        "back\\slash\ttab\nnewline",
        "  spaced  ",
        "\xE5\x9C\xB0\xE5\x9F\x8E \xE5\x9F\x8E\xE9\x98\xB2",  // CJK text
        "\xF0\x9F\x90\x89 dragon",                            // outside the basic plane
        "",
        std::string(100000, 'w'),
    };
    // The texts form a ring: each is a key whose value is the next one, and index 10 wraps round
    // to 0. That tries each text in both roles.
    for (std::size_t i = 0; i < texts.size(); ++i)
        prefs().setStringForKey(texts[i], texts[(i + 1) % texts.size()]);
    reopen();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(prefs().hasKey(texts[i])) << i;
        EXPECT_EQ(prefs().getStringForKey(texts[i], "missing"), texts[(i + 1) % texts.size()]) << i;
    }
    // Nothing was run as SQL: every key is one row of its own.
    prefs().setFilePath(":memory:");
    // The 11 texts must give 11 rows; the count also shows that the table still exists.
    EXPECT_EQ(queryOne(file, "SELECT count(*) FROM prefs"), std::to_string(texts.size()));
}

TEST_F(UserDefaultTest, AProcessKilledBetweenTwoWritesKeepsTheFirstAndASoundFile) {
    prefs().setStringForKey("before", "kept");
    // The child opens the file itself: an open connection must not cross a fork.
    prefs().setFilePath(":memory:");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // After the fork this is the child's own copy of the instance, so the parent's store is
        // not switched.
        UserDefault& store = UserDefault::instance();
        store.setFilePath(file.string());
        store.setStringForKey("A", "first");
        ::raise(SIGKILL);
        // SIGKILL cannot be caught, so no destructor or close runs and this write is not reached.
        // The _exit below would end the child without running the rest of the tests a second time.
        store.setStringForKey("B", "second");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The signal number has a meaning only if the child was ended by a signal, hence the assertion
    // first.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Killed with the write-ahead log still open, not closed cleanly.
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite-wal"));

    EXPECT_EQ(queryOne(file, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(queryOne(file, "PRAGMA journal_mode"), "wal");
    reopen();
    // The first write was complete before the kill, so it is found again although the log was left
    // open.
    EXPECT_EQ(prefs().getStringForKey("A"), "first");
    EXPECT_FALSE(prefs().hasKey("B"));
    EXPECT_EQ(prefs().getStringForKey("before"), "kept");
    // A left-over write-ahead log is normal recovery and must not count as damage.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt"));
}

TEST_F(UserDefaultTest, ADamagedFileIsMovedAsideOnceAndAFreshStoreWorks) {
    // A real store of several pages, closed cleanly so that all of it is in the main file.
    const fs::path model = dir / "model.sqlite";
    prefs().setFilePath(model.string());
    for (int i = 0; i < 200; ++i) prefs().setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
    prefs().setFilePath(":memory:");
    const std::string store = readBytes(model);
    // The tests below cut and blank by pages of 4096 bytes, so the store has to be larger than
    // four of them.
    ASSERT_GT(store.size(), 4u * 4096);
    std::string zeroedPage = store;
    // Blanks bytes 8192 to 12287, the third page; the header in the first page stays whole, so the
    // file still looks like a database at its start.
    std::fill(zeroedPage.begin() + 2 * 4096, zeroedPage.begin() + 3 * 4096, '\0');

    struct Case {
        const char* name;
        std::string bytes;
    };
    // 50 bytes is less than the 100-byte SQLite header, while 4096 bytes keep the header but lose
    // the pages it refers to.
    const Case cases[] = {
        {"garbage",
         std::string("this is no database, just the words of a broken save ") + std::string(5000, '#')},
        {"cut inside the header", store.substr(0, 50)},
        {"cut after the first page", store.substr(0, 4096)},
        {"a page of zeros", zeroedPage},
    };
    for (const auto& c : cases) {
        writeBytes(file, c.bytes);
        // Removes the copy of the previous case, so the one checked below must come from this one.
        fs::remove(dir / "prefs.sqlite.corrupt");
        ::testing::internal::CaptureStderr();
        reopen();
        // The model held key0 and key1. Neither may show up: the store starts empty and does not
        // salvage parts.
        EXPECT_FALSE(prefs().hasKey("key0")) << c.name;
        EXPECT_EQ(prefs().getIntegerForKey("key1", 5), 5) << c.name;
        prefs().setStringForKey("GamePrefs", "1#0#1#80#60");
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Capturing runs until after the first write, so the count covers opening, reading and
        // writing together: one line in total.
        EXPECT_EQ(countLines(said), 1) << c.name << ": " << said;
        EXPECT_NE(said.find(file.string()), std::string::npos) << c.name << ": " << said;

        // The damaged bytes are kept unchanged beside the new store.
        EXPECT_EQ(readBytes(dir / "prefs.sqlite.corrupt"), c.bytes) << c.name;
        ::testing::internal::CaptureStderr();
        reopen();
        // The second opening finds a good file: it keeps the value and says nothing.
        EXPECT_EQ(prefs().getStringForKey("GamePrefs"), "1#0#1#80#60") << c.name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
    }
}

TEST_F(UserDefaultTest, AnUnusablePathKeepsThePreferencesInMemory) {
    const fs::path folder = dir / "a-folder";
    fs::create_directory(folder);
    ::testing::internal::CaptureStderr();
    // SQLite cannot open a folder as a database, so nothing can be stored at this path.
    prefs().setFilePath(folder.string());
    prefs().setIntegerForKey("music", 80);
    EXPECT_EQ(prefs().getIntegerForKey("music"), 80);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(said), 1) << said;
    EXPECT_TRUE(fs::is_directory(folder));
    // Only a damaged database is moved aside; a folder in the way stays where it is.
    EXPECT_FALSE(fs::exists(dir / "a-folder.corrupt"));
}

TEST_F(UserDefaultTest, TheDefaultFileFollowsTheEnvironment) {
    struct Case {
        const char* prefsFile;
        const char* configHome;
        const char* home;
        const char* path;
    };
    // The first usable setting wins: the explicit file, then the configuration folder, then
    // .config in the home folder. An empty variable counts as unset, a relative configuration
    // folder is passed over, and a trailing slash is not doubled.
    const Case cases[] = {
        {"/srv/kv/p.sqlite", "/cfg", "/home/a", "/srv/kv/p.sqlite"},
        {"", "/cfg", "/home/a", "/cfg/kv/prefs.sqlite"},
        {nullptr, "/cfg/", "/home/a", "/cfg/kv/prefs.sqlite"},
        {nullptr, "relative/cfg", "/home/a", "/home/a/.config/kv/prefs.sqlite"},
        {nullptr, "", "/home/a", "/home/a/.config/kv/prefs.sqlite"},
        {nullptr, nullptr, "/home/b", "/home/b/.config/kv/prefs.sqlite"},
    };
    for (const auto& c : cases) {
        // The three guards end with each round, so a variable set for one case does not leak into
        // the next.
        ScopedEnv a("KV_PREFS_FILE", c.prefsFile), b("XDG_CONFIG_HOME", c.configHome), h("HOME", c.home);
        EXPECT_EQ(UserDefault::defaultFilePath(), c.path) << c.path;
    }

    // The default folder is made on first use.
    const fs::path config = dir / "config";
    ScopedEnv a("KV_PREFS_FILE", nullptr), b("XDG_CONFIG_HOME", config.c_str());
    // An empty path selects the default file, worked out from the environment set just above.
    prefs().setFilePath("");
    prefs().setStringForKey("dev_id", "d-1");
    EXPECT_EQ(prefs().getFilePath(), (config / "kv" / "prefs.sqlite").string());
    prefs().setFilePath(":memory:");
    EXPECT_EQ(queryOne(config / "kv" / "prefs.sqlite", "SELECT value FROM prefs WHERE key = 'dev_id'"),
              "d-1");
}

}  // namespace
