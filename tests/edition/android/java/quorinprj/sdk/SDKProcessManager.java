package quorinprj.sdk;

import umbrafel.test.EntryPoints;

/** Plays the Vorn SDK's reports to the game and its questions. */
public class SDKProcessManager {
    static {
        EntryPoints.load();
    }

    public static native void OnLogin(String userId);
    public static native void OnAutoLogin(boolean automatic, String userId);
    public static native void OnFailLogin();
    public static native void OnLogout(boolean done);
    public static native void OnUnRegister(boolean done);
    public static native void OnBillingResult(String code, String second, String third);
    public static native void OnBillingCheck(String purchaseData, String productId);
    public static native void OnHelpshiftInfo();
    public static native void OnIpConutryCode(String unused, String code);
    public static native void OnIpConutryCodeAccount(String unused, String code);
    public static native void OnApkUpdate();
    public static native void OnOpenBlockPopup();
    public static native void OnServerInfo(String key, String name, String version, int state, String id, String address, int flag);
    public static native void OnServerInfoClear();
    public static native void OnServerInfoComplete();
    public static native void OnServerInfoFail();
    public static native void OnHealthCheckServerComplete();
    public static native void OnHealthCheckServerFail(String message);
    public static native void OnPingTestResult(String result);
    public static native void OnPingTestResultPushClear();
    public static native void OnPingTestResultPushValue(String address, float f1, float f2, float f3, float f4, int server);
    public static native void OnPingTestResultPushComplete();
    public static native void OnExitGame();
    public static native String GetCoupon();
    public static native String GetProductId();
    public static native String GetOrderId();
    public static native int GetBuyCoin();
    public static native String GetServerId();
    public static native long GetUserId();
}
