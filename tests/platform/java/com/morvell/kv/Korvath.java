package com.morvell.kv;

/** A stand-in of the game activity: only the device id. */
public class Korvath {
    private static volatile String deviceId = null;

    public static String getDeviceId() { return deviceId; }

    public static void setDeviceId(String id) { deviceId = id; }
}
