/*
 * Forwards channel logins and logouts to the owner; the extra text is dropped.
 */
#include "platform/CZPSDK_UserListener.h"

#include "platform/CZPSDK_Alllistener.h"

void CZPSDK_UserListener::onLoginSuccess(OVUser user, const char*) {
    owner->onChannelLogin(user);
}

void CZPSDK_UserListener::onLogout(const char*) {
    owner->onChannelLogout();
}
