/*
 * Keeps parsed skeletons in a map by name, filled from a file read at once, a file read on a
 * worker, or a document in memory. A failed read is stored as a null entry, so the map tells a
 * name that failed from one not yet tried, and getSkeleton answers both kinds of hit without
 * reading again. Neither the map nor the load counters have a lock: the worker half of an
 * asynchronous load only reads and parses, and its completion changes them on the main thread.
 */
#include "engine/ArmatureDataManager.h"

#include <cstdio>
#include <memory>

#include "engine/AsyncLoader.h"
#include "engine/FileUtils.h"
#include "engine/SkeletonReader.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

namespace {

// Skeleton names become file names: nothing that could leave the bones folder.
bool isFileName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    // Neither '.' nor '/' is in the set, so "../HERO" fails at its first character.
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// The folder is cut off before the dot is looked for, so a dot in a folder name does no harm:
// "a.b/HERO" gives "HERO". Only the last extension goes: "HERO.v2.xml" gives "HERO.v2".
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos) base.resize(dot);
    return base;
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
    static ArmatureDataManager manager;
    return manager;
}

std::string ArmatureDataManager::fileFor(const std::string& name) {
    return "misc/bones/" + name + ".xml";
}

std::shared_ptr<const SkeletonData> ArmatureDataManager::getSkeleton(const std::string& name) {
    // Looked up before the name is checked, so a skeleton added under a name isFileName refuses,
    // such as "HERO.v2", is still found.
    if (auto it = skeletons_.find(name); it != skeletons_.end()) return it->second;
    if (!isFileName(name)) {
        std::fprintf(stderr, "ArmatureDataManager: no skeleton file can be named '%s'\n", name.c_str());
        skeletons_.emplace(name, nullptr);
        return nullptr;
    }
    return load(name, fileFor(name));
}

std::shared_ptr<const SkeletonData> ArmatureDataManager::load(const std::string& name,
                                                              const std::string& file) {
    SaxError error;
    std::shared_ptr<const SkeletonData> skeleton = SkeletonReader::readFile(file, &error);
    if (!skeleton) std::fprintf(stderr, "skeleton %s\n", error.describe(file).c_str());
    // Assigned rather than emplaced: a repeated load replaces what the name held, an earlier
    // failure included.
    skeletons_[name] = skeleton;
    return skeleton;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    if (!plistPath.empty() && FileUtils::instance().exists(plistPath))
        SpriteFrameCache::instance().addSpriteFramesWithFile(plistPath, imagePath);
    // The result speaks for the skeleton alone; a missing plist does not make it false.
    return load(baseName(configFilePath), configFilePath) != nullptr;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFilePath,
                                                   std::function<void(float)> progress) {
    ++asyncAsked_;
    // The completion compares this copy with the member, which clear() raises, to tell whether its
    // load is still wanted.
    const unsigned generation = generation_;
    // The caller's report may hold game objects, whose counts only the main thread may touch: the
    // worker carries it in a shared holder and never copies or destroys it.
    auto report = std::make_shared<std::function<void(float)>>(std::move(progress));
    // The file is read and parsed on a worker; the skeleton joins the cache on the main thread.
    AsyncLoader::instance().run([=, this]() -> AsyncLoader::Completion {
        // Filled on the worker and read in the completion, so it must outlive the job's own
        // locals.
        auto error = std::make_shared<SaxError>();
        std::shared_ptr<const SkeletonData> skeleton = SkeletonReader::readFile(configFilePath, error.get());
        return [=, this] {
            // Leaves before counting: clear() has zeroed the counters, and a stale load would
            // raise asyncDone_ for a request no longer in asyncAsked_. Its progress is not called
            // either.
            if (generation != generation_) return;  // the cache was cleared meanwhile
            if (!plistPath.empty() && FileUtils::instance().exists(plistPath))
                SpriteFrameCache::instance().addSpriteFramesWithFile(plistPath, imagePath);
            if (!skeleton) std::fprintf(stderr, "skeleton %s\n", error->describe(configFilePath).c_str());
            skeletons_[baseName(configFilePath)] = skeleton;
            ++asyncDone_;
            // A failed read counts as done too. With 4 loads asked, the second completion reports
            // 2 / 4 = 0.5.
            const float share = static_cast<float>(asyncDone_) / static_cast<float>(asyncAsked_);
            // Reset after the share is worked out, which would otherwise be 0 / 0, and before the
            // report, so that a load asked from within it starts a new count at 1.
            if (asyncDone_ == asyncAsked_) asyncDone_ = asyncAsked_ = 0;
            if (*report) (*report)(share);
        };
    });
}

bool ArmatureDataManager::addSkeleton(const std::string& name, std::string_view document) {
    SaxError error;
    std::shared_ptr<const SkeletonData> skeleton = SkeletonReader::read(document, &error);
    if (!skeleton) std::fprintf(stderr, "skeleton %s\n", error.describe(name).c_str());
    skeletons_[name] = skeleton;
    return skeleton != nullptr;
}

bool ArmatureDataManager::hasSkeleton(const std::string& name) const {
    auto it = skeletons_.find(name);
    // A null entry is a remembered failure and counts as absent.
    return it != skeletons_.end() && it->second;
}

void ArmatureDataManager::removeSkeleton(const std::string& name) {
    skeletons_.erase(name);
}

void ArmatureDataManager::clear() {
    skeletons_.clear();
    asyncAsked_ = asyncDone_ = 0;
    ++generation_;
}

}  // namespace engine
