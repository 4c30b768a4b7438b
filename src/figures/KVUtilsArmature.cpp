#include "figures/KVUtilsArmature.h"

namespace KVUtils {

engine::BatchNode* batchNode = nullptr;
std::vector<ArmatureCacheEntry*> armatureNormalTemplate;
int armatureNormalTemplateCount = 0;
std::vector<ArmatureCacheEntry*> armatureSpecialTemplate;
int armatureSpecialTemplateCount = 0;

namespace {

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
        pool.push_back(entry);
    }
    count = static_cast<int>(pool.size());
    return pool.size() > first ? pool[first] : nullptr;
}

engine::Armature* take(std::vector<ArmatureCacheEntry*>& pool, int& count, const std::string& skeleton,
                       int growth) {
    for (ArmatureCacheEntry* entry : pool) {
        if (entry->inUse || entry->skeletonName != skeleton) continue;
        entry->inUse = true;
        entry->armature->setVisible(true);
        entry->armature->setScale(ARMATURE_DEFAULT_SCALE);
        return entry->armature.get();
    }
    // A new armature keeps the scale it was made with; every view sets its own scale anyway.
    ArmatureCacheEntry* entry = grow(pool, count, skeleton, growth);
    if (!entry) return nullptr;
    entry->inUse = true;
    entry->armature->setVisible(true);
    return entry->armature.get();
}

// True when the armature was the pool's and has been given back.
bool giveBack(std::vector<ArmatureCacheEntry*>& pool, engine::Armature* armature) {
    if (!armature) return false;
    for (ArmatureCacheEntry* entry : pool) {
        if (entry->armature.get() != armature) continue;
        // The armature may be the one whose event is being handled right now: keep it alive.
        engine::RefPtr<engine::Armature> keep(armature);
        armature->setScale(ARMATURE_DEFAULT_SCALE);
        armature->setOpacity(255);
        armature->setVisible(false);
        armature->getAnimation()->stop();
        // A figure that took this armature and is gone since must never hear its events.
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->removeFromParent(true);
        entry->inUse = false;
        return true;
    }
    return false;
}

void clear(std::vector<ArmatureCacheEntry*>& pool, int& count) {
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
