package com.ostravel.game.proxy;

public class OVUserListenerNativeImpl implements OVUserListener {
    public OVUserListenerNativeImpl() {}

    @Override public void onLoginSuccess(OVUser user, String extra) { NativeCallBackHolder.onLoginSuccess(user, extra); }
    @Override public void onLoginFailed(String code, String message) { NativeCallBackHolder.onLoginFailed(code, message); }
    @Override public void onLogout(String extra) { NativeCallBackHolder.onLogout(extra); }
}
