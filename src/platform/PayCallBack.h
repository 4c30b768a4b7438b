#pragma once
// How the channel's own payment window ended. Success here credits nothing: only the game server's
// payment sync does.
class PayCallBack {
public:
    virtual ~PayCallBack() = default;
    virtual void onPaySuccess(char* message) = 0;
    virtual void onPayFail(char* message) = 0;
};
