/*
 * Builds the game's folder paths as text from the environment or, failing that, the password
 * database; no folder is created here.
 */
#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

// A lone "/" is kept: "/home/a//" becomes "/home/a", and "//" becomes "/".
std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string gameFolder(const char* xdgVariable, const char* underHome) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && *xdg == '/')
        return withoutTrailingSlashes(xdg) + "/kv";
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return {};
    // With HOME "/home/a/" the config folder is "/home/a/.config/kv"; underHome brings its own
    // leading slash.
    return withoutTrailingSlashes(home) + underHome + "/kv";
}

}  // namespace

std::string UserFolders::configFolder() {
    return gameFolder("XDG_CONFIG_HOME", "/.config");
}

std::string UserFolders::stateFolder() {
    return gameFolder("XDG_STATE_HOME", "/.local/state");
}

}  // namespace platform
