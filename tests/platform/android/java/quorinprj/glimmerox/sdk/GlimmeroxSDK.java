package quorinprj.glimmerox.sdk;

import umbrafel.test.EntryPoints;

/** Plays the Glimmerox SDK's login callbacks. */
public class GlimmeroxSDK {
    static {
        EntryPoints.load();
    }

    public static native void OnLoginSuccess(String userId, String token);

    /** Reports a login on the calling thread. */
    public static void loginNow(String userId, String token) {
        OnLoginSuccess(userId, token);
    }
}
