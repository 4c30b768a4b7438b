/*
 * Appends one timestamped line per event to a log file. Login and logout go through report(),
 * which finds the path, builds the line and then writes it, opening and closing the file each
 * time. The mutex guards both the stored path and the writing.
 */
#include "platform/Analytics.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/UserFolders.h"

namespace platform {

namespace {

constexpr std::size_t MAX_FIELD = 256;

// One line per report, whatever the text holds.
std::string oneLine(const std::string& text) {
    // Bytes from 0x80 up are kept, so UTF-8 letters are not blanked; the cast stops them from
    // counting as negative.
    std::string out = text.substr(0, MAX_FIELD);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return out;
}

}  // namespace

Analytics& Analytics::instance() {
    static Analytics analytics;
    return analytics;
}

void Analytics::setFilePath(std::string path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
}

std::string Analytics::filePath() const {
    std::lock_guard lock(mutex_);
    if (!path_.empty()) return path_;
    const std::string folder = UserFolders::stateFolder();
    return folder.empty() ? std::string() : folder + "/analytics.log";
}

void Analytics::onLogin(const std::string& userId) {
    report("login", userId);
}

void Analytics::onLogout() {
    report("logout");
}

void Analytics::report(const std::string& event, const std::string& detail) {
    // Must run before the lock below: filePath() takes the same non-recursive mutex and would
    // deadlock.
    const std::string path = filePath();
    if (path.empty()) return;
    std::string line = std::to_string(static_cast<long long>(std::time(nullptr))) + ' ' + oneLine(event);
    if (!detail.empty()) line += ' ' + oneLine(detail);
    line += '\n';

    std::lock_guard lock(mutex_);
    std::error_code ignored;
    const std::filesystem::path file(path);
    // The error_code overload reports failure without throwing; if fopen then fails, the line is
    // dropped.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    if (std::FILE* f = std::fopen(path.c_str(), "a")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

}  // namespace platform
