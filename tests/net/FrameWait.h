#pragma once
// Waiting for answers that arrive on the HTTP worker thread while the engine keeps running frames.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/Director.h"

// Steps frames until done() holds or the wait gives up; a bound, not a measurement.
inline bool waitUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::Director::instance().stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
