package umbrafel.test;

import java.util.HashMap;
import java.util.Map;

/** What the Java side answers the game, set from the native tests by the name of the method that answers. */
public final class Answers {
    private static final Map<String, String> answers = new HashMap<>();

    private Answers() {}

    public static synchronized void set(String method, String answer) {
        answers.put(method, answer);
    }

    public static synchronized void clear() {
        answers.clear();
    }

    /** The answer set for the method; "<null>" answers null. */
    public static synchronized String text(String method, String fallback) {
        String answer = answers.getOrDefault(method, fallback);
        return "<null>".equals(answer) ? null : answer;
    }

    public static boolean bool(String method, boolean fallback) {
        return Boolean.parseBoolean(text(method, Boolean.toString(fallback)));
    }

    public static int integer(String method, int fallback) {
        return Integer.parseInt(text(method, Integer.toString(fallback)));
    }

    public static long count(String method, long fallback) {
        return Long.parseLong(text(method, Long.toString(fallback)));
    }

    public static float real(String method, float fallback) {
        return Float.parseFloat(text(method, Float.toString(fallback)));
    }
}
