#pragma once
// The distribution channel's SDK as the game sees it: log out, release its resources when the game
// ends, and tell the game when the player has logged out. On a phone this is the channel's own SDK
// reached through the Java layer; on the desktop a stand-in plays its part.
#include <functional>
#include <memory>

namespace platform {

class ChannelSdk {
public:
    virtual ~ChannelSdk() = default;

    // The channel in use; the desktop stand-in until another is installed.
    static ChannelSdk& instance();
    static void install(std::unique_ptr<ChannelSdk> channel);

    // Asks the channel to log the player out; the channel answers later through the logout
    // listener, on the main thread.
    virtual void logout() = 0;
    // Frees what the channel holds before the application ends.
    virtual void releaseResource() = 0;

    void setLogoutListener(std::function<void()> listener) { logoutListener_ = std::move(listener); }

protected:
    void notifyLogout() {
        if (logoutListener_) logoutListener_();
    }

private:
    std::function<void()> logoutListener_;
};

}  // namespace platform
