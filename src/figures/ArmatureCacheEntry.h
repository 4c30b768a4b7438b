#pragma once
// One armature of the shared pool that the battle and the army editor draw their figures from.
#include <string>

#include "engine/Armature.h"
#include "engine/RefPtr.h"

struct ArmatureCacheEntry {
    bool inUse = false;
    std::string skeletonName;
    engine::RefPtr<engine::Armature> armature;  // never null
};
