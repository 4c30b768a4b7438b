#pragma once
// The switchboard between the game's full screens: builds the screen of a scene id in a new scene,
// wraps it in one of the 32 transitions and hands it to the director.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// The scene ids. 1 and 2 have no screen; ids outside the table build a scene without a screen.
enum EnumSceneType : int32_t {
    en_LoadingScene = 0,
    en_StartGameScene = 3,
    en_MainMenuScene = 4,
    en_ArmyCreationScreen = 5,
    en_MainBranchScene = 6,
    en_CheckpointScene = 7,
    en_CompetitiveScene = 8,
    en_ShopScene = 9,
    en_EquipmentShowScene = 10,
    en_FriendScene = 11,
    en_SettingScene = 12,
    en_GiftPackageScene = 13,
    en_ActiveScene = 14,
    en_EmailScene = 15,
};

class SceneManager : public engine::Ref {
  public:
    enum EnumSceneTransitionType : int32_t {
        en_FadeBlack = 1,
        en_TilesFadeTopRight,
        en_TilesFadeBottomLeft,
        en_RowsFadeUp,
        en_RowsFadeDown,
        en_FlipAngularLeft,
        en_FlipAngularRight,
        en_FlipXLeft,
        en_FlipXRight,
        en_FlipYUp,
        en_FlipYDown,
        en_JumpZoom,
        en_MoveInBottom,
        en_MoveInLeft,
        en_MoveInRight,
        en_MoveInTop,
        en_PageTurnForward,
        en_PageTurnBackward,
        en_ProgressPlain,
        en_ProgressHorizontal,
        en_ProgressInOut,
        en_ProgressOutIn,
        en_ProgressRadialCCW,
        en_ProgressRadialCW,
        en_ProgressVertical,
        en_RotoZoom,
        en_ZoomFlipAngularLeft,
        en_ZoomFlipAngularRight,
        en_ZoomFlipXLeft,
        en_ZoomFlipXRight,
        en_ZoomFlipYUp,
        en_ZoomFlipYDown,
    };

    // The screen of a scene id: a new, autoreleased layer, or null when it cannot be built.
    using ScreenFactory = std::function<engine::Layer*()>;

    // The shared UI atlases purged on every scene change: "GUI/Skirmara0.png" .. "GUI/Skirmara34.png".
    static constexpr int SHARED_ATLAS_COUNT = 35;

    static SceneManager* mInstance;
    static SceneManager* getInstance();

    void changeScene(EnumSceneType id, bool withTransition = false, float duration = 0,
                     EnumSceneTransitionType kind = en_FadeBlack);
    void pushScene(EnumSceneType id, bool withTransition = false, float duration = 0,
                   EnumSceneTransitionType kind = en_FadeBlack);
    void popScene();
    // A new autoreleased scene holding the screen of id; the current scene id becomes id.
    engine::Scene* getSceneByType(EnumSceneType id);
    // The transition of kind wrapping scene, or null for a kind outside 1..32.
    engine::Scene* getTransSceneByType(EnumSceneTransitionType kind, engine::Scene* scene, float duration);

    EnumSceneType getCurrentSceneId() const { return currentSceneId; }

    // The screens live in the libraries above this one, which register their factories here.
    // A null factory removes the screen of id.
    void registerScreen(EnumSceneType id, ScreenFactory factory);

  private:
    SceneManager() = default;
    void purgeSharedAtlases();

    EnumSceneType currentSceneId = en_LoadingScene;
    std::map<int32_t, ScreenFactory> screens;
};

// The path of a layout file: "GUI/" followed by name.
std::string getWidgetPatchFromFileName(const std::string& name);
