#pragma once
// The layer inside the battle screen's field panel that holds every figure and effect sprite of a
// battle. The figures draw through the process-wide batch node, which each battle's display layer
// takes in behind its own children.
#include <string>

#include "engine/BatchNode.h"
#include "engine/Layout.h"

namespace KVUtils {
// The hidden "ASSET_ALL" armature has been put into the figures' batch node; it binds the shared
// figure sheet to that batch node for the whole process.
extern bool isCreateAssetAll;
inline constexpr int ASSET_ALL_Z_ORDER = 777;
inline const std::string ASSET_ALL_SKELETON = "ASSET_ALL";
}  // namespace KVUtils

class CBattleDisplayLayer : public engine::Layout {
public:
    static constexpr int FIGURE_BATCH_Z_ORDER = -1;

    static CBattleDisplayLayer* create();

    // Always KVUtils::batchNode; not owned (the batch node outlives every battle).
    engine::BatchNode* figureBatchNode = nullptr;

protected:
    CBattleDisplayLayer() = default;
    bool init() override;
};
