/*
 * Hands the channel's payment outcome to the owner; the message text is dropped.
 */
#include "platform/CZPSDK_PayListener.h"

#include "platform/CZPSDK_Alllistener.h"

void CZPSDK_PayListener::onPaySuccess(char*) {
    owner->onChannelPaySuccess();
}

void CZPSDK_PayListener::onPayFail(char*) {
    owner->onChannelPayFail();
}
