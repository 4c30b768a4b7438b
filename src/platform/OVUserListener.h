#pragma once
// What the channel reports about the player's channel account.
#include "platform/OVUser.h"

class OVUserListener {
public:
    virtual ~OVUserListener() = default;
    virtual void onLoginSuccess(OVUser user, const char* extra) = 0;
    virtual void onLoginFailed(const char* code, const char* message) = 0;
    virtual void onLogout(const char* extra) = 0;
};
