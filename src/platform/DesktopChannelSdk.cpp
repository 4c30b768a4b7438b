/*
 * Answers the game's requests through the main-thread queue, directly for the login window and
 * through GameProxy's reports for logout, payment and exit.
 */
#include "platform/DesktopChannelSdk.h"

#include "engine/Director.h"
#include "platform/GameProxy.h"

namespace platform {

void DesktopChannelSdk::login(const std::string&) {
    // A copy goes into the queue, so the report is safe even if this channel is replaced first.
    if (showLoginWindow_) engine::Director::instance().getMainThreadQueue().post(showLoginWindow_);
}

void DesktopChannelSdk::logout(const std::string&) {
    ++logoutRequests_;
    GameProxy::reportLogout("");
}

void DesktopChannelSdk::pay(int price, const std::string& itemName, int count, const std::string& orderId,
                            const std::string& notifyUrl) {
    payments_.push_back({true, price, itemName, count, orderId, notifyUrl});
    GameProxy::reportPaySuccess("");
}

void DesktopChannelSdk::charge(const std::string& itemName, int one, int amount, const std::string& orderId,
                               const std::string& notifyUrl) {
    // The open amount goes into the price field and one into the count field: one 10 and amount 50
    // are kept as price 50, count 10, quota false.
    payments_.push_back({false, amount, itemName, one, orderId, notifyUrl});
    GameProxy::reportPaySuccess("");
}

void DesktopChannelSdk::exit() {
    GameProxy::reportGameExit();
}

}  // namespace platform
