package quorinprj.glimmerox.sdk;

import umbrafel.test.EntryPoints;

/** Plays the Glimmerox SDK's login callbacks. */
public class GlimmeroxSDK {
    static {
        EntryPoints.load();
    }

    public static native void OnLoginSuccess(String userId, String token);
    public static native void OnLoginFail();
    public static native void OnReLoginSuccess(String userId, String token);
    public static native void OnReLoginFail();
    public static native void OnLoginOut();
    public static native void OnLoginStart(String userId, String token);
    public static native void OnAppEnd();
    public static native void OnAppVersionCheckSuccess();
}
