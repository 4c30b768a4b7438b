/*
 * Resolves names against a data root and reads files whole or up to a limit. Reads go through
 * fullPath() and exists(), so a missing file gives an empty result instead of an exception.
 */
#include "engine/FileUtils.h"

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>

namespace engine {

FileUtils& FileUtils::instance() {
    static FileUtils files;
    return files;
}

FileUtils::FileUtils() {
    const char* env = std::getenv("KV_DATA_DIR");
    // An empty variable counts as unset.
    setDataRoot(env && *env ? env : "data");
}

void FileUtils::setDataRoot(const std::string& root) {
    // "data//" becomes "data"; the size test in the loop keeps a lone "/" from becoming empty.
    root_ = root;
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string FileUtils::fullPath(const std::string& name) const {
    // Absolute names bypass the data root.
    if (!name.empty() && name.front() == '/') return name;
    return root_ + "/" + name;
}

bool FileUtils::exists(const std::string& name) const {
    struct stat st {};
    // Directories and other non-regular files count as absent.
    return ::stat(fullPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FileUtils::readText(const std::string& name, std::size_t maxBytes) const {
    if (!exists(name)) return std::nullopt;
    std::ifstream in(fullPath(name), std::ios::binary);
    if (!in) return std::nullopt;
    // A limit of 0 means the whole file.
    if (maxBytes == 0) {
        // One read into a buffer of the file's size (the definition file is read at every start-up);
        // whatever a file the system gives no size for, or one that grew, holds beyond is appended.
        std::string data;
        struct stat st {};
        if (::stat(fullPath(name).c_str(), &st) == 0 && st.st_size > 0)
            data.resize(static_cast<std::size_t>(st.st_size));
        in.read(data.data(), static_cast<std::streamsize>(data.size()));
        // Cuts the buffer to what was read, in case the file shrank after stat.
        data.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        char chunk[4096];
        // A full first read has not met the end yet, so this loop runs at least once; a short one
        // skips it.
        while (in) {
            in.read(chunk, sizeof chunk);
            data.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad()) return std::nullopt;
        return data;
    }
    std::string data(maxBytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(maxBytes));
    // A file shorter than the limit gives just its own bytes, without zero padding.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

std::vector<uint8_t> FileUtils::readPrefix(const std::string& name, std::size_t bytes) const {
    std::vector<uint8_t> data;
    // A missing file and an empty one both give an empty vector.
    if (auto text = readText(name, bytes)) data.assign(text->begin(), text->end());
    return data;
}

}  // namespace engine
