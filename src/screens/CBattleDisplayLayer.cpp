#include "screens/CBattleDisplayLayer.h"

#include "engine/Armature.h"
#include "figures/KVUtilsArmature.h"

namespace KVUtils {
bool isCreateAssetAll = false;
}

CBattleDisplayLayer* CBattleDisplayLayer::create() {
    return createWith(new CBattleDisplayLayer());
}

bool CBattleDisplayLayer::init() {
    if (!Layout::init()) return false;
    // The loading screen installs the figures' pool; a battle started without it still has figures.
    KVUtils::Armature_InstallCache();
    engine::BatchNode* batch = KVUtils::batchNode;
    if (!batch) return false;
    // A batch node made again after the pool was uninstalled has lost its sheet holder.
    if (!KVUtils::isCreateAssetAll || !batch->getChildByName(KVUtils::ASSET_ALL_SKELETON)) {
        KVUtils::isCreateAssetAll = true;
        if (engine::Armature* asset = engine::Armature::create(KVUtils::ASSET_ALL_SKELETON)) {
            asset->setName(KVUtils::ASSET_ALL_SKELETON);
            asset->setVisible(false);
            batch->addChild(asset, KVUtils::ASSET_ALL_Z_ORDER);
        }
    }
    // The previous battle's display layer is normally gone by now; a leftover one gives it up.
    if (batch->getParent()) batch->removeFromParent(false);
    figureBatchNode = batch;
    addChild(batch, FIGURE_BATCH_Z_ORDER);
    return true;
}
