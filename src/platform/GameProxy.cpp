/*
 * Forwards the game's calls to the installed channel and carries the channel's reports back
 * through the main-thread queue. One shared record holds the current user, pay and exit listeners;
 * it has no lock, so registering and forgetting must happen on the main thread. A report looks its
 * listener up only when its queued work runs.
 */
#include "platform/GameProxy.h"

#include <utility>

#include "engine/Director.h"
#include "platform/ChannelSdk.h"

namespace {

// Main thread only: set by the game's calls, read when a report runs on the main thread.
struct Registered {
    // Raw pointers that are not owned: each object must be withdrawn with forget() before it is
    // destroyed.
    OVUserListener* user = nullptr;
    PayCallBack* pay = nullptr;
    ExitCallBack* exit = nullptr;
};

Registered& registered() {
    static Registered r;
    return r;
}

// Turns null into an empty text, since a std::string must not be built from a null pointer.
std::string text(const char* s) {
    return s ? std::string(s) : std::string();
}

void toMainThread(std::function<void()> work) {
    engine::Director::instance().getMainThreadQueue().post(std::move(work));
}

}  // namespace

void GameProxy::SetUserListener(OVUserListener* listener) {
    registered().user = listener;
    platform::ChannelSdk::instance().setUserListener();
}

void GameProxy::Login(const char* t) {
    platform::ChannelSdk::instance().login(text(t));
}

void GameProxy::Logout(const char* t) {
    platform::ChannelSdk::instance().logout(text(t));
}

void GameProxy::Pay(int price, const char* itemName, int count, const char* orderId, const char* notifyUrl,
                    PayCallBack* callback) {
    // Registered before the channel is called, so that its report finds this call-back. An earlier
    // payment that has not reported yet loses its own call-back and would report to this one.
    registered().pay = callback;
    platform::ChannelSdk::instance().pay(price, text(itemName), count, text(orderId), text(notifyUrl));
}

void GameProxy::Charge(const char* itemName, int one, int amount, const char* orderId, const char* notifyUrl,
                       PayCallBack* callback) {
    registered().pay = callback;
    platform::ChannelSdk::instance().charge(text(itemName), one, amount, text(orderId), text(notifyUrl));
}

void GameProxy::Exit(ExitCallBack* callback) {
    registered().exit = callback;
    platform::ChannelSdk::instance().exit();
}

void GameProxy::SetExtRoleData(const char* json) {
    platform::ChannelSdk::instance().setExtData(text(json));
}

std::string GameProxy::GetChannelLabel() {
    auto label = platform::ChannelSdk::instance().getManifestMeta("CHANNEL_LABEL");
    // Only a missing entry gives the default; one that is present but empty is returned as it is.
    return label ? std::move(*label) : std::string(DEFAULT_CHANNEL_LABEL);
}

void GameProxy::releaseResource() {
    platform::ChannelSdk::instance().releaseResource();
}

void GameProxy::reportLoginSuccess(OVUser user, std::string extra) {
    // The work owns the user and the text, since the caller's values may be gone when the queue
    // runs. The pointer from c_str() is valid only during the call-back, so a listener must copy
    // what it keeps.
    toMainThread([user = std::move(user), extra = std::move(extra)] {
        if (OVUserListener* l = registered().user) l->onLoginSuccess(user, extra.c_str());
    });
}

void GameProxy::reportLoginFailed(std::string code, std::string message) {
    toMainThread([code = std::move(code), message = std::move(message)] {
        if (OVUserListener* l = registered().user) l->onLoginFailed(code.c_str(), message.c_str());
    });
}

void GameProxy::reportLogout(std::string extra) {
    toMainThread([extra = std::move(extra)] {
        if (OVUserListener* l = registered().user) l->onLogout(extra.c_str());
    });
}

void GameProxy::reportPaySuccess(std::string message) {
    // Without mutable the captured string would be const, and data() could not give the char* that
    // the call-back takes.
    toMainThread([message = std::move(message)]() mutable {
        if (PayCallBack* c = registered().pay) c->onPaySuccess(message.data());
    });
}

void GameProxy::reportPayFail(std::string message) {
    toMainThread([message = std::move(message)]() mutable {
        if (PayCallBack* c = registered().pay) c->onPayFail(message.data());
    });
}

void GameProxy::reportGameExit() {
    toMainThread([] {
        if (ExitCallBack* c = registered().exit) c->onGameExit();
    });
}

void GameProxy::forget(const OVUserListener* listener) {
    // The comparison keeps a listener that was already replaced from removing its successor.
    if (registered().user == listener) registered().user = nullptr;
}

void GameProxy::forget(const PayCallBack* callback) {
    if (registered().pay == callback) registered().pay = nullptr;
}

void GameProxy::forget(const ExitCallBack* callback) {
    if (registered().exit == callback) registered().exit = nullptr;
}
