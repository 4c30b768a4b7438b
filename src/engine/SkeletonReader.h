#pragma once
// Reads skeleton files (data/misc/bones/<NAME>.xml, described in data/misc/bones/FORMAT.md). A file
// is taken whole or not at all: any fault gives no skeleton and an error naming its place.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SaxParser.h"
#include "engine/SkeletonData.h"

namespace engine {

class SkeletonReader {
public:
    // Bounds that keep a hostile file from costing memory.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kMaxBones = 1024;
    static constexpr std::size_t kMaxAnimations = 1024;
    static constexpr int kMaxFrames = 100000;

    // Null when the document is not a valid skeleton; the error then says where and why.
    static std::shared_ptr<SkeletonData> read(std::string_view document, SaxError* error = nullptr);
    // A file of the data folder; a missing file is an error at line 0.
    static std::shared_ptr<SkeletonData> readFile(const std::string& name, SaxError* error = nullptr);
};

}  // namespace engine
