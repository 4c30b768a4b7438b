#pragma once
// The process-wide pool of armatures. Making an armature builds every bone of its skeleton, and a
// battle shows dozens of figures, so screens that draw through a batch node borrow pooled armatures
// and give them back instead of making new ones. The pool only grows until it is uninstalled.
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/BatchNode.h"
#include "engine/RefPtr.h"
#include "figures/ArmatureCacheEntry.h"

namespace KVUtils {

// The figure scale of the battlefield: one row of the grid is 100 units of a figure at this scale.
inline constexpr float ARMATURE_DEFAULT_SCALE = 0.5926f;
inline constexpr int ARMATURE_NORMAL_GROWTH = 6;
inline constexpr int ARMATURE_SPECIAL_GROWTH = 4;
inline const std::string ARMATURE_NORMAL_SKELETON = "HERO";

// The batch node through which the battle draws its figures; retained while the cache is installed.
extern engine::BatchNode* batchNode;
// "HERO" armatures.
extern std::vector<ArmatureCacheEntry*> armatureNormalTemplate;
extern int armatureNormalTemplateCount;
// Artillery armatures of every skeleton.
extern std::vector<ArmatureCacheEntry*> armatureSpecialTemplate;
extern int armatureSpecialTemplateCount;

// Creates the batch node and six free "HERO" armatures. Does nothing while already installed.
void Armature_InstallCache();
// A free armature of that skeleton, marked in use and visible; the pool grows when none is free.
// Null only when the skeleton cannot be made (unknown or unreadable), since the pool never holds null.
engine::Armature* Armature_GetFromCache(const std::string& skeletonName);
// Give a pooled armature back: it is reset, detached, loses its event handler, and the caller's
// reference becomes null. An armature the pool does not hold is left alone, reference included.
void Armature_RemoveFromThisLayerNor(engine::Armature*& ref);
void Armature_RemoveFromThisLayerNor(engine::RefPtr<engine::Armature>& ref);
void Armature_RemoveFromThisLayerSpe(engine::Armature*& ref);
void Armature_RemoveFromThisLayerSpe(engine::RefPtr<engine::Armature>& ref);
// Releases every pooled armature and the batch node. Views that still show a pooled armature keep
// their own reference to it.
void Armature_Uninstall();

}  // namespace KVUtils
