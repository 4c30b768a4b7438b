#pragma once
// The loading screen (scene 0): a logo in a ring of fire over the background, a progress bar, a
// status line and changing tips, while it loads in three steps everything the game needs before
// the start screen: the figure skeletons (0 to 50 %), the seven shared atlases (50 to 100 %), then
// the effect animations, the armature pool and the definitions. The first two steps run on worker
// threads, each watched by a short-lived layer that reports progress and removes itself; then the
// start screen follows with a fade through black.
#include <string>

#include "engine/UILayer.h"

namespace engine {
class Label;
class LoadingBar;
}  // namespace engine

class LoadingScene : public engine::UILayer {
public:
    static constexpr const char* MUSIC_ID = "MUSIC_LOADING";
    static constexpr const char* SHEET_FILE = "misc/loading.plist";
    static constexpr const char* SHEET_PICTURE = "misc/loading.png";
    static constexpr const char* FIRE_FILE = "misc/particle_rotationFire.plist";
    static constexpr float LOGO_HEIGHT_SHARE = 0.81f;
    static constexpr float BAR_HEIGHT_SHARE = 0.125f;
    static constexpr float LABEL_OFFSET = 35.556f;
    static constexpr float GROUP_START_SCALE = 1.1f;
    static constexpr float GROUP_SCALE_SECONDS = 10;
    static constexpr float TIP_FADE_SECONDS = 0.5f;
    static constexpr float TIP_SHOWN_SECONDS = 3;
    static constexpr float CHANGE_SCENE_DELAY = 0.1f;
    static constexpr float START_SCREEN_FADE_SECONDS = 1.2f;

    // The next step to start: 1 bones, 2 images, 3 the final step, 0 nothing. The screen is built
    // once per process, and the counter is never set back: a second loading screen loads nothing.
    static int static_nLoadStep;

    static LoadingScene* create();

    void update(float dt) override;
    void SetLoadingPercent(int percent);
    void SetLoadingLabel(const std::string& text);
    static void LoadingNext(int step);
    void __callbackChangeTips();
    void __callbackChangeScene();

    // The status text of a percentage: "LOADING_0" .. "LOADING_4", or empty below 1 (unchanged).
    static const char* statusTextId(int percent);

    engine::Label* getStatusLabel() const { return statusLabel; }
    engine::Label* getTipLabel() const { return tipLabel; }
    engine::Label* getPercentLabel() const { return percentLabel; }
    engine::LoadingBar* getProgressBar() const { return progressBar; }

protected:
    LoadingScene() = default;
    bool init() override;

private:
    engine::Label* statusLabel = nullptr;
    engine::Label* tipLabel = nullptr;
    engine::Label* percentLabel = nullptr;
    engine::LoadingBar* progressBar = nullptr;
};
