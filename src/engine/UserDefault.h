#pragma once
// The device's key-value preference store: the local settings ("GamePrefs"), the device id and
// the last account name. Kept in a SQLite file so that a game killed between two writes keeps
// the first one and still opens the next time.
//
// Every value is kept as text. The numeric getters read that text the way the C library does:
// getIntegerForKey takes the leading decimal digits (none: 0), the float getters the leading
// number; only a missing key gives the caller's default. Main thread only.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
  public:
    static UserDefault& instance();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // The file used until another is set: $KV_PREFS_FILE, else $XDG_CONFIG_HOME/kv/prefs.sqlite,
    // else $HOME/.config/kv/prefs.sqlite.
    static std::string defaultFilePath();

    // Closes the current file and opens this one (its folder is created). An empty path means the
    // default file; ":memory:" keeps the preferences for this process only (tools, simulations).
    void setFilePath(const std::string& path);
    // The file in use; empty until the store is first used.
    const std::string& getFilePath() const { return path_; }

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setStringForKey(const std::string& key, const std::string& value);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    void setIntegerForKey(const std::string& key, int value);
    // "true" and "false" as written by setBoolForKey; any other text is true when its integer
    // reading is not 0.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setBoolForKey(const std::string& key, bool value);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    void setFloatForKey(const std::string& key, float value);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    void setDoubleForKey(const std::string& key, double value);

    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key);
    // Kept for callers written against stores that buffer: every set is already on disk.
    void flush() {}

  private:
    UserDefault() = default;
    ~UserDefault();

    enum class Connect { Ok, Broken, CannotOpen };

    void ensureOpen();
    void open(const std::string& path);
    Connect connect(const std::string& path, std::string& reason);
    void close();
    // False, with the reason extended, when the file cannot be moved.
    bool moveAside(std::string& reason);
    // Runs one statement with the key (and value) bound; returns its SQLite result code. A file
    // damaged while the game runs gives defaults and one report, and is moved aside when next opened.
    int execute(sqlite3_stmt* stmt, const std::string& key, const std::string* value, std::string* found);
    bool read(const std::string& key, std::string& value);
    void write(const std::string& key, const std::string& value);
    void erase(const std::string& key);
    void reportFailure(const char* what, int rc);

    std::string path_;
    bool failureReported_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
