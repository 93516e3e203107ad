package com.corvatine.umbrafel.api.common;

import umbrafel.test.CallLog;

/** Plays the publisher's funnel tracking. */
public class WeftlarchFunnel {
    public static void sendTrackingSplash() { CallLog.record("sendTrackingSplash"); }
    public static void sendTrackingResourceDownload() { CallLog.record("sendTrackingResourceDownload"); }
    public static void sendTrackingTouchStart() { CallLog.record("sendTrackingTouchStart"); }
    public static void sendTrackingCharacterCreate() { CallLog.record("sendTrackingCharacterCreate"); }
    public static void sendTrackingTutorialStart() { CallLog.record("sendTrackingTutorialStart"); }
    public static void sendTrackingPadTutorialEnd() { CallLog.record("sendTrackingPadTutorialEnd"); }
    public static void sendTrackingLevel(int level) { CallLog.record("sendTrackingLevel " + level); }
}
