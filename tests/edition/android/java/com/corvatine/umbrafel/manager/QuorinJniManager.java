package com.corvatine.umbrafel.manager;

import umbrafel.test.Answers;
import umbrafel.test.CallLog;
import umbrafel.test.EntryPoints;

/**
 * Plays the app's manager: the device's answers (set by the tests through Answers), the platform actions and
 * the Corvatine SDK's requests, each written to the call log with its arguments; and the native callbacks the
 * manager sends the game.
 */
public class QuorinJniManager {
    static {
        EntryPoints.load();
    }

    private static void rec(String line) {
        CallLog.record(line);
    }

    // ---- Device queries and platform actions -----------------------------------------------------

    public static boolean getWifiState() { rec("getWifiState"); return Answers.bool("getWifiState", true); }
    public static boolean getNetworkState() { rec("getNetworkState"); return Answers.bool("getNetworkState", true); }
    public static int getAndroidOSVersion() { rec("getAndroidOSVersion"); return Answers.integer("getAndroidOSVersion", 33); }
    public static Object getAndroidApkVerion() { rec("getAndroidApkVerion"); return Answers.text("getAndroidApkVerion", "1.4.2"); }
    public static Object getAndroidModelName() { rec("getAndroidModelName"); return Answers.text("getAndroidModelName", "SM-G991N"); }
    public static Object getAndroidModelPath() { rec("getAndroidModelPath"); return Answers.text("getAndroidModelPath", "/data/user/0/umbrafel"); }
    public static float getAndroidDeviceDpi() { rec("getAndroidDeviceDpi"); return Answers.real("getAndroidDeviceDpi", 420.5f); }
    public static float getAndroidDeviceDensity() { rec("getAndroidDeviceDensity"); return Answers.real("getAndroidDeviceDensity", 2.625f); }
    public static Object getGlRenderlName() { rec("getGlRenderlName"); return Answers.text("getGlRenderlName", "Mali-G78"); }
    public static void setEngineAnimationInterval(double seconds) { rec("setEngineAnimationInterval " + seconds); }
    public static void setWifiHandler() { rec("setWifiHandler"); }
    public static void onArgreeVersionChange() { rec("onArgreeVersionChange"); }
    public static long getTotalHeapAllocateMemory() { rec("getTotalHeapAllocateMemory"); return Answers.count("getTotalHeapAllocateMemory", 101); }
    public static long getHeapAllocateMemory() { rec("getHeapAllocateMemory"); return Answers.count("getHeapAllocateMemory", 102); }
    public static long getHeapFreeSize() { rec("getHeapFreeSize"); return Answers.count("getHeapFreeSize", 103); }
    public static long getTotalInternalMemorySize() { rec("getTotalInternalMemorySize"); return Answers.count("getTotalInternalMemorySize", 104); }
    public static long getInternalMemorySize() { rec("getInternalMemorySize"); return Answers.count("getInternalMemorySize", 105); }
    public static long getTotalExternalMemorySize() { rec("getTotalExternalMemorySize"); return Answers.count("getTotalExternalMemorySize", 106); }
    public static long getExternalMemorySize() { rec("getExternalMemorySize"); return Answers.count("getExternalMemorySize", 107); }
    public static long getMaxRam() { rec("getMaxRam"); return Answers.count("getMaxRam", 6442450944L); }
    public static long getFreeRam() { rec("getFreeRam"); return Answers.count("getFreeRam", 109); }
    public static int getMarketId() { rec("getMarketId"); return Answers.integer("getMarketId", 3); }
    public static boolean isStorage() { rec("isStorage"); return Answers.bool("isStorage", true); }
    public static void DeleteDirAndroid(String path) { rec("DeleteDirAndroid " + path); }
    public static float getSystemFontScale() { rec("getSystemFontScale"); return Answers.real("getSystemFontScale", 1.15f); }
    public static void SetPasteboard(String text) { rec("SetPasteboard " + text); }

    // ---- The Corvatine SDK's requests --------------------------------------------------------------

    public static void OnLogin() { rec("OnLogin"); }
    public static void OnRule() { rec("OnRule"); }
    public static void OnPrivacy() { rec("OnPrivacy"); }
    public static void OnLoginGoogle() { rec("OnLoginGoogle"); }
    public static void OnLoginGoogleSend() { rec("OnLoginGoogleSend"); }
    public static void OnLoginFacebook() { rec("OnLoginFacebook"); }
    public static void OnLoginFacebookSend() { rec("OnLoginFacebookSend"); }
    public static void OnLoginGuest() { rec("OnLoginGuest"); }
    public static void OnLoginFinal() { rec("OnLoginFinal"); }
    public static void OnLogout() { rec("OnLogout"); }
    public static void storagePermissionCheck() { rec("storagePermissionCheck"); }
    public static void OnLogoutExchange() { rec("OnLogoutExchange"); }
    public static void OnLoginLinking() { rec("OnLoginLinking"); }
    public static void inidSDK() { rec("inidSDK"); }
    public static void OnHomepage() { rec("OnHomepage"); }
    public static void OnHelp() { rec("OnHelp"); }
    public static boolean OnLoginCheck() { rec("OnLoginCheck"); return Answers.bool("OnLoginCheck", true); }
    public static boolean GetPushStatus() { rec("GetPushStatus"); return Answers.bool("GetPushStatus", true); }
    public static void SetPushStatus(boolean on) { rec("SetPushStatus " + on); }
    public static boolean GetPushOptionStatus() { rec("GetPushOptionStatus"); return Answers.bool("GetPushOptionStatus", true); }
    public static void SetPushOptionStatus(boolean on) { rec("SetPushOptionStatus " + on); }
    public static void OnCoupon(String code) { rec("OnCoupon " + code); }
    public static void OnPlayerInfo(String json) { rec("OnPlayerInfo " + json); }
    public static void OnIAP(String first, String characterId, String second) { rec("OnIAP " + first + " " + characterId + " " + second); }
    public static void OnHealthCheckServer(int server, boolean reconnect) { rec("OnHealthCheckServer " + server + " " + reconnect); }
    public static String GetCDNAddress() { rec("GetCDNAddress"); return Answers.text("GetCDNAddress", "cdn.example.test"); }
    public static void OnHelpUrl(int page) { rec("OnHelpUrl " + page); }

    // ---- What the manager reports to the game --------------------------------------------------------

    public static native void setWifiRSSIState(int level);
    public static native void setMarket(String market);
    public static native void setLanguage(String language);
    public static native void setProductType(int type);
    public static native void setRegId(String id);
    public static native void setBattery(int level);
    public static native void initSuccess();
    public static native void completeVideo();
    public static native void loginSuccess(String userId, String token);
    public static native void loginFailed();
    public static native void logoutSuccess();
    public static native void logoutFailed();
    public static native void couponStatus(int status, String message);
    public static native void unregisterSuccess();
    public static native void serverCheckSuccess();
    public static native void serverCheckFailed(String message);
    public static native void loginLinkingSuccess();
    public static native void exitGame();
    public static native void checkPermission();
}
