package umbrafel.test;

/**
 * Loads the library with the game's native entry points once, as the app's activity loads the
 * game's library at start. Its path comes from the system property "umbrafel.entry.points".
 */
public final class EntryPoints {
    private static boolean loaded;

    private EntryPoints() {}

    public static synchronized void load() {
        if (loaded) return;
        System.load(System.getProperty("umbrafel.entry.points"));
        loaded = true;
    }
}
