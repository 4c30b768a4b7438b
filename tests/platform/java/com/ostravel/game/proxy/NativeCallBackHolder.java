package com.ostravel.game.proxy;

/** The native side of the channel: the game library binds these. */
public final class NativeCallBackHolder {
    private NativeCallBackHolder() {}

    public static native void prepared();
    public static native void onLoginSuccess(Object user, String extra);
    public static native void onLoginFailed(String code, String message);
    public static native void onLogout(String extra);
    public static native void payCallBackSuccess(String message);
    public static native void payCallBackFail(String message);
    public static native void ovExitCallBackOnExit();
    public static native void ovExitCallBackNo3rd();
}
