package com.ostravel.game.proxy;

public interface OVExitCallback {
    void onExit();
    void onNo3rd();
}
