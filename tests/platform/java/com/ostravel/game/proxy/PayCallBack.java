package com.ostravel.game.proxy;

public interface PayCallBack {
    void onSuccess(String message);
    void onFail(String message);
}
