package vexilla.test;

import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;

/**
 * Loads the game's library as the host application does and calls its two native methods of
 * the host activity class from a Java thread of the host's, checking that their work is done
 * on the game's main thread, in its next frame, and only for the trim levels that release
 * memory. The host class name comes in the property vexilla.hostClass. Exits with 1 when a
 * check fails.
 */
public final class NativeMethodsTest {
    private static int failures;

    private NativeMethodsTest() {}

    public static void main(String[] arguments) throws Exception {
        Class<?> host = Class.forName(System.getProperty("vexilla.hostClass"));
        Method trimMemory = host.getMethod("nativeOnTrimMemory", int.class);
        Method savePlayerData = host.getMethod("nativeOnSavePlayerData");
        System.loadLibrary("vexilla_android");
        System.loadLibrary("vexilla_android_probe");

        Path folder = Files.createTempDirectory("vexilla-native-methods");
        GameLoopProbe.start(folder + "/");
        try {
            checkTrimLevels(trimMemory);
            checkSaving(savePlayerData, folder);
            check("en".equals(GameLoopProbe.languageThroughBridge()),
                  "the library installed its bridge to the host class when it was loaded");
        } finally {
            GameLoopProbe.stop();
            removeAll(folder);
        }
        System.out.println(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void checkTrimLevels(Method trimMemory) throws Exception {
        for (int level : new int[] {10, 15, 20, 80}) {
            boolean releases = level == 15 || level == 80;
            GameLoopProbe.fillCache();
            int releasedBefore = GameLoopProbe.releasedCount();
            onHostThread(trimMemory, level);
            check(GameLoopProbe.cacheFilled(), "level " + level + ": nothing is released on the host's thread");
            GameLoopProbe.runFrame();
            check(GameLoopProbe.cacheFilled() != releases,
                  "level " + level + (releases ? ": the caches are cleared in the next frame" : ": ignored"));
            check(GameLoopProbe.releasedCount() == releasedBefore + (releases ? 1 : 0),
                  "level " + level + ": released " + (releases ? "once" : "nothing"));
        }
        check(GameLoopProbe.releasedOnlyOnMainThread(), "every cached object was released on the main thread");
    }

    private static void checkSaving(Method savePlayerData, Path folder) throws Exception {
        Path progress = folder.resolve("data2.dat");
        onHostThread(savePlayerData);
        check(!Files.exists(progress), "the progress is not written on the host's thread");
        GameLoopProbe.runFrame();
        check(Files.exists(progress), "the progress is written in the next frame of the main thread");
        check(!Files.exists(folder.resolve("settings.plist")), "the settings store is not flushed");
    }

    /** Calls a native method of the host class on a new Java thread and waits for it. */
    private static void onHostThread(Method method, Object... arguments) throws Exception {
        Throwable[] thrown = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                method.invoke(null, arguments);
            } catch (ReflectiveOperationException e) {
                thrown[0] = e;
            }
        }, "host");
        thread.start();
        thread.join();
        check(thrown[0] == null, method.getName() + " ran on the host's thread without throwing");
    }

    private static void check(boolean passed, String what) {
        System.out.println((passed ? "ok   " : "FAIL ") + what);
        if (!passed) ++failures;
    }

    private static void removeAll(Path folder) throws Exception {
        try (Stream<Path> paths = Files.walk(folder)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) Files.delete(path);
        }
    }
}
