#pragma once
// Runs a battle without its screen, as the battle screen would: a scene holding the display layer
// and the figures' batch node, the turn loop stepped once per frame while not paused, the
// make-war button, giving up and closing the result. Frames follow each other with no pause, so a
// battle runs as fast as the machine allows; the same frames run in a window. Nobody watches, so
// the clock jumps over the frames in which only moves and animations go on (unless told to step
// every frame): the battle comes out exactly the same, frame numbers included.
#include <cstdint>

#include "engine/Node.h"
#include "engine/RefPtr.h"

class BattleScreenHooks;
class KV_MetaArmy;
class RoundManager;

class BattleDriver {
public:
    // A frame budget no real battle reaches: 300 turns of a few seconds each.
    static constexpr uint64_t FRAME_LIMIT = 2'000'000;

    explicit BattleDriver(BattleScreenHooks* hooks = nullptr);
    // Closes the battle if it is still open.
    ~BattleDriver();
    BattleDriver(const BattleDriver&) = delete;
    BattleDriver& operator=(const BattleDriver&) = delete;

    // A fresh engine scene with the battle deployed; nothing moves yet.
    void Setup(KV_MetaArmy* player, KV_MetaArmy* enemy, bool fastSpeed);
    // The make-war button: the per-frame update starts.
    void Start();
    // Exactly that many frames, each in full.
    void Step(int frames = 1);
    // To the next frame in which something happens (at most maxFrames on): the frames passed.
    // Stepping every frame, one frame.
    uint64_t Advance(uint64_t maxFrames = FRAME_LIMIT);
    // Advances until the battle is decided, at most maxFrames; the result (0 when undecided).
    int RunToEnd(uint64_t maxFrames = FRAME_LIMIT);
    // Every frame in full, as a screen shows them (set before Start).
    void SetStepEveryFrame(bool on) { stepEveryFrame = on; }
    bool StepsEveryFrame() const { return stepEveryFrame; }
    // The give-up confirmation: a defeat at once.
    void GiveUp();
    // The result window was closed.
    void Close();

    RoundManager* Round() const;
    // Frames stepped since Start.
    uint64_t Frames() const;
    int Result() const;

private:
    BattleScreenHooks* hooks;
    engine::RefPtr<engine::Node> layer;
    uint64_t startFrame = 0;
    bool posesOnDemand = false;
    bool stepEveryFrame = false;
    bool previousPoseOnDemand = false;
};
