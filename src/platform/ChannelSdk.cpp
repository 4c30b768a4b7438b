/*
 * Holds the channel in one function-local static that instance() and install() share.
 */
#include "platform/ChannelSdk.h"

#include "platform/DesktopChannelSdk.h"

namespace platform {

namespace {
std::unique_ptr<ChannelSdk>& current() {
    static std::unique_ptr<ChannelSdk> channel = std::make_unique<DesktopChannelSdk>();
    return channel;
}
}  // namespace

ChannelSdk& ChannelSdk::instance() {
    return *current();
}

void ChannelSdk::install(std::unique_ptr<ChannelSdk> channel) {
    // Null is ignored, so instance() has an object to return. Replacing destroys the previous
    // channel, so a reference to it must not be kept.
    if (channel) current() = std::move(channel);
}

}  // namespace platform
