#pragma once
// A timed change from the running scene to a new one. The transition becomes the running scene
// and takes over both scenes' life cycle: the new scene enters when the transition starts, the old
// one exits when it ends, and both keep running their actions in between. Touches are off for the
// whole change. When its time has passed it replaces itself by the new scene. Nothing is drawn
// headless; a back end draws the two scenes by kind() and progress().
#include "engine/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

// The visual styles, numbered 1 to 32 as the game numbers them.
enum class TransitionKind {
    FadeBlack = 1,        // fade out to black and in from black
    TilesFadeTopRight,    // tiles fade out from the top-right corner
    TilesFadeBottomLeft,  // tiles fade out from the bottom-left corner
    RowsFadeUp,           // rows of tiles fade out upwards
    RowsFadeDown,         // rows of tiles fade out downwards
    FlipAngularLeft,
    FlipAngularRight,
    FlipXLeft,
    FlipXRight,
    FlipYUp,
    FlipYDown,
    JumpZoom,  // the old scene jumps and shrinks away, the new one jumps in
    MoveInBottom,
    MoveInLeft,
    MoveInRight,
    MoveInTop,
    PageTurnForward,
    PageTurnBackward,
    ProgressPlain,
    ProgressHorizontal,  // horizontal wipe
    ProgressInOut,       // the new scene grows from the centre
    ProgressOutIn,       // the old scene shrinks towards the centre
    ProgressRadialCCW,
    ProgressRadialCW,
    ProgressVertical,  // vertical wipe
    RotoZoom,
    ZoomFlipAngularLeft,
    ZoomFlipAngularRight,
    ZoomFlipXLeft,
    ZoomFlipXRight,
    ZoomFlipYUp,
    ZoomFlipYDown,
};

inline constexpr int kTransitionKindCount = 32;

class TransitionScene : public Scene {
  public:
    // From the director's running scene (none is allowed) to `incoming`. Null for a kind outside
    // 1 to 32, no incoming scene, or an incoming scene that is already the running one.
    static TransitionScene* create(TransitionKind kind, float seconds, Scene* incoming);

    bool isTransition() const override { return true; }
    TransitionKind kind() const { return kind_; }
    // 0 when the transition starts, 1 on its last frame.
    float progress() const;
    int frames() const { return frames_; }
    bool isFinished() const { return finished_; }
    Scene* getInScene() const { return incoming_.get(); }
    Scene* getOutScene() const { return outgoing_.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

  protected:
    TransitionScene() = default;

  private:
    TransitionKind kind_ = TransitionKind::FadeBlack;
    int frames_ = 1;
    int elapsed_ = 0;
    bool finished_ = false;
    // Whether the transition itself came with clean-up of the scene it covers (a replace, not a
    // push): then the old scene is cleaned with the transition.
    bool cleanOutgoing_ = true;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
};

}  // namespace engine
