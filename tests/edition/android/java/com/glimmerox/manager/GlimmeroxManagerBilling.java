package com.glimmerox.manager;

import umbrafel.test.EntryPoints;

/** Plays the store billing that reports its prices. */
public class GlimmeroxManagerBilling {
    static {
        EntryPoints.load();
    }

    public static native void OnPurchasePrice(String price, String productId, int value);
    public static native void OnSetRePrice();
}
