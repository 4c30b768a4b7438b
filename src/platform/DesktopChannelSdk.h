#pragma once
// The desktop stand-in for the channel SDK. Its login opens the game's own account login window
// (through a hook the login screens register); a logout always succeeds; a payment window always
// ends in success, which credits nothing by itself: the game server's payment sync decides; exit
// has no dialog of its own and is confirmed at once. Like a phone SDK it reports from outside the
// frame, so every report reaches the game through the main-thread queue, on the next frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/ChannelSdk.h"

namespace platform {

class DesktopChannelSdk : public ChannelSdk {
public:
    struct Payment {
        bool quota = true;  // pay (fixed amount) or charge (open amount)
        int price = 0;
        std::string itemName;
        int count = 0;
        std::string orderId;
        std::string notifyUrl;
    };

    // Opens the account login window; registered by the login screens. Called on the main thread.
    void setShowLoginWindow(std::function<void()> show) { showLoginWindow_ = std::move(show); }

    void login(const std::string& text) override;
    void logout(const std::string& text) override;
    void pay(int price, const std::string& itemName, int count, const std::string& orderId,
             const std::string& notifyUrl) override;
    void charge(const std::string& itemName, int one, int amount, const std::string& orderId,
                const std::string& notifyUrl) override;
    void exit() override;
    void setExtData(const std::string& json) override { roleData_.push_back(json); }
    void releaseResource() override { released_ = true; }

    bool isReleased() const { return released_; }
    int logoutRequests() const { return logoutRequests_; }
    const std::vector<Payment>& payments() const { return payments_; }
    const std::vector<std::string>& roleData() const { return roleData_; }

private:
    std::function<void()> showLoginWindow_;
    bool released_ = false;
    int logoutRequests_ = 0;
    std::vector<Payment> payments_;
    std::vector<std::string> roleData_;
};

}  // namespace platform
