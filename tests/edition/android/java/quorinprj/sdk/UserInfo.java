package quorinprj.sdk;

import umbrafel.test.EntryPoints;

/** Plays the Vorn SDK's questions about the player's character. */
public class UserInfo {
    static {
        EntryPoints.load();
    }

    public static native byte[] GetJniCharName();
    public static native String GetStrCharName();
    public static native int GetJniCharLevel();
    public static native long GetJniCharExp();
    public static native int GetJniHaveCash();
    public static native int GetJniCharJob();
    public static native int GetJniCharSex();
    public static native String GetServerIdEx();
}
