package com.corvatine.umbrafel.manager;

/** The app's manager without a single method: every query of the game meets a missing method. */
public class QuorinJniManager {}
