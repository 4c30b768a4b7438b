#pragma once
// The system log the channel bridge writes to (on a phone the platform's log, here standard error).
// Only the channel label is ever written: user ids, device ids, tokens and passwords never are.
#include <functional>
#include <string>

namespace platform {

class SystemLog {
public:
    using Sink = std::function<void(const std::string& tag, const std::string& text)>;

    static void write(const std::string& tag, const std::string& text);
    // Replaces where lines go (null: standard error again).
    static void setSink(Sink sink);
};

}  // namespace platform
