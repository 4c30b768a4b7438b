#include "platform/DesktopChannelSdk.h"

#include "engine/Director.h"

namespace platform {

void DesktopChannelSdk::logout() {
    ++logoutRequests_;
    engine::Director::instance().getMainThreadQueue().post([this] { notifyLogout(); });
}

}  // namespace platform
