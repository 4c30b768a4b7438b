#pragma once
#include "platform/OVUserListener.h"

class CZPSDK_Alllistener;

class CZPSDK_UserListener : public OVUserListener {
public:
    explicit CZPSDK_UserListener(CZPSDK_Alllistener* owner) : owner(owner) {}

    void onLoginSuccess(OVUser user, const char* extra) override;
    // A failed channel login changes nothing: the player may try again.
    void onLoginFailed(const char* code, const char* message) override {}
    void onLogout(const char* extra) override;

private:
    CZPSDK_Alllistener* owner;
};
