package com.corvatine.umbrafel;

import umbrafel.test.EntryPoints;

/** Plays the app's background handler. */
public class Background {
    static {
        EntryPoints.load();
    }

    public static native void OnBackgroundDisconnect();
    public static native void OnBackgroundSendKeepAlive();
}
