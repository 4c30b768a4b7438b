package com.ostravel.game.proxy;

public class PayCallBackNativeImpl implements PayCallBack {
    public PayCallBackNativeImpl() {}

    @Override public void onSuccess(String message) { NativeCallBackHolder.payCallBackSuccess(message); }
    @Override public void onFail(String message) { NativeCallBackHolder.payCallBackFail(message); }
}
