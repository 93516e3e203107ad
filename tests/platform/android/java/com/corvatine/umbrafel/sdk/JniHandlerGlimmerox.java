package com.corvatine.umbrafel.sdk;

import umbrafel.test.CallLog;

/** Plays the Glimmerox publisher's handler of the game's tracking calls. */
public class JniHandlerGlimmerox {
    public static void SendAdbrixCustomCohort(int kind, String text) {
        CallLog.record("SendAdbrixCustomCohort " + kind + " " + CallLog.codePoints(text));
    }
}
