package com.ostravel.game.proxy;

public class OVNativeApplicationDestroy {
    public OVNativeApplicationDestroy() {}

    public void releaseResource() { GameProxyNativeStub.record("releaseResource"); }
}
