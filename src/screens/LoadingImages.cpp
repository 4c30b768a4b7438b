/*
 * Requests the atlas pictures and turns the count of finished ones into the upper half of the
 * loading bar. The callbacks only count and set done; update, polling each frame, does the closing
 * work: sprite frames, handover, removal.
 */
#include "screens/LoadingImages.h"

#include <string>

#include "engine/RefPtr.h"
#include "engine/TextureCache.h"
#include "figures/GameLoading.h"
#include "screens/LoadingScene.h"

LoadingImages* LoadingImages::create(LoadingScene* scene) {
    auto* layer = new LoadingImages();
    if (!layer->initWith(scene)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LoadingImages::initWith(LoadingScene* owner) {
    if (!Layer::init()) return false;
    scene = owner;
    engine::TextureCache::instance().removeUnusedTextures();
    // Set before the first request, so that a callback arriving early is not compared with 0 and
    // taken for the last.
    requestedCount = static_cast<int>(GameLoading::ATLASES.size());
    for (const char* atlas : GameLoading::ATLASES) {
        engine::RefPtr<LoadingImages> self(this);
        // A picture that cannot be read still counts: the step must end, and the cache says why.
        engine::TextureCache::instance().addImageAsync(std::string(atlas) + ".png",
                                                       [self](engine::Texture2D*) {
                                                           if (++self->loadedCount >= self->requestedCount)
                                                               self->done = true;
                                                       });
    }
    scheduleUpdate();
    return true;
}

void LoadingImages::update(float) {
    // Three of seven pictures give 21.4, cut to 21, so 71 % is shown. This runs before the done
    // test, so the last frame still reports 100 %.
    if (scene)
        scene->SetLoadingPercent(
            static_cast<int>(static_cast<float>(loadedCount) / static_cast<float>(requestedCount) * 50) + 50);
    if (!done) return;
    unscheduleUpdate();
    // The sheets wait until every picture request has been answered, and are added before the next
    // step is released.
    GameLoading::addAtlasSheets();
    LoadingScene::LoadingNext(2);
    removeFromParent(true);
}
