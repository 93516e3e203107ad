package quorinprj.sdk;

import umbrafel.test.CallLog;

/** Plays the Vorn publisher's handler of the game's SDK requests. */
public class JniHandler {
    private static void rec(String line) { CallLog.record(line); }

    public static void OnPlayerInfo() { rec("Vorn OnPlayerInfo"); }
    public static void SendMsgGameWorld() { rec("SendMsgGameWorld"); }
    public static void SendAllowIpBlockPopup() { rec("SendAllowIpBlockPopup"); }
    public static void SendMsgHealthCheckServer(int server) { rec("SendMsgHealthCheckServer " + server); }
    public static void SendMsgTokenLogin(String token) { rec("SendMsgTokenLogin " + token); }
    public static void SendCosumePuchase(String productId) { rec("SendCosumePuchase " + productId); }
    public static void SendOpenWebview(String url) { rec("SendOpenWebview " + url); }
    public static void SendHelpshiftInfo(String text) { rec("SendHelpshiftInfo " + text); }
    public static void SendAdjustEvent(String name) { rec("SendAdjustEvent " + name); }
    public static void SendAdjustEventWithKeyValue(String name, String key, String value) { rec("SendAdjustEventWithKeyValue " + name + " " + key + " " + value); }
    public static void SendAdjustRevenue(String text) { rec("SendAdjustRevenue " + text); }
    public static void SendPlacement(String name) { rec("SendPlacement " + name); }
    public static void SendCleanPlacement() { rec("SendCleanPlacement"); }
    public static void SendPushPlacement(String name) { rec("SendPushPlacement " + name); }
    public static void SendCompPlacement() { rec("SendCompPlacement"); }
    public static void SetClear() { rec("SetClear"); }
    public static void SetCategoty(String t) { rec("SetCategoty " + t); }
    public static void SetEventname(String t) { rec("SetEventname " + t); }
    public static void SetParameter1(String t) { rec("SetParameter1 " + t); }
    public static void SetParameter2(String t) { rec("SetParameter2 " + t); }
    public static void SetValuename1(String t) { rec("SetValuename1 " + t); }
    public static void SetValue1(String t) { rec("SetValue1 " + t); }
    public static void SetValuename2(String t) { rec("SetValuename2 " + t); }
    public static void SetValue2(String t) { rec("SetValue2 " + t); }
    public static void SetValuename3(String t) { rec("SetValuename3 " + t); }
    public static void SetValue3(String t) { rec("SetValue3 " + t); }
    public static void SetSendTracking() { rec("SetSendTracking"); }
    public static void PushProduct(String t) { rec("PushProduct " + t); }
    public static void GetProduct() { rec("GetProduct"); }
    public static void CleanProduct() { rec("CleanProduct"); }
    public static void SendCheckAllowIP() { rec("SendCheckAllowIP"); }
    public static void SendCleanPingData() { rec("SendCleanPingData"); }
    public static void SendPushPingDataIpAdress(String address) { rec("SendPushPingDataIpAdress " + address); }
    public static void SendPushPingDataServerIndex(String server) { rec("SendPushPingDataServerIndex " + server); }
    public static void SendPushPingData() { rec("SendPushPingData"); }
    public static void SendCompPingData() { rec("SendCompPingData"); }
}
