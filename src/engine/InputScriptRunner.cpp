/*
 * Plays the commands of a parsed script in order, by feeding touches, key presses and typed text
 * to the engine and stepping the director's frames between them. Running means stepping until a
 * command fails or none is left; the position advances only after success. Waits for a state step
 * single frames until a condition holds or real time runs out. Scene ids, the busy state and
 * pictures come from functions the program installs: without them a scene wait or a shot fails,
 * while an idle wait just lets one frame pass.
 */
#include "engine/InputScriptRunner.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TextField.h"
#include "engine/Widget.h"

namespace engine {

namespace {
// Reverse drawing order, as a finger would meet the widgets.
Widget* topMost(Node* node, const std::string& name) {
    // An invisible node hides its whole subtree, so the search does not go below it.
    if (!node->isVisible()) return nullptr;
    const auto& kids = node->getChildren();
    std::size_t firstAbove = 0;
    while (firstAbove < kids.size() && kids[firstAbove]->getZOrder() < 0) ++firstAbove;
    // Children with z order 0 or more are met before the node, negative ones after it. This counts
    // on the negative ones coming first in the list: for -1, 0, 2 the visit order is 2, 0, the
    // node, -1.
    for (std::size_t i = kids.size(); i > firstAbove; --i)
        if (Widget* w = topMost(kids[i - 1], name)) return w;
    // A plain node of that name is no match, and the search goes on.
    if (node->getName() == name)
        if (auto* w = dynamic_cast<Widget*>(node)) return w;
    for (std::size_t i = firstAbove; i > 0; --i)
        if (Widget* w = topMost(kids[i - 1], name)) return w;
    return nullptr;
}

Vec2 centreOf(const Widget& w) {
    const Rect r = w.worldBoundingBox();
    return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
}
}  // namespace

// The search itself looks only from root downwards, so root's ancestors are checked here. No
// running scene simply means no widget.
Widget* InputScriptRunner::findVisibleWidget(Node* root, const std::string& name) {
    if (!root || !root->isVisibleInTree()) return nullptr;
    return topMost(root, name);
}

void InputScriptRunner::frames(int n) {
    Director::instance().stepFrames(n);
}

// The condition is tested before the clock, so one that already holds costs no frame, and one that
// comes true in the last frame still counts.
bool InputScriptRunner::framesUntil(const std::function<bool()>& done, double seconds) {
    // The steady clock keeps the limit right when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Director& d = Director::instance();
    while (!done()) {
        if (d.isEnded() || std::chrono::steady_clock::now() > end) return false;
        d.stepFrames(1);
        // Answers come from other threads in real time; a free-running loop would only burn the CPU.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool InputScriptRunner::run(std::string* error) {
    while (!finished())
        if (!step(error)) return false;
    return true;
}

bool InputScriptRunner::step(std::string* error) {
    // Nothing left to play counts as success.
    if (finished()) return true;
    const InputScript::Command& c = script_.commands()[next_];
    std::string fault;
    if (!play(c, fault)) {
        if (error) *error = "line " + std::to_string(c.line) + ": " + fault;
        return false;
    }
    // Reached only on success: after a failure the same command is still next, and another call
    // tries it again.
    ++next_;
    return true;
}

bool InputScriptRunner::play(const InputScript::Command& c, std::string& fault) {
    using Kind = InputScript::Command::Kind;
    Director& d = Director::instance();
    if (d.isEnded()) {
        fault = "the game has ended";
        return false;
    }
    Vec2 from = c.from;
    if (c.kind == Kind::WaitIdle) {
        // Without a busy source there is nothing to wait for, and the command goes straight on to
        // its one frame.
        if (busy_ && !framesUntil([&] { return !busy_(); }, c.seconds)) {
            std::ostringstream out;
            out << "the servers did not answer within " << c.seconds << " s";
            fault = out.str();
            return false;
        }
        // The answer's own work (a window scaling, a screen switching) gets its frame.
        frames(1);
        return true;
    }
    if (c.kind == Kind::WaitScene) {
        // Tested before the wait, since calling an empty std::function throws.
        if (!sceneId_) {
            fault = "this program tells no scene ids";
            return false;
        }
        if (!framesUntil([&] { return sceneId_() == c.sceneId; }, c.seconds)) {
            std::ostringstream out;
            out << "scene " << c.sceneId << " did not come within " << c.seconds << " s (scene " << sceneId_()
                << ")";
            fault = out.str();
            return false;
        }
        return true;
    }
    if (c.kind == Kind::WaitWidget) {
        // The running scene is asked for anew at each test, so a widget in a scene that opens
        // during the wait is found.
        if (!framesUntil([&] { return findVisibleWidget(d.getRunningScene(), c.name) != nullptr; },
                         c.seconds)) {
            std::ostringstream out;
            out << "no widget named \"" << c.name << "\" became visible within " << c.seconds << " s";
            fault = out.str();
            return false;
        }
        return true;
    }
    if (c.kind == Kind::WaitGone) {
        // A widget that was never there counts as gone, so this passes at once.
        if (!framesUntil([&] { return findVisibleWidget(d.getRunningScene(), c.name) == nullptr; },
                         c.seconds)) {
            std::ostringstream out;
            out << "the widget named \"" << c.name << "\" was still visible after " << c.seconds << " s";
            fault = out.str();
            return false;
        }
        return true;
    }
    if (c.kind == Kind::Shot) {
        if (!shot_) {
            fault = "this program draws no pictures";
            return false;
        }
        return shot_(c.text, fault);
    }
    if (c.kind == Kind::TypeText) {
        // The cast gives null both for no widget and for a top-most widget of that name that is no
        // text field.
        auto* field = dynamic_cast<TextField*>(findVisibleWidget(d.getRunningScene(), c.name));
        if (!field) {
            fault = "no visible text field named \"" + c.name + "\" in the running scene";
            return false;
        }
        // As the keyboard would: attach, clear what the field held, type, detach.
        field->attachWithIME();
        field->setString("");
        field->insertText(c.text);
        field->detachWithIME();
        frames(1);
        return true;
    }
    if (c.kind == Kind::TapWidget || c.kind == Kind::DragWidget) {
        Widget* w = findVisibleWidget(d.getRunningScene(), c.name);
        if (!w) {
            fault = "no visible widget named \"" + c.name + "\" in the running scene";
            return false;
        }
        // Only the point is kept. The widget may move or vanish in the frames that follow without
        // changing where the finger goes.
        from = centreOf(*w);
    }
    TouchDispatcher& touches = d.getTouchDispatcher();
    switch (c.kind) {
        case Kind::TapWidget:
        case Kind::TapPoint:
            touches.touchBegan(kTouchId, from);
            frames(1);
            touches.touchEnded(kTouchId, from);
            frames(1);
            break;
        case Kind::DragWidget:
        case Kind::DragPoints: {
            touches.touchBegan(kTouchId, from);
            frames(1);
            // Starting at 1 makes the first move leave the start and the last land on the end,
            // with t = 1. From x 0 to 100 in 10 moves, the touch passes 10, 20 and so on to 100;
            // press and release add a frame each.
            for (int i = 1; i <= c.frames; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(c.frames);
                touches.touchMoved(kTouchId, from + (c.to - from) * t);
                frames(1);
            }
            touches.touchEnded(kTouchId, c.to);
            frames(1);
            break;
        }
        case Kind::Back:
            d.getKeypadDispatcher().dispatchBack();
            frames(1);
            break;
        case Kind::Wait:
            frames(c.frames);
            break;
        // The other kinds have returned above.
        default:
            break;
    }
    return true;
}

}  // namespace engine
