#pragma once
// The desktop stand-in for the channel SDK: a logout always succeeds and is reported on the next
// frame, as a phone SDK reports it from its own thread through the main-thread queue.
#include "platform/ChannelSdk.h"

namespace platform {

class DesktopChannelSdk : public ChannelSdk {
public:
    void logout() override;
    void releaseResource() override { released_ = true; }
    bool isReleased() const { return released_; }
    int logoutRequests() const { return logoutRequests_; }

private:
    bool released_ = false;
    int logoutRequests_ = 0;
};

}  // namespace platform
