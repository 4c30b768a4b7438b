#pragma once
// The game's two-way bridge to the channel SDK. Outward, the calls below go to the installed
// channel (platform::ChannelSdk). Inward, the channel's reports arrive on any thread through the
// report functions; each is handed to the main-thread queue and, when the queue runs, reaches the
// listener registered at that moment (none registered: the report does nothing).
#include <string>

#include "platform/ExitCallBack.h"
#include "platform/OVUser.h"
#include "platform/OVUserListener.h"
#include "platform/PayCallBack.h"

class GameProxy {
public:
    // The channel label when the manifest has none.
    static constexpr const char* DEFAULT_CHANNEL_LABEL = "zp_test";

    // One listener, pay call-back and exit call-back at a time; the last one registered wins.
    static void SetUserListener(OVUserListener* listener);
    static void Login(const char* text);
    static void Logout(const char* text);
    static void Pay(int price, const char* itemName, int count, const char* orderId, const char* notifyUrl,
                    PayCallBack* callback);
    static void Charge(const char* itemName, int one, int amount, const char* orderId, const char* notifyUrl,
                       PayCallBack* callback);
    static void Exit(ExitCallBack* callback);
    static void SetExtRoleData(const char* json);
    static std::string GetChannelLabel();
    static void releaseResource();

    // The channel's reports; safe from any thread.
    static void reportLoginSuccess(OVUser user, std::string extra);
    static void reportLoginFailed(std::string code, std::string message);
    static void reportLogout(std::string extra);
    static void reportPaySuccess(std::string message);
    static void reportPayFail(std::string message);
    static void reportGameExit();

    // A listener going away unregisters itself, so that a late report never reaches it.
    static void forget(const OVUserListener* listener);
    static void forget(const PayCallBack* callback);
    static void forget(const ExitCallBack* callback);
};
