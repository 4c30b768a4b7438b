#pragma once
// The loading screen's second step: the seven atlas pictures read on worker threads. Every frame it
// shows 50 % plus the share loaded; once all seven are in it adds their sprite frames, removes
// itself and lets the final step go.
#include "engine/Layer.h"

class LoadingScene;

class LoadingImages : public engine::Layer {
public:
    static LoadingImages* create(LoadingScene* scene);

    void update(float dt) override;
    int getLoadedCount() const { return loadedCount; }

protected:
    LoadingImages() = default;
    bool initWith(LoadingScene* scene);

private:
    LoadingScene* scene = nullptr;  // the owner, which holds this layer as its child
    int requestedCount = 0;
    int loadedCount = 0;
    bool done = false;
};
