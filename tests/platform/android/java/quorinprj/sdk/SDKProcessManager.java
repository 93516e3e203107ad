package quorinprj.sdk;

import umbrafel.test.CallLog;
import umbrafel.test.EntryPoints;

/** Plays the Vorn publisher's SDK reporting to the game, from its own threads. */
public class SDKProcessManager {
    static {
        EntryPoints.load();
    }

    public static native void OnLogin(String userId);

    public static native void OnPingTestResultPushValue(String address, float f1, float f2, float f3, float f4,
            int server);

    public static native String GetCoupon();

    public static native long GetUserId();

    /** A login and a ping result from an SDK thread; returns once that thread is done. */
    public static void reportFromThread(String userId) throws InterruptedException {
        Thread sdk = new Thread(() -> {
            OnLogin(userId);
            OnPingTestResultPushValue("127.0.0.1", 1.5f, 23.25f, -0.5f, 1e9f, 4);
        }, "sdk-callback");
        sdk.start();
        sdk.join();
    }

    /** Asks the game for the coupon and the user id from an SDK thread and does not wait for it. */
    public static void askFromThread() {
        new Thread(() -> {
            CallLog.record("GetCoupon -> " + CallLog.codePoints(GetCoupon()));
            CallLog.record("GetUserId -> " + GetUserId());
        }, "sdk-question").start();
    }

    /** The same questions on the calling thread. */
    public static void askNow() {
        CallLog.record("GetCoupon -> " + CallLog.codePoints(GetCoupon()));
        CallLog.record("GetUserId -> " + GetUserId());
    }
}
