package com.corvatine.umbrafel.sdk;

import umbrafel.test.CallLog;

/** Plays the Glimmerox publisher's handler of the game's calls. */
public class JniHandlerGlimmerox {
    public static void OnHomepage() { CallLog.record("Glimmerox OnHomepage"); }
    public static void SendPellucineCafeArticleOpen(int article) { CallLog.record("SendPellucineCafeArticleOpen " + article); }
    public static void SendAdbrixFirstTimeExp(String text) { CallLog.record("SendAdbrixFirstTimeExp " + text); }
    public static void SendAdbrixRetention(String text) { CallLog.record("SendAdbrixRetention " + text); }
    public static void SendAdbrixCustomCohort(int kind, String text) { CallLog.record("SendAdbrixCustomCohort " + kind + " " + text); }
}
