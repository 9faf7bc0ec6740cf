package vexilla.test;

/**
 * A stand-in for the engine's main thread, in a small native test library: a native thread
 * that runs one frame of the game's stage each time it is asked, and a cache whose objects
 * note the thread that releases them.
 */
public final class GameLoopProbe {
    private GameLoopProbe() {}

    /** Starts the main thread, with the game's writable folder and settings store in `folder`. */
    public static native void start(String folder);

    /** Stops the main thread. */
    public static native void stop();

    /** Runs one frame on the main thread and returns when it is over. */
    public static native void runFrame();

    /** Puts an object into a cache of the game, on the main thread. */
    public static native void fillCache();

    /** Whether the object is still in the cache. */
    public static native boolean cacheFilled();

    /** How many cached objects were released, and whether all of them on the main thread. */
    public static native int releasedCount();
    public static native boolean releasedOnlyOnMainThread();

    /** The device language as the game asks the host for it, through the installed bridge. */
    public static native String languageThroughBridge();
}
