package umbrafel.test;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;

/**
 * Calls the game's native entry points as the Java side does, by class and method name, with the arguments
 * written as texts separated by "|" (each converted to the parameter's type; "<null>" is a null String), on
 * the calling thread or on a thread of its own.
 */
public final class Native {
    private Native() {}

    private static Object invoke(String className, String name, String args) throws Exception {
        Class<?> cls = Class.forName(className.replace('/', '.'));
        String[] texts = args.isEmpty() ? new String[0] : args.split("\\|", -1);
        for (Method m : cls.getDeclaredMethods()) {
            if (!m.getName().equals(name) || m.getParameterCount() != texts.length) continue;
            Class<?>[] types = m.getParameterTypes();
            Object[] values = new Object[texts.length];
            for (int i = 0; i < texts.length; i++) values[i] = convert(types[i], texts[i]);
            try {
                return m.invoke(null, values);
            } catch (InvocationTargetException e) {
                Throwable cause = e.getCause();
                if (cause instanceof Exception) throw (Exception) cause;
                throw (Error) cause;
            }
        }
        throw new NoSuchMethodException(className + "." + name + " with " + texts.length + " arguments");
    }

    private static Object convert(Class<?> type, String text) {
        if (type == int.class) return Integer.parseInt(text);
        if (type == long.class) return Long.parseLong(text);
        if (type == boolean.class) return Boolean.parseBoolean(text);
        if (type == float.class) return Float.parseFloat(text);
        return "<null>".equals(text) ? null : text;
    }

    private static String show(Object answer) {
        if (answer instanceof byte[]) return "bytes " + new String((byte[]) answer, StandardCharsets.UTF_8);
        return String.valueOf(answer);
    }

    /** Calls on this thread; an entry point that Java cannot link throws here. */
    public static void call(String className, String name, String args) throws Exception {
        invoke(className, name, args);
    }

    /** Calls on a thread of its own and waits for that thread; false when the call threw. */
    public static boolean callOnThread(String className, String name, String args) throws InterruptedException {
        boolean[] ok = {false};
        Thread t = new Thread(() -> {
            try {
                invoke(className, name, args);
                ok[0] = true;
            } catch (Exception e) {
                CallLog.record("threw " + e);
            }
        }, "sdk-callback");
        t.start();
        t.join();
        return ok[0];
    }

    /** The answer of a getter asked on this thread, as text. */
    public static String ask(String className, String name) throws Exception {
        return show(invoke(className, name, ""));
    }

    /** Asks on a thread of its own without waiting: the answer goes to the call log as "answer <text>". */
    public static void askOnThread(String className, String name) {
        new Thread(() -> {
            try {
                CallLog.record("answer " + show(invoke(className, name, "")));
            } catch (Exception e) {
                CallLog.record("threw " + e);
            }
        }, "sdk-question").start();
    }
}
