package umbrafel.test;

import java.util.ArrayList;
import java.util.List;

/**
 * What the Java side heard from the game, one line per call, for the native tests to read back.
 * Texts are written as their code points, so that a test sees what arrived in Java without
 * converting it back.
 */
public final class CallLog {
    private static final List<String> lines = new ArrayList<>();

    private CallLog() {}

    public static synchronized void record(String line) {
        lines.add(line);
    }

    /** Every line so far, joined with line breaks; the log starts again empty. */
    public static synchronized String take() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }

    /** "U+D55C U+AE00" for "한글"; "null" for null. */
    public static String codePoints(String text) {
        if (text == null) return "null";
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(c -> {
            if (out.length() > 0) out.append(' ');
            out.append(String.format("U+%04X", c));
        });
        return out.toString();
    }

    /** The threads alive now whose name starts with the prefix. */
    public static int liveThreads(String prefix) {
        int count = 0;
        for (Thread t : Thread.getAllStackTraces().keySet())
            if (t.getName().startsWith(prefix)) count++;
        return count;
    }

    /** The name of the thread that calls, so that a test can see which thread Java ran on. */
    public static void recordThread(String what) {
        record(what + " on " + Thread.currentThread().getName());
    }

    /** Throws, for the tests of a Java method that fails. */
    public static boolean fail() {
        throw new IllegalStateException("failed on purpose");
    }
}
