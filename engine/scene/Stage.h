#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/render/PngWriter.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class FrameRecorder;
class RenderDevice;
class Scene;
class Scheduler;
class TextRasterizer;
class TextureCache;
class TransitionFade;

// How the design resolution maps onto the frame. ShowAll keeps the aspect ratio: the whole design
// area is visible, scaled by min(frameW/designW, frameH/designH) and centred, with bars where the
// aspects differ.
enum class ResolutionPolicy { ShowAll };

// The one stage of the program: the view (frame, design resolution, content scale factor), the
// stack of scenes and the frame loop. Everything except `runOnMainThread` belongs to the main
// thread. Scene changes asked for during a frame are queued and applied after the frame's
// updates, so no list is ever changed while it is being walked.
class Stage {
  public:
    static Stage& instance();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The backend's device and text rasterizer; not owned (the backend keeps them alive while
    // they are set). Changing the device drops every cached texture.
    void setRenderDevice(RenderDevice* device);
    [[nodiscard]] RenderDevice* getRenderDevice() const { return device_; }
    void setTextRasterizer(TextRasterizer* rasterizer) { rasterizer_ = rasterizer; }
    [[nodiscard]] TextRasterizer* getTextRasterizer() const { return rasterizer_; }
    void setPngWriter(PngWriter writer) { pngWriter_ = std::move(writer); }
    // The language of the game's text (a code such as "zh" or "ja"; empty for none): labels pass
    // it to the rasterizer so that fallback fonts draw the right regional forms. Labels follow a
    // change the next time they are drawn.
    void setTextLanguage(const std::string& code) {
        textLanguage_ = code;
        redrawNeeded_ = true;
    }
    [[nodiscard]] const std::string& getTextLanguage() const { return textLanguage_; }

    // The view.
    void setFrameSize(const Size& pixels);
    [[nodiscard]] const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::ShowAll);
    // The frame size when no design resolution was set.
    [[nodiscard]] Size getDesignResolutionSize() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    // Frame pixels per design point.
    [[nodiscard]] float getFrameScale() const;
    // Design points (y up) to frame pixels (y down), letterboxed and centred.
    [[nodiscard]] AffineTransform getDesignToFrameTransform() const;
    [[nodiscard]] Vec2 convertFrameToDesign(const Vec2& pixel) const;
    // The letterboxed design area in frame pixels (origin top left, y down); drawing stays
    // inside it.
    [[nodiscard]] Rect getGameAreaInFrame() const;
    // Picture pixels per design point (picture sets for denser screens have larger values).
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor > 0 ? factor : 1; }
    [[nodiscard]] float getContentScaleFactor() const { return contentScaleFactor_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    [[nodiscard]] float getAnimationInterval() const { return animationInterval_; }
    void setClearColor(const Color4B& color) {
        clearColor_ = color;
        redrawNeeded_ = true;
    }
    [[nodiscard]] const Color4B& getClearColor() const { return clearColor_; }

    // Scenes. runWithScene starts the first scene at once; the others are queued for the end of
    // the current (or next) frame. A TransitionFade passed to replaceScene or pushScene fades to
    // its scene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the top scene; popping the only scene ends the stage.
    void popScene();
    // Pops the top scene and fades to the one beneath through `color` in `duration` seconds.
    void popScene(float duration, const Color3B& color = Color3B::BLACK);
    [[nodiscard]] Scene* getRunningScene() const;
    [[nodiscard]] std::size_t getSceneCount() const { return stack_.size(); }

    // One frame: work queued from other threads, the scheduler (which runs the actions), the
    // scene changes asked for meanwhile, drawing when a device is set and the picture may have
    // changed (see below), the autorelease drain.
    void tick(float dt);

    // The idle rule. A frame is drawn only when something marked the picture as changed since
    // the last drawn frame: a node change counted by Node::noteVisualChange (geometry,
    // visibility, opacity, colour, children, what a sprite, label or drawing shows), a scene
    // change, a new frame size or setNeedsRedraw. Callbacks, timers, actions and events that
    // change nothing on screen draw nothing. The host ticks while work is due and may sleep
    // until input arrives or secondsUntilWork() have passed.
    // Seconds until a tick may have work to do: 0 when one is needed now (a change to draw,
    // a running action, a due update or timer, queued work), infinity when only input (or
    // setNeedsRedraw) can change anything. A save asked for (SaveRequests) makes it 0 too: the
    // tick that writes it comes at once, and draws nothing for it.
    [[nodiscard]] double secondsUntilWork() const;
    [[nodiscard]] bool isIdle() const { return secondsUntilWork() > 0; }
    // Whether the next tick would draw with nothing else happening.
    [[nodiscard]] bool hasChangeToDraw() const;
    // Runs `callback` before every drawn frame, after the frame's updates (a ring that follows
    // its node): what it changes is drawn in that frame. One callback per owner; dropped by
    // removeBeforeDraw(owner) or reset().
    void setBeforeDraw(const void* owner, std::function<void()> callback);
    void removeBeforeDraw(const void* owner);
    // The next tick draws: for changes made outside the frame's callbacks and events (a host
    // calling into the game directly, a window that lost its picture).
    void setNeedsRedraw() { redrawNeeded_ = true; }
    // While the frame cannot be seen (a minimised window) ticks draw nothing; shown again, the
    // next tick draws.
    void setFrameShown(bool shown);
    [[nodiscard]] bool isFrameShown() const { return frameShown_; }
    // Frames actually drawn by tick (getTotalFrames counts every tick that ran the scene).
    [[nodiscard]] unsigned getDrawnFrames() const { return drawnFrames_; }
    // The only thread-safe call: runs `fn` on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> fn);

    [[nodiscard]] Scheduler* getScheduler() const { return scheduler_.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return actionManager_.get(); }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
    [[nodiscard]] TextureCache* getTextureCache() const { return textureCache_.get(); }

    // Draws the running scene and writes the frame as a PNG; false without a device or writer.
    bool saveScreenshot(const std::string& path);
    // Draws the running scene into the device, the whole frame (a tick draws only what changed).
    void drawScene();
    // Redrawing what changed. On a device that keeps its frame, a tick draws only the boxes of
    // the screen where the scene's draws differ from the last frame's (a clock's digits), over the
    // pixels kept, and nothing when they look the same; a whole frame where the boxes cover more
    // than half of it, after a scene change or anything else that marked the whole picture.
    [[nodiscard]] unsigned getPartialFrames() const { return partialFrames_; }
    // While checking, every partial frame is read back and compared, pixel for pixel, with the
    // whole frame drawn at once (slow; for tests and scripts). Frames that differed, and a
    // description of the first difference.
    void setCheckingRedraws(bool on) { checkingRedraws_ = on; }
    [[nodiscard]] unsigned getRedrawMismatches() const { return redrawMismatches_; }
    [[nodiscard]] const std::string& getFirstRedrawMismatch() const { return firstMismatch_; }
    [[nodiscard]] unsigned getTotalFrames() const { return totalFrames_; }

    // While stopped, ticks run queued work and drain the pool but no updates and no drawing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // Drops cached textures that nothing else uses.
    void purgeCachedData();
    // Asks the program to finish: the scenes are dropped at the next tick and the host loop
    // sees isEnded().
    void end() { endRequested_ = true; }
    [[nodiscard]] bool isEnded() const { return ended_; }
    // Back to a fresh stage for tests: scenes, schedules, actions, listeners, caches and view
    // settings are dropped, and the device, rasterizer and writer are unset.
    void reset();

    // Called by a running transition when it has finished.
    void transitionDidFinish(TransitionFade* transition);

  private:
    Stage();
    ~Stage() = default;

    enum class ChangeKind { Replace, Push, Pop, FinishTransition };
    struct Change {
        ChangeKind kind;
        Ptr<Scene> scene;
        float fadeDuration = 0;  // a pop through a fade
        Color3B fadeColor;
    };

    // Whether there was any work.
    bool runMainThreadQueue();
    [[nodiscard]] bool hasMainThreadWork() const;
    void applySceneChanges();
    void applyChange(const Change& change);
    void applyPop(const Change& change, Scene* outgoing);
    void showScene(Scene* scene, Scene* outgoing, bool cleanupOutgoing);
    void finishRunningTransition();
    // After a scene change has finished: trims the texture cache to the pictures in use and
    // kUnusedTexturesKept more.
    void releaseLeftPictures();
    static constexpr std::size_t kUnusedTexturesKept = 24;
    void dropAllScenes();
    // Draws the running scene; only what changed when `partialAllowed`. False when nothing
    // reached the device.
    bool drawFrame(bool partialAllowed);
    void checkPartialFrame();

    RenderDevice* device_ = nullptr;
    TextRasterizer* rasterizer_ = nullptr;
    PngWriter pngWriter_;
    std::string textLanguage_;
    Size frameSize_{320, 480};
    Size designSize_;
    float contentScaleFactor_ = 1;
    float animationInterval_ = 1 / 60.0f;
    Color4B clearColor_{0, 0, 0, 255};

    std::vector<Ptr<Scene>> stack_;
    std::vector<Change> changes_;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::unique_ptr<TextureCache> textureCache_;

    mutable std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;

    unsigned totalFrames_ = 0;
    unsigned drawnFrames_ = 0;
    unsigned partialFrames_ = 0;
    std::unique_ptr<FrameRecorder> recorder_;
    bool checkingRedraws_ = false;
    unsigned redrawMismatches_ = 0;
    std::string firstMismatch_;
    std::vector<std::pair<const void*, std::function<void()>>> beforeDraw_;
    // Node::getVisualRevision() when the last frame was drawn.
    std::uint64_t drawnRevision_ = 0;
    bool redrawNeeded_ = true;
    bool frameShown_ = true;
    bool animating_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    // A scene change since the last trim of the texture cache.
    bool scenesChanged_ = false;
};

}  // namespace eng
