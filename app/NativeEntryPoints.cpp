/*
 * Hands host requests to the engine's main thread, dropping trim levels that release nothing, such
 * as 20 or 40, before queuing.
 */
#include "app/NativeEntryPoints.h"

#include "app/QuizApplication.h"
#include "engine/scene/Stage.h"
#include "quiz/Player.h"

bool isMemoryReleasingTrimLevel(int level) { return (level >= 11 && level <= 19) || level >= 60; }

void nativeOnTrimMemory(int level) {
    if (!isMemoryReleasingTrimLevel(level)) return;
    eng::Stage::instance().runOnMainThread([] {
        // Looked up when the task runs, since the application may have ended since it was queued.
        if (QuizApplication* application = QuizApplication::getInstance()) {
            application->applicationDidReceiveMemoryWarning();
        } else {
            QuizApplication::releaseMemory();
        }
    });
}

void nativeOnSavePlayerData() {
    eng::Stage::instance().runOnMainThread([] { Player::player()->savePlayerData(); });
}
