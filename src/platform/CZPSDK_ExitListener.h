#pragma once
#include "platform/ExitCallBack.h"

class CZPSDK_Alllistener;

class CZPSDK_ExitListener : public ExitCallBack {
public:
    explicit CZPSDK_ExitListener(CZPSDK_Alllistener* owner) : owner(owner) {}

    void onGameExit() override;
    // Without a dialog of the channel the game's own exit window decides.
    void onNo3rd() override {}

private:
    CZPSDK_Alllistener* owner;
};
