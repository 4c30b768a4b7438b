/*
 * Turns the text of an input script into a list of commands, or into one error naming the first
 * bad line. The text is cut into lines, each line into words, and the words are checked and stored
 * by a reader that knows the commands. The small value readers give back nothing for a bad word,
 * the command reader turns that into a message, and the parser puts the line number before it.
 * Commands gather in a local list and are kept only when the last line has passed.
 */
#include "engine/InputScript.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// The words are views into the line, not copies, so the text must outlive them. As they lie in one
// buffer, the reader can also recover the spacing between them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of a line leave nothing between start and i; the test keeps an empty
        // word out.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The whole word must be the number: "12px" stops at the p and is refused. from_chars also accepts
// "inf" and "nan", hence the finite test.
std::optional<float> number(std::string_view w) {
    float v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Takes a whole number from lo to kMaxFrames; "2.5" stops at the dot and fails. Scene ids are read
// here too, so they share the upper bound.
std::optional<int> frames(std::string_view w, int lo) {
    int v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > InputScript::kMaxFrames)
        return std::nullopt;
    return v;
}

// A missing word means the default limit, a bad one means nothing. Surplus words go unnoticed
// here, so callers check the count first.
std::optional<double> waitSeconds(const std::vector<std::string_view>& w, std::size_t at) {
    if (w.size() <= at) return InputScript::kDefaultWaitSeconds;
    const auto v = number(w[at]);
    if (!v || *v <= 0 || *v > InputScript::kMaxWaitSeconds) return std::nullopt;
    return *v;
}

// Reads one command line; returns the fault, or an empty text.
std::string readCommand(const std::vector<std::string_view>& w, InputScript::Command& c) {
    using Kind = InputScript::Command::Kind;
    // Needs at least one word; the parser skips blank lines before calling.
    const std::string_view verb = w[0];
    const std::size_t args = w.size() - 1;
    if (verb == "back") {
        if (args != 0) return "back takes no arguments";
        c.kind = Kind::Back;
        return {};
    }
    // The worded waits are tried before the plain frame count, which would refuse "idle" as a
    // number.
    if (verb == "wait" && args >= 1 && w[1] == "idle") {
        const auto seconds = args <= 2 ? waitSeconds(w, 2) : std::nullopt;
        if (!seconds)
            return "wait idle takes at most a time limit above 0 and up to " +
                   std::to_string(static_cast<int>(InputScript::kMaxWaitSeconds)) + " seconds";
        c.kind = Kind::WaitIdle;
        c.seconds = *seconds;
        return {};
    }
    if (verb == "wait" && args >= 1 && (w[1] == "scene" || w[1] == "widget" || w[1] == "gone")) {
        const std::string limit = "a time limit above 0 and up to " +
                                  std::to_string(static_cast<int>(InputScript::kMaxWaitSeconds)) + " seconds";
        if (w[1] == "scene") {
            // In "wait scene 3 20" there are three arguments: the id is w[2] and the limit w[3].
            const auto id = args >= 2 && args <= 3 ? frames(w[2], 0) : std::nullopt;
            const auto seconds = id ? waitSeconds(w, 3) : std::nullopt;
            if (!id || !seconds) return "wait scene needs a scene id and at most " + limit;
            c.kind = Kind::WaitScene;
            c.sceneId = *id;
            c.seconds = *seconds;
            return {};
        }
        // The count is tested first because a bare "wait widget" would otherwise get the default
        // limit and then read w[2] past the end.
        const auto seconds = args >= 2 && args <= 3 ? waitSeconds(w, 3) : std::nullopt;
        if (!seconds) return "wait " + std::string(w[1]) + " needs a widget name and at most " + limit;
        c.kind = w[1] == "gone" ? Kind::WaitGone : Kind::WaitWidget;
        c.name = w[2];
        c.seconds = *seconds;
        return {};
    }
    if (verb == "type") {
        if (args < 2) return "type needs a text field name and the text";
        c.kind = Kind::TypeText;
        c.name = w[1];
        // The rest of the line as written, inner spaces included.
        c.text.assign(w[2].data(), static_cast<std::size_t>(w.back().data() + w.back().size() - w[2].data()));
        return {};
    }
    if (verb == "shot") {
        if (args < 1) return "shot needs the file to write the picture to";
        c.kind = Kind::Shot;
        // The rest of the line, so that a file name may hold spaces.
        c.text.assign(w[1].data(), static_cast<std::size_t>(w.back().data() + w.back().size() - w[1].data()));
        return {};
    }
    if (verb == "wait") {
        const auto n = args == 1 ? frames(w[1], 0) : std::nullopt;
        if (!n) return "wait needs a number of frames from 0 to " + std::to_string(InputScript::kMaxFrames);
        c.kind = Kind::Wait;
        c.frames = *n;
        return {};
    }
    if (verb == "tap") {
        // A single word is taken as a name even if it looks like a number: "tap 5" seeks a widget
        // called 5.
        if (args == 1) {
            c.kind = Kind::TapWidget;
            c.name = w[1];
            return {};
        }
        const auto x = args == 2 ? number(w[1]) : std::nullopt;
        const auto y = args == 2 ? number(w[2]) : std::nullopt;
        if (!x || !y) return "tap needs a widget name or a point X Y";
        c.kind = Kind::TapPoint;
        c.from = c.to = Vec2(*x, *y);
        return {};
    }
    if (verb == "drag") {
        // The first argument picks the form, so a name that reads as a number is taken for X1.
        // fixed counts the arguments without FRAMES.
        const bool byPoints = args >= 1 && number(w[1]).has_value();
        const std::size_t fixed = byPoints ? 4 : 3;
        const char* usage = "drag needs NAME X Y [FRAMES] or X1 Y1 X2 Y2 [FRAMES]";
        if (args != fixed && args != fixed + 1) return usage;
        std::vector<float> values;
        // Coordinates start after the name, if there is one. "drag knob 100 200 5" has fixed 3,
        // reads w[2] and w[3] as the point, and leaves w[4] for the frames.
        for (std::size_t i = byPoints ? 1 : 2; i <= fixed; ++i) {
            const auto v = number(w[i]);
            if (!v) return usage;
            values.push_back(*v);
        }
        c.frames = InputScript::kDefaultDragFrames;
        if (args == fixed + 1) {
            // At least 1, since the runner divides by this count.
            const auto n = frames(w[fixed + 1], 1);
            if (!n)
                return "drag frames must be a number from 1 to " + std::to_string(InputScript::kMaxFrames);
            c.frames = *n;
        }
        if (byPoints) {
            c.kind = Kind::DragPoints;
            c.from = Vec2(values[0], values[1]);
            c.to = Vec2(values[2], values[3]);
        } else {
            c.kind = Kind::DragWidget;
            c.name = w[1];
            c.to = Vec2(values[0], values[1]);
        }
        return {};
    }
    return "unknown command \"" + std::string(verb) + "\"";
}

}  // namespace

bool InputScript::parse(std::string_view text, std::string* error) {
    // Cleared before reading, so a failed parse leaves no commands from an earlier script.
    commands_.clear();
    std::vector<Command> read;
    int lineNo = 0;
    std::size_t pos = 0;
    // With <=, text ending in a line break gives one more, empty line, which is skipped. pos then
    // becomes size + 1 and ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // A '#' cuts the line wherever it stands, so typed text and picture names cannot hold one.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // The carriage return is no blank to the word splitter; left in place, it would make
        // "back" an unknown command.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto w = words(line);
        if (w.empty()) continue;
        Command c;
        c.line = lineNo;
        if (const std::string fault = readCommand(w, c); !fault.empty()) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + fault;
            return false;
        }
        read.push_back(std::move(c));
    }
    commands_ = std::move(read);
    if (error) error->clear();
    return true;
}

}  // namespace engine
