#pragma once
// The skeletons of the game by name, each read once from data/misc/bones/<NAME>.xml and shared by
// every armature made from it. A skeleton that cannot be read is reported once on stderr and then
// stays absent until it is removed, so a figure asked for every turn does not flood the log.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SkeletonData.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager& instance();

    // Null when the skeleton's file is missing or malformed, or the name cannot name a file.
    std::shared_ptr<const SkeletonData> getSkeleton(const std::string& name);
    // Reads a skeleton file now, under the file's base name ("misc/bones/HERO.xml" gives "HERO"),
    // and adds the sprite frames of its sheet when it has one. False when the skeleton was not read.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // The same with the file read and parsed on a worker thread; the skeleton is added on the main
    // thread in a later frame, and progress then gets the share (0..1] of the asynchronous loads
    // asked so far that are done.
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, std::function<void(float)> progress);
    // A skeleton from a document held in memory; false (and one line on stderr) when it is malformed.
    bool addSkeleton(const std::string& name, std::string_view document);
    bool hasSkeleton(const std::string& name) const;
    // Forgets the skeleton, or its failure; armatures made from it keep their copy.
    void removeSkeleton(const std::string& name);
    void clear();

    // "misc/bones/<name>.xml"
    static std::string fileFor(const std::string& name);

private:
    ArmatureDataManager() = default;
    std::shared_ptr<const SkeletonData> load(const std::string& name, const std::string& file);

    // A null entry remembers a failed read.
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
    int asyncAsked_ = 0;
    int asyncDone_ = 0;
    unsigned generation_ = 0;  // loads still on their way when the cache is cleared are dropped
};

}  // namespace engine
