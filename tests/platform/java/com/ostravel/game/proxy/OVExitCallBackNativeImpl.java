package com.ostravel.game.proxy;

public class OVExitCallBackNativeImpl implements OVExitCallback {
    public OVExitCallBackNativeImpl() {}

    @Override public void onExit() { NativeCallBackHolder.ovExitCallBackOnExit(); }
    @Override public void onNo3rd() { NativeCallBackHolder.ovExitCallBackNo3rd(); }
}
