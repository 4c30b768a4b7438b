#include "figures/KVUtilsArmature.h"

#include <functional>
#include <queue>
#include <unordered_map>

namespace KVUtils {

engine::BatchNode* batchNode = nullptr;
std::vector<ArmatureCacheEntry*> armatureNormalTemplate;
int armatureNormalTemplateCount = 0;
std::vector<ArmatureCacheEntry*> armatureSpecialTemplate;
int armatureSpecialTemplateCount = 0;

namespace {

// What finds a pooled armature fast: each battle takes and gives back dozens, and the pools hold
// hundreds. A take hands out the first free entry of the skeleton in pool order, as a walk over the
// pool would, so every battle is dressed from the same armatures in the same order.
struct PoolIndex {
    using FreeEntries = std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>>;
    std::unordered_map<std::string, FreeEntries> freeBySkeleton;
    std::unordered_map<const engine::Armature*, std::size_t> entryOf;
};

PoolIndex normalIndex;
PoolIndex specialIndex;

PoolIndex& indexOf(const std::vector<ArmatureCacheEntry*>& pool) {
    return &pool == &armatureNormalTemplate ? normalIndex : specialIndex;
}

// Adds count free entries of the skeleton; an armature that cannot be made is left out, so the
// pool never hands out null. The first new entry, or null when none could be made.
ArmatureCacheEntry* grow(std::vector<ArmatureCacheEntry*>& pool, int& count, const std::string& skeleton,
                         int entries) {
    const std::size_t first = pool.size();
    for (int i = 0; i < entries; ++i) {
        engine::Armature* armature = engine::Armature::create(skeleton);
        if (!armature) break;  // the skeleton is missing: every further try fails alike
        auto* entry = new ArmatureCacheEntry();
        entry->skeletonName = skeleton;
        entry->armature = armature;
        PoolIndex& index = indexOf(pool);
        index.freeBySkeleton[skeleton].push(pool.size());
        index.entryOf.emplace(armature, pool.size());
        pool.push_back(entry);
    }
    count = static_cast<int>(pool.size());
    return pool.size() > first ? pool[first] : nullptr;
}

engine::Armature* take(std::vector<ArmatureCacheEntry*>& pool, int& count, const std::string& skeleton,
                       int growth) {
    PoolIndex& index = indexOf(pool);
    auto freeEntries = index.freeBySkeleton.find(skeleton);
    if (freeEntries != index.freeBySkeleton.end() && !freeEntries->second.empty()) {
        ArmatureCacheEntry* entry = pool[freeEntries->second.top()];
        freeEntries->second.pop();
        entry->inUse = true;
        entry->armature->setVisible(true);
        entry->armature->setScale(ARMATURE_DEFAULT_SCALE);
        return entry->armature.get();
    }
    // A new armature keeps the scale it was made with; every view sets its own scale anyway.
    const std::size_t first = pool.size();
    ArmatureCacheEntry* entry = grow(pool, count, skeleton, growth);
    if (!entry) return nullptr;
    // The first new entry is the smallest free one of its skeleton: it is the one handed out.
    PoolIndex::FreeEntries& grown = index.freeBySkeleton[skeleton];
    if (!grown.empty() && grown.top() == first) grown.pop();
    entry->inUse = true;
    entry->armature->setVisible(true);
    return entry->armature.get();
}

// True when the armature was the pool's and has been given back.
bool giveBack(std::vector<ArmatureCacheEntry*>& pool, engine::Armature* armature) {
    if (!armature) return false;
    PoolIndex& index = indexOf(pool);
    auto found = index.entryOf.find(armature);
    if (found == index.entryOf.end()) return false;
    ArmatureCacheEntry* entry = pool[found->second];
    // The armature may be the one whose event is being handled right now: keep it alive.
    engine::RefPtr<engine::Armature> keep(armature);
    armature->setScale(ARMATURE_DEFAULT_SCALE);
    armature->setOpacity(255);
    armature->setVisible(false);
    armature->getAnimation()->stop();
    // A figure that took this armature and is gone since must never hear its events.
    armature->getAnimation()->setMovementEventCallFunc(nullptr);
    armature->removeFromParent(true);
    if (entry->inUse) index.freeBySkeleton[entry->skeletonName].push(found->second);
    entry->inUse = false;
    return true;
}

void clear(std::vector<ArmatureCacheEntry*>& pool, int& count) {
    indexOf(pool) = PoolIndex();
    for (ArmatureCacheEntry* entry : pool) delete entry;
    pool.clear();
    count = 0;
}

}  // namespace

void Armature_InstallCache() {
    if (batchNode) return;
    batchNode = engine::BatchNode::create();
    batchNode->retain();
    grow(armatureNormalTemplate, armatureNormalTemplateCount, ARMATURE_NORMAL_SKELETON,
         ARMATURE_NORMAL_GROWTH);
}

engine::Armature* Armature_GetFromCache(const std::string& skeletonName) {
    if (skeletonName == ARMATURE_NORMAL_SKELETON)
        return take(armatureNormalTemplate, armatureNormalTemplateCount, skeletonName,
                    ARMATURE_NORMAL_GROWTH);
    return take(armatureSpecialTemplate, armatureSpecialTemplateCount, skeletonName, ARMATURE_SPECIAL_GROWTH);
}

void Armature_RemoveFromThisLayerNor(engine::Armature*& ref) {
    if (giveBack(armatureNormalTemplate, ref)) ref = nullptr;
}

void Armature_RemoveFromThisLayerNor(engine::RefPtr<engine::Armature>& ref) {
    if (giveBack(armatureNormalTemplate, ref.get())) ref.reset();
}

void Armature_RemoveFromThisLayerSpe(engine::Armature*& ref) {
    if (giveBack(armatureSpecialTemplate, ref)) ref = nullptr;
}

void Armature_RemoveFromThisLayerSpe(engine::RefPtr<engine::Armature>& ref) {
    if (giveBack(armatureSpecialTemplate, ref.get())) ref.reset();
}

void Armature_Uninstall() {
    clear(armatureNormalTemplate, armatureNormalTemplateCount);
    clear(armatureSpecialTemplate, armatureSpecialTemplateCount);
    if (batchNode) batchNode->release();
    batchNode = nullptr;
}

}  // namespace KVUtils
