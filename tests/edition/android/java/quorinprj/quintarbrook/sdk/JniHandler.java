package quorinprj.quintarbrook.sdk;

import umbrafel.test.CallLog;

/** Plays the Quintarbrook SDK's own handler. */
public class JniHandler {
    public static void SendMsgOnResume() { CallLog.record("Quintarbrook SendMsgOnResume"); }
}
