package com.ostravel.game.proxy;

public interface OVUserListener {
    void onLoginSuccess(OVUser user, String extra);
    void onLoginFailed(String code, String message);
    void onLogout(String extra);
}
