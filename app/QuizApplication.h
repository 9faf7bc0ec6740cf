#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace eng {
class RenderDevice;
class Scene;
}  // namespace eng

// The application object that the engine drives: it configures the window, starts the game's
// settings and services, runs the first screen, and saves everything when the application goes
// to the background. Main thread only, except where stated.
class QuizApplication {
  public:
    // The drawing surface the game asks for.
    struct SurfaceAttributes {
        int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
        int depthBits = 24, stencilBits = 8;
        bool operator==(const SurfaceAttributes&) const = default;
    };
    // Builds the first screen, null when it cannot be made.
    using SceneFactory = std::function<eng::Scene*()>;
    // Makes the window view for the given name and surface (the host's business); not owned.
    using ViewFactory =
        std::function<eng::RenderDevice*(const std::string&, const SurfaceAttributes&)>;

    static constexpr const char* kViewName = "QuizApp";
    static constexpr float kFrameInterval = 1.0f / 60;

    // The start hook: creates the application and keeps it in the static owner, destroying a
    // previous one first. `firstScene` builds the first screen (empty: the loading screen,
    // `IntroLayer::scene`); `makeView` creates the window view when the engine has none (may be
    // empty when the host has set one up already).
    static QuizApplication* start(SceneFactory firstScene = {}, ViewFactory makeView = {});
    // The running application, or null.
    static QuizApplication* getInstance();
    // Destroys the running application (its destructor releases the game's singletons).
    static void shutdown();

    QuizApplication(SceneFactory firstScene, ViewFactory makeView);
    ~QuizApplication();
    QuizApplication(const QuizApplication&) = delete;
    QuizApplication& operator=(const QuizApplication&) = delete;

    [[nodiscard]] static SurfaceAttributes getSurfaceAttributes() { return {}; }

    // Launch, once: the view, the settings, no on-screen statistics, 1/60 s frames, the first
    // screen. False when there is no first screen to run.
    bool applicationDidFinishLaunching();
    // The settings for the window's size (the design size is left to the window).
    void setup();

    // The loop stops and everything is saved; sound pauses.
    void applicationDidEnterBackground();
    // The loop restarts and sound resumes.
    void applicationWillEnterForeground();
    void onEnterBackground();
    void onEnterForeground();

    // The player's progress, then the settings, then the store written to disk; false (after
    // the messages of the parts that failed) when something could not be written.
    bool saveData();
    // The latest saveData did not write everything: what the player did since may be lost.
    [[nodiscard]] bool lastSaveFailed() const { return lastSaveFailed_; }
    // Empties every cache and the engine's cached data.
    void applicationDidReceiveMemoryWarning();
    // The same routine, for callers that have no application at hand.
    static void releaseMemory();

    [[nodiscard]] bool hasLaunched() const { return launched_; }
    [[nodiscard]] const eng::Size& getDesignSize() const { return designSize_; }
    [[nodiscard]] const eng::Size& getWindowSize() const { return windowSize_; }

  private:
    SceneFactory firstScene_;
    ViewFactory makeView_;
    // Both stay 0 x 0: the window's frame decides.
    eng::Size designSize_;
    eng::Size windowSize_;
    bool launched_ = false;
    bool lastSaveFailed_ = false;
};
