#pragma once

// What the two native methods of the host's activity do. The host calls them on its own
// thread; both hand their work to the engine's main thread (it runs at the start of the next
// frame), because the caches, the player's record and the progress file have no locks. The JNI
// layer exports them under the names of the host activity class.

// True for the trim-memory levels that release memory: 11 to 19 and 60 or more.
bool isMemoryReleasingTrimLevel(int level);

// The host runs low on memory: at a releasing level, the memory-warning routine of the
// application runs on the main thread; other levels are ignored. Any thread.
void nativeOnTrimMemory(int level);

// The host asks for the player's progress to be saved (only that: neither the settings nor the
// store). Any thread.
void nativeOnSavePlayerData();
