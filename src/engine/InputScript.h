#pragma once
// A script of player input, one command a line, for playing screens headless:
//   tap NAME                    touch the centre of the visible widget called NAME
//   tap X Y                     touch a point (design-resolution points)
//   drag NAME X Y [FRAMES]      drag from the centre of widget NAME to a point
//   drag X1 Y1 X2 Y2 [FRAMES]   drag from one point to another, in FRAMES moves (default 10)
//   back                        press the back key
//   wait N                      let N frames pass
//   wait scene K [SECONDS]      let frames pass until the game shows scene id K
//   wait widget NAME [SECONDS]  let frames pass until a widget called NAME is visible
//   wait gone NAME [SECONDS]    let frames pass until no widget called NAME is visible
//   wait idle [SECONDS]         let frames pass until no request to the servers is in flight
//   type NAME TEXT              replace the text of the text field called NAME with TEXT (the rest
//                               of the line), typed
//   shot FILE                   draw the screen as it stands and write it as a PNG picture (FILE is
//                               the rest of the line, relative to where the program runs)
// The waits for a state give up after SECONDS of real time (default 10): answers of servers
// arrive in real time while headless frames run as fast as they can.
// '#' starts a comment; blank lines are skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class InputScript {
public:
    struct Command {
        enum class Kind {
            TapWidget,
            TapPoint,
            DragWidget,
            DragPoints,
            Back,
            Wait,
            WaitScene,
            WaitWidget,
            WaitGone,
            TypeText,
            Shot,
            WaitIdle
        };
        Kind kind = Kind::Wait;
        int line = 0;  // 1-based line of the script text
        std::string name;
        std::string text;  // typed text, or the picture file of a shot
        Vec2 from, to;
        int frames = 0;
        int sceneId = 0;
        double seconds = 0;  // real-time limit of a wait for a state
    };

    static constexpr int kDefaultDragFrames = 10;
    static constexpr int kMaxFrames = 1'000'000;
    static constexpr double kDefaultWaitSeconds = 10;
    static constexpr double kMaxWaitSeconds = 3600;

    // Replaces the commands with those of the text; on a bad line keeps none and says which line.
    bool parse(std::string_view text, std::string* error = nullptr);
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
};

}  // namespace engine
