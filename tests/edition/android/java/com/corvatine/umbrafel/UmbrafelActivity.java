package com.corvatine.umbrafel;

import umbrafel.test.CallLog;
import umbrafel.test.EntryPoints;

/** Plays the app's activity: its video player and the crash reporter's native methods. */
public class UmbrafelActivity {
    static {
        EntryPoints.load();
    }

    public static void ViewVideo(String name) { CallLog.record("ViewVideo " + name); }

    public static native void setUpBreakpad(String folder);
    public static native void nativeCrash();
}
