#pragma once
// The loading screen's first step: the fifteen figure skeletons read on worker threads. Every frame
// it shows the share done as 0 to 50 %; once all are in it removes itself and lets the next step go.
#include "engine/Layer.h"

class LoadingScene;

class LoadingBones : public engine::Layer {
public:
    static LoadingBones* create(LoadingScene* scene);

    void update(float dt) override;
    float getProgress() const { return progress; }

protected:
    LoadingBones() = default;
    bool initWith(LoadingScene* scene);

private:
    LoadingScene* scene = nullptr;  // the owner, which holds this layer as its child
    float progress = 0;
    bool done = false;
};
