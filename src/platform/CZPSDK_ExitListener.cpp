/*
 * Passes a confirmed channel exit on to the owning CZPSDK_Alllistener.
 */
#include "platform/CZPSDK_ExitListener.h"

#include "platform/CZPSDK_Alllistener.h"

void CZPSDK_ExitListener::onGameExit() {
    owner->onChannelExit();
}
