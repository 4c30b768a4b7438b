#pragma once
// Files of the game, rooted at the data folder (KV_DATA_DIR, or --data on the command line).
// Relative names such as "config/PrepareData.plist" are resolved against that root; absolute
// names are used as they stand.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    void setDataRoot(const std::string& root);
    const std::string& getDataRoot() const { return root_; }
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The whole file, or nothing when it cannot be read. maxBytes 0: no limit.
    std::optional<std::string> readText(const std::string& name, std::size_t maxBytes = 0) const;
    // The first bytes of a file (picture headers), fewer when the file is shorter.
    std::vector<uint8_t> readPrefix(const std::string& name, std::size_t bytes) const;

private:
    FileUtils();
    std::string root_;
};

}  // namespace engine
