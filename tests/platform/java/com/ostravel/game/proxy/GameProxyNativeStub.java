package com.ostravel.game.proxy;

import java.util.ArrayList;
import java.util.List;

/**
 * A stand-in of the channel SDK's proxy: it records every call it gets, and reports logins,
 * logouts, payment ends and exits to the listeners it was given, each from a thread of its own as
 * the channel's SDK does.
 */
public class GameProxyNativeStub {
    private static final GameProxyNativeStub INSTANCE = new GameProxyNativeStub();
    private static final List<String> calls = new ArrayList<>();
    private static volatile boolean reachable = true;
    private static volatile String manifestLabel = null;

    private OVUserListener userListener;
    private PayCallBack payCallBack;
    private OVExitCallback exitCallback;

    public static GameProxyNativeStub getInstance() { return reachable ? INSTANCE : null; }

    static synchronized void record(String call) { calls.add(call); }

    // ---- what the game calls ----------------------------------------------------------------

    public void setUserListener(OVUserListener listener) {
        userListener = listener;
        record("setUserListener " + listener.getClass().getName());
    }
    public void login(String text) { record("login " + text); }
    public void logout(String text) { record("logout " + text); }
    public void pay(int price, String itemName, int count, String orderId, String notifyUrl, PayCallBack callback) {
        payCallBack = callback;
        record("pay " + price + "|" + itemName + "|" + count + "|" + orderId + "|" + notifyUrl + "|"
               + callback.getClass().getName());
    }
    public void charge(String itemName, int one, int amount, String orderId, String notifyUrl, PayCallBack callback) {
        payCallBack = callback;
        record("charge " + itemName + "|" + one + "|" + amount + "|" + orderId + "|" + notifyUrl + "|"
               + callback.getClass().getName());
    }
    public void exit(OVExitCallback callback) {
        exitCallback = callback;
        record("exit " + callback.getClass().getName());
    }
    public void setExtData(String json) { record("setExtData " + json); }
    public String getAndroidManifestMeta(String key) {
        record("getAndroidManifestMeta " + key);
        return manifestLabel;
    }

    // ---- what the test drives ---------------------------------------------------------------

    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }
    public static void setReachable(boolean value) { reachable = value; }
    public static void setManifestLabel(String label) { manifestLabel = label; }

    private static void onOwnThread(Runnable report) throws InterruptedException {
        Thread thread = new Thread(report, "channel-sdk");
        thread.start();
        thread.join();
    }

    public static void reportLogin(OVUser user, String extra) throws InterruptedException {
        onOwnThread(() -> INSTANCE.userListener.onLoginSuccess(user, extra));
    }
    public static void reportLoginFailed(String code, String message) throws InterruptedException {
        onOwnThread(() -> INSTANCE.userListener.onLoginFailed(code, message));
    }
    public static void reportLogout(String extra) throws InterruptedException {
        onOwnThread(() -> INSTANCE.userListener.onLogout(extra));
    }
    public static void reportPay(boolean success, String message) throws InterruptedException {
        onOwnThread(() -> {
            if (success) INSTANCE.payCallBack.onSuccess(message);
            else INSTANCE.payCallBack.onFail(message);
        });
    }
    public static void reportExit(boolean no3rd) throws InterruptedException {
        onOwnThread(() -> {
            if (no3rd) INSTANCE.exitCallback.onNo3rd();
            else INSTANCE.exitCallback.onExit();
        });
    }
}
