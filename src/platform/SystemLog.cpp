/*
 * Hands each line to the installed sink, or prints it to standard error when there is none; one
 * mutex covers both replacing and using the sink.
 */
#include "platform/SystemLog.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
SystemLog::Sink& sink() {
    static SystemLog::Sink s;
    return s;
}
}  // namespace

void SystemLog::write(const std::string& tag, const std::string& text) {
    std::lock_guard lock(sinkMutex());
    if (sink()) {
        // Runs with the mutex held, so a sink must not call write or setSink itself.
        sink()(tag, text);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", tag.c_str(), text.c_str());
}

void SystemLog::setSink(Sink s) {
    std::lock_guard lock(sinkMutex());
    sink() = std::move(s);
}

}  // namespace platform
