#pragma once
// The game library's entry into the application's life cycle: start-up, background and return.
#include <functional>
#include <optional>

#include "engine/Geometry.h"

class AppDelegate {
public:
    AppDelegate() = default;
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Fixes the display geometry, seeds the random generator, loads the Simplified Chinese texts
    // and shows the loading screen.
    bool applicationDidFinishLaunching();
    // Stops the frame loop and pauses the music.
    void applicationDidEnterBackground();
    // Starts the frame loop again and resumes the music.
    void applicationWillEnterForeground();

    // What the application object releases when it is destroyed: the shared armature pool and its
    // batch node, which live in a library above this one, so that library installs the release.
    static inline std::function<void()> releaseSharedCaches;

    // Tools and tests replay a run with a given seed instead of the time of start-up.
    void setRandomSeed(long seed) { randomSeed = seed; }

private:
    std::optional<long> randomSeed;
};

// The design size for the device's frame: the candidate whose aspect ratio is nearest, always 1136
// points wide (1136 x 852 for 4:3, 1136 x 758 for 3:2, 1136 x 640 for 16:9).
engine::Size size_DesignResolutionSize();
