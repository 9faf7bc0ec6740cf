package vexilla.test;

import java.util.ArrayList;
import java.util.List;

/**
 * A host that lacks the game's methods: some names are missing, the others exist with a wrong
 * signature (another argument or result type). None may be called; every call through the
 * bridge must come back with no effect and a zero answer.
 */
public final class IncompleteHost {
    private static final List<String> calls = new ArrayList<>();

    private IncompleteHost() {}

    public static int callCount() { return calls.size(); }

    public static double static_getBannerHeightInPixels(double argument) {
        calls.add("static_getBannerHeightInPixels");
        return 50.0;
    }

    public static long static_getRemoteInt(String key) {
        calls.add("static_getRemoteInt");
        return 7;
    }

    public static float static_getRemoteDouble(String key) {
        calls.add("static_getRemoteDouble");
        return 2.5f;
    }

    public static void static_cacheInterstitial(int count) { calls.add("static_cacheInterstitial"); }

    public static int static_showInterstitial() {
        calls.add("static_showInterstitial");
        return 1;
    }

    public static Object static_getRemoteString(String key) {
        calls.add("static_getRemoteString");
        return "value";
    }

    public static void static_logEvent3(String name, String key1, String value1) { calls.add("static_logEvent3"); }

    /** Not static, so not a host method. */
    public String static_getCurrentLanguageCode() {
        calls.add("static_getCurrentLanguageCode");
        return "fr";
    }
}
