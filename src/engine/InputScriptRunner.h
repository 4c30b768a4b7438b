#pragma once
// Plays an input script against the running scene: touches go through the touch dispatcher and
// the back key through the keypad dispatcher, exactly as a player's would, and the director steps
// frames between them. A tap presses for one frame and releases for one frame; a drag presses,
// moves once a frame and releases. A widget named in the script must be visible in the running
// scene when its command comes; otherwise the script stops there with an error naming the line.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/InputScript.h"

namespace engine {

class Node;
class Widget;

class InputScriptRunner {
public:
    // The finger the script plays with.
    static constexpr int kTouchId = 0;

    explicit InputScriptRunner(InputScript script) : script_(std::move(script)) {}

    // The id of the scene the game shows, for "wait scene": scene ids belong to the game.
    void setSceneIdSource(std::function<int()> source) { sceneId_ = std::move(source); }
    // Whether the game waits for an answer of its servers, for "wait idle".
    void setBusySource(std::function<bool()> source) { busy_ = std::move(source); }
    // Draws the running scene into the picture file of a "shot"; false with the fault said. The
    // engine itself draws nothing: a program with a drawing back end installs this.
    using ShotTaker = std::function<bool(const std::string& file, std::string& fault)>;
    void setShotTaker(ShotTaker taker) { shot_ = std::move(taker); }

    // Plays every command left; false at the first that cannot be played.
    bool run(std::string* error = nullptr);
    // Plays the next command.
    bool step(std::string* error = nullptr);
    bool finished() const { return next_ >= script_.commands().size(); }
    std::size_t commandsPlayed() const { return next_; }

    // The top-most widget of that name under root that is visible through all its ancestors.
    static Widget* findVisibleWidget(Node* root, const std::string& name);

private:
    bool play(const InputScript::Command& c, std::string& fault);
    static void frames(int n);
    // Steps frames until done() holds, resting a moment between frames; false after seconds.
    static bool framesUntil(const std::function<bool()>& done, double seconds);

    InputScript script_;
    std::size_t next_ = 0;
    std::function<int()> sceneId_;
    std::function<bool()> busy_;
    ShotTaker shot_;
};

}  // namespace engine
