package quorinprj.sdk;

import umbrafel.test.CallLog;

/** Plays the Vorn publisher's handler of the game's SDK requests. */
public class JniHandler {
    public static void SendAdjustEventWithKeyValue(String name, String key, String value) {
        CallLog.record("SendAdjustEventWithKeyValue " + CallLog.codePoints(name) + " | " + CallLog.codePoints(key)
                + " | " + CallLog.codePoints(value));
    }

    public static void SendMsgHealthCheckServer(int server) {
        CallLog.record("SendMsgHealthCheckServer " + server);
    }
}
