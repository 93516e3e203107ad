package com.corvatine.umbrafel.manager;

import umbrafel.test.CallLog;
import umbrafel.test.EntryPoints;

/** Plays the app's manager: the device answers and platform actions the game asks for, and the reports it sends the game. */
public class QuorinJniManager {
    static {
        EntryPoints.load();
    }

    public static boolean getWifiState() {
        CallLog.recordThread("getWifiState");
        return true;
    }

    public static int getAndroidOSVersion() {
        CallLog.record("getAndroidOSVersion");
        return 33;
    }

    public static Object getAndroidApkVerion() {
        CallLog.record("getAndroidApkVerion");
        return "1.4.2";
    }

    /** A Korean model name with a character outside the 16-bit range. */
    public static Object getAndroidModelName() {
        CallLog.record("getAndroidModelName");
        return "\uAC24\uB7ED\uC2DC \uD0ED \uD83D\uDE80";
    }

    /** The device answers null. */
    public static Object getAndroidModelPath() {
        CallLog.record("getAndroidModelPath");
        return null;
    }

    /** An Object that is no String. */
    public static Object getGlRenderlName() {
        CallLog.record("getGlRenderlName");
        return Integer.valueOf(7);
    }

    public static float getAndroidDeviceDpi() {
        CallLog.record("getAndroidDeviceDpi");
        return 420.5f;
    }

    /** Three gibibytes: past the 32-bit range. */
    public static long getMaxRam() {
        CallLog.record("getMaxRam");
        return 3221225472L;
    }

    public static void setEngineAnimationInterval(double seconds) {
        CallLog.record("setEngineAnimationInterval " + seconds);
    }

    public static void SetPasteboard(String text) {
        CallLog.recordThread("SetPasteboard " + CallLog.codePoints(text));
    }

    public static void OnHealthCheckServer(int server, boolean reconnect) {
        CallLog.record("OnHealthCheckServer " + server + " " + reconnect);
    }

    public static native void setBattery(int level);

    public static native void setMarket(String market);

    /** Reports the battery and the market from a thread of its own, as the Android side does, and waits for that thread. */
    public static void reportFromThread(int level, String market) throws InterruptedException {
        Thread reporter = new Thread(() -> {
            setBattery(level);
            setMarket(market);
        }, "android-reporter");
        reporter.start();
        reporter.join();
    }
}
