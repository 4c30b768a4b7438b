#pragma once
// Runs the frames. Every frame, in this order: queued main-thread work; running actions; per-frame
// node updates; timers and one-shot calls; a pending scene change; the autorelease drain; drawing
// (only when a rendering back end is attached). Headless, frames are stepped as fast as the CPU
// allows; a window paces the very same frames in real time.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Geometry.h"
#include "engine/KeypadDispatcher.h"
#include "engine/MainThreadQueue.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Scene;

class Director {
public:
    // Never destroyed: nodes released during process exit still reach the scheduler. Inline, since
    // every node operation that touches actions or timers asks for it.
    static Director& instance() {
        static Director* director = new Director();
        return *director;
    }

    // Scenes. runWithScene starts the first scene at once; replace, push and pop take effect in the
    // current frame after the call-backs of the frame have run.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_.get(); }
    bool isSendCleanupToScene() const { return sendCleanup_; }
    std::size_t sceneStackSize() const { return stack_.size(); }

    // One frame.
    void mainLoop();
    void stepFrames(int frames);
    // Headless runs may let the clock jump: advance() then passes at once over the frames in which
    // nothing but the interpolation of moves and animation runs happens, leaving every action,
    // armature and timer as stepping would, and steps the next frame in full. Off by default,
    // and never while something draws the frames.
    void setFrameJumping(bool on) { jumping_ = on; }
    bool isFrameJumping() const { return jumping_; }
    // At most maxFrames frames (at least 1): the quiet ones at once when jumping, then one in full.
    // Returns the frames passed.
    uint64_t advance(uint64_t maxFrames);
    // Frames run in full since the last reset (with jumps, fewer than getFrameCount()).
    uint64_t getVisitedFrames() const { return visited_; }
    // Frames stepped so far; the first mainLoop is frame 1.
    uint64_t getFrameCount() const { return frames_; }

    // The frame loop of the application: stopped while in the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the application: at the start of the next frame the scenes are released and the loop
    // stops for good.
    void end() { endPending_ = true; }
    bool isEnded() const { return ended_; }

    // Geometry: the device frame and the design resolution (exact fit: stretched in both axes).
    void setFrameSize(Size frame) { frameSize_ = frame; }
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(Size design) { winSize_ = design; }
    Size getWinSize() const { return winSize_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }
    // Compressed textures are drawn with premultiplied alpha.
    void setPVRImagesHavePremultipliedAlpha(bool on) { pvrPremultiplied_ = on; }
    bool isPVRImagesHavePremultipliedAlpha() const { return pvrPremultiplied_; }

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher() { return touches_; }
    KeypadDispatcher& getKeypadDispatcher() { return keypad_; }
    MainThreadQueue& getMainThreadQueue() { return mainThread_; }

    // The drawing phase of a frame; none when headless.
    void setDrawHook(std::function<void(Scene&)> hook) { drawHook_ = std::move(hook); }

    // Back to a fresh engine: no scene, no actions, no timers, nothing queued (tests and tools).
    void reset();

private:
    Director();
    void applyNextScene();
    // The frames to come that advance() may pass at once, at most limit.
    uint64_t quietFrames(uint64_t limit) const;
    void releaseScenes();

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    std::vector<RefPtr<Scene>> stack_;
    bool sendCleanup_ = false;
    uint64_t frames_ = 0;
    uint64_t visited_ = 0;
    bool jumping_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool endPending_ = false;
    Size frameSize_{1136, 640};
    Size winSize_{1136, 640};
    bool depthTest_ = false;
    bool pvrPremultiplied_ = false;
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    KeypadDispatcher keypad_;
    MainThreadQueue mainThread_;
    std::function<void(Scene&)> drawHook_;
};

}  // namespace engine
