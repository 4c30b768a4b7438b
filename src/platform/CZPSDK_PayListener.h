/*
 * Pay call-back that forwards to an owner it does not delete, which must outlive its use.
 */
#pragma once
#include "platform/PayCallBack.h"

class CZPSDK_Alllistener;

class CZPSDK_PayListener : public PayCallBack {
public:
    explicit CZPSDK_PayListener(CZPSDK_Alllistener* owner) : owner(owner) {}

    void onPaySuccess(char* message) override;
    void onPayFail(char* message) override;

private:
    CZPSDK_Alllistener* owner;
};
