#include "platform/DesktopDeviceId.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/UserFolders.h"

namespace platform {

namespace {

bool isId(const std::string& text) {
    if (text.size() != DesktopDeviceId::ID_LENGTH) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The stored id, or empty when the file is missing or holds anything else.
std::string readStored(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buffer[DesktopDeviceId::ID_LENGTH + 2];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return isId(text) ? text : std::string();
}

std::string makeId() {
    std::random_device entropy;
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < DesktopDeviceId::ID_LENGTH) {
        const unsigned bits = entropy();
        for (int shift = 0; shift < 32 && id.size() < DesktopDeviceId::ID_LENGTH; shift += 4)
            id += hex[(bits >> shift) & 0xF];
    }
    return id;
}

// Writes the id to a file of its own and links it into place, so that of two games started at
// once the first one's id is the one both keep.
void storeNew(const std::string& path, const std::string& id) {
    std::error_code error;
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string temp = path + ".new." + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string line = id + "\n";
    const bool written =
        ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (written && ::link(temp.c_str(), path.c_str()) != 0 && errno == EEXIST) {
        // Another start got there first, or the old file was damaged: only a damaged one is replaced.
        if (readStored(path).empty()) ::rename(temp.c_str(), path.c_str());
    }
    ::unlink(temp.c_str());
}

}  // namespace

std::string DesktopDeviceId::filePath() const {
    if (!file_.empty()) return file_;
    const std::string folder = UserFolders::configFolder();
    return folder.empty() ? std::string() : folder + "/device_id";
}

std::string DesktopDeviceId::read() {
    if (!id_.empty()) return id_;
    const std::string path = filePath();
    if (!path.empty()) id_ = readStored(path);
    if (!id_.empty()) return id_;
    std::string fresh = makeId();
    if (!path.empty()) {
        storeNew(path, fresh);
        // Whichever start placed its id first, every start keeps the stored one.
        const std::string stored = readStored(path);
        if (!stored.empty()) fresh = stored;
    }
    id_ = fresh;
    return id_;
}

}  // namespace platform
