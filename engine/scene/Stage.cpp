/*
 * Runs the frame loop over a stack of scenes and decides whether a tick has to draw. A tick runs
 * posted work, the scheduler, the queued scene changes, the drawing, the pending save and the pool
 * drain, in that order. Requests to replace, push or pop only append to changes_, and applyChange
 * carries them out between the updates and the drawing. Drawing goes through a recorder, which
 * compares the frame with the last one so that only differing boxes need to reach the device.
 * redrawNeeded_ forces a whole frame, while a new node revision alone allows a partial one.
 */
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/actions/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/SaveRequests.h"

namespace eng {

Stage& Stage::instance() {
    // Never destroyed: nodes released during static teardown still reach the stage.
    static Stage* stage = new Stage;
    return *stage;
}

Stage::Stage()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {
    // Actions have no step of their own in tick: they advance inside scheduler_->update through
    // this entry.
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
}

void Stage::setRenderDevice(RenderDevice* device) {
    // Setting the same device again keeps the caches.
    if (device == device_) return;
    // Textures belong to the device that made them.
    textureCache_->removeAllTextures();
    BitmapFont::purgeCache();
    // The recorder was built on the old device, so it cannot outlive the switch; drawFrame makes a
    // new one when needed.
    recorder_.reset();
    device_ = device;
    redrawNeeded_ = true;
}

// The view.

void Stage::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    redrawNeeded_ = true;
}

void Stage::setDesignResolutionSize(float width, float height, ResolutionPolicy /*policy*/) {
    designSize_ = Size(width, height);
    redrawNeeded_ = true;
}

Size Stage::getDesignResolutionSize() const {
    // One dimension at zero or below is enough to fall back to the frame size.
    return designSize_.width > 0 && designSize_.height > 0 ? designSize_ : frameSize_;
}

Size Stage::getVisibleSize() const { return getDesignResolutionSize(); }

Vec2 Stage::getVisibleOrigin() const { return {}; }

float Stage::getFrameScale() const {
    Size design = getDesignResolutionSize();
    // The fallback frame size can itself be empty, and 1 avoids dividing by zero.
    if (design.width <= 0 || design.height <= 0) return 1;
    // A 320x480 design in a 640x1136 frame gives min(2, 2.37) = 2, so the width fills the frame
    // and bars appear above and below.
    return std::min(frameSize_.width / design.width, frameSize_.height / design.height);
}

AffineTransform Stage::getDesignToFrameTransform() const {
    Size design = getDesignResolutionSize();
    float scale = getFrameScale();
    // For that 320x480 design at scale 2, left is 0 and bottom is (1136 - 960) / 2 = 88. Design y
    // 0 then lands on pixel row 1048 and y 480 on row 88.
    float left = (frameSize_.width - design.width * scale) / 2;
    float bottom = (frameSize_.height - design.height * scale) / 2;
    // y flips: design y = 0 is the bottom of the letterboxed area.
    return {scale, 0, 0, -scale, left, frameSize_.height - bottom};
}

Vec2 Stage::convertFrameToDesign(const Vec2& pixel) const {
    // Pixels in the bars are not clamped: in the same example row 0 gives y = 1048 / 2 = 524,
    // above the design height of 480.
    return getDesignToFrameTransform().inverse().apply(pixel);
}

// Scenes.

Scene* Stage::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Stage::runWithScene(Scene* scene) {
    if (!scene) return;
    // With a scene present or a change waiting, this request joins the queue, so it keeps its
    // place behind the earlier ones.
    if (!stack_.empty() || !changes_.empty()) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    redrawNeeded_ = true;
    // The stack is filled first, so getRunningScene already returns the scene while its onEnter
    // runs.
    stack_.emplace_back(scene);
    showScene(scene, nullptr, false);
}

void Stage::replaceScene(Scene* scene) {
    if (scene) changes_.push_back({ChangeKind::Replace, scene, 0, {}});
}

void Stage::pushScene(Scene* scene) {
    if (scene) changes_.push_back({ChangeKind::Push, scene, 0, {}});
}

// A duration of 0 means a pop without a fade.
void Stage::popScene() { changes_.push_back({ChangeKind::Pop, nullptr, 0, {}}); }

void Stage::popScene(float duration, const Color3B& color) {
    changes_.push_back({ChangeKind::Pop, nullptr, duration, color});
}

void Stage::transitionDidFinish(TransitionFade* transition) {
    changes_.push_back({ChangeKind::FinishTransition, transition, 0, {}});
}

void Stage::applySceneChanges() {
    // Entering a scene may ask for another change: take the queue first, never walk it live.
    while (!changes_.empty()) {
        // A change asked for while this batch is applied lands in the emptied changes_ and is
        // picked up by the next round, still in the same tick and before drawing.
        std::vector<Change> pending;
        pending.swap(changes_);
        for (const Change& change : pending) applyChange(change);
    }
}

// Enters `scene`: a transition takes over the outgoing scene's exit, any other scene follows it.
void Stage::showScene(Scene* scene, Scene* outgoing, bool cleanupOutgoing) {
    if (auto* transition = dynamic_cast<TransitionFade*>(scene)) {
        transition->begin(outgoing, cleanupOutgoing);
        transition->onEnter();
        return;
    }
    if (outgoing) {
        // A screen left is a moment to keep what was done on it.
        SaveRequests::instance().request();
        // Touches are cancelled while the outgoing scene is still entered, ahead of its exit
        // calls.
        dispatcher_->cancelAllTouches();
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        // A scene that was pushed over stays on the stack and will be entered again, so a push
        // exits it without cleanup.
        if (cleanupOutgoing) outgoing->cleanup();
    }
    scene->onEnter();
    // There is no fade to wait for, so the finish call follows the entry at once.
    scene->onEnterTransitionDidFinish();
}

void Stage::finishRunningTransition() {
    auto* transition = dynamic_cast<TransitionFade*>(getRunningScene());
    if (!transition) return;
    transition->finishNow();
    // finishNow queued a FinishTransition: apply it now, ahead of the change that interrupted.
    std::vector<Change> rest;
    // Only this fade's finish is taken out; the other changes go back in their order. With {Push
    // X, Finish T} queued, T is finished and {Push X} remains. The nested applyChange gets a
    // FinishTransition, which does not come back here, so the recursion stops after one level.
    rest.swap(changes_);
    for (const Change& change : rest)
        if (change.kind == ChangeKind::FinishTransition && change.scene.get() == transition)
            applyChange(change);
        else
            changes_.push_back(change);
}

void Stage::applyChange(const Change& change) {
    redrawNeeded_ = true;
    scenesChanged_ = true;
    // A replace, push or pop has to act on a real scene, not on a fade in progress. Finishing the
    // fade first puts its incoming scene in the slot, and that scene becomes the outgoing one
    // below.
    if (change.kind != ChangeKind::FinishTransition) finishRunningTransition();
    // Read after the step above, which may swap the top of the stack. The Ptr keeps the scene
    // alive once its slot is overwritten or popped.
    Ptr<Scene> outgoing = getRunningScene();
    switch (change.kind) {
        case ChangeKind::Replace:
            if (stack_.empty())
                stack_.push_back(change.scene);
            else
                stack_.back() = change.scene;
            showScene(change.scene, outgoing, true);
            break;
        case ChangeKind::Push:
            stack_.push_back(change.scene);
            showScene(change.scene, outgoing, false);
            break;
        case ChangeKind::Pop:
            applyPop(change, outgoing);
            break;
        case ChangeKind::FinishTransition: {
            auto* transition = static_cast<TransitionFade*>(change.scene.get());
            // The fade is looked up by identity, since a finish may arrive after the fade has left
            // the stack; then nothing is found and nothing happens.
            auto found = std::find_if(stack_.begin(), stack_.end(),
                                      [&](const Ptr<Scene>& s) { return s.get() == transition; });
            if (found == stack_.end()) break;
            *found = transition->getInScene();
            // The slot already holds the incoming scene here, and change.scene keeps the fade
            // alive for these last calls.
            transition->complete();
            transition->onExit();
            transition->cleanup();
            break;
        }
    }
}

void Stage::applyPop(const Change& change, Scene* outgoing) {
    // The last scene stays on the stack for now: the flag makes the next tick drop it, so the
    // current tick can still draw it.
    if (stack_.size() <= 1) {
        endRequested_ = true;
        return;
    }
    stack_.pop_back();
    if (change.fadeDuration > 0) {
        // The uncovered scene comes back through a fade that stands in its place on the stack.
        Ptr<Scene> fade =
            TransitionFade::create(change.fadeDuration, stack_.back(), change.fadeColor);
        // With A below B, popping B leaves a stack of just the fade. The fade's FinishTransition
        // later puts A back in that slot.
        stack_.back() = fade;
        showScene(fade, outgoing, true);
        return;
    }
    dispatcher_->cancelAllTouches();
    outgoing->onExitTransitionDidStart();
    outgoing->onExit();
    outgoing->cleanup();
    stack_.back()->onEnter();
    stack_.back()->onEnterTransitionDidFinish();
}

void Stage::dropAllScenes() {
    changes_.clear();
    // Only the top scene is exited, as the covered ones were exited when another was pushed over
    // them. The cleanup below reaches them all.
    if (Scene* running = getRunningScene()) {
        running->onExitTransitionDidStart();
        running->onExit();
    }
    std::vector<Ptr<Scene>> scenes;
    // The stack is emptied before the cleanup calls, so getRunningScene returns null while they
    // run.
    scenes.swap(stack_);
    for (auto& scene : scenes) scene->cleanup();
}

// The frame.

void Stage::runOnMainThread(std::function<void()> fn) {
    // An empty function would throw when the queue is run, so it is refused here.
    if (!fn) return;
    std::lock_guard lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(fn));
}

bool Stage::runMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mainThreadMutex_);
        // The work is taken under the lock but run without it. A callback may therefore call
        // runOnMainThread without deadlocking, and what it posts waits for the next tick.
        work.swap(mainThreadQueue_);
    }
    for (auto& fn : work) fn();
    return !work.empty();
}

bool Stage::hasMainThreadWork() const {
    std::lock_guard lock(mainThreadMutex_);
    return !mainThreadQueue_.empty();
}

bool Stage::hasChangeToDraw() const {
    return frameShown_ && (redrawNeeded_ || Node::getVisualRevision() != drawnRevision_);
}

double Stage::secondsUntilWork() const {
    // A save asked for is written by the next tick, which comes at once.
    if (endRequested_ || !changes_.empty() || hasMainThreadWork() || hasChangeToDraw() ||
        SaveRequests::instance().isDue())
        return 0;
    // Stopped or ended, a tick runs no updates, so timers cannot come due; posted work was already
    // answered above.
    if (!animating_ || ended_) return std::numeric_limits<double>::infinity();
    if (actionManager_->hasRunningActions()) return 0;
    return scheduler_->secondsUntilDue(actionManager_.get());
}

void Stage::setFrameShown(bool shown) {
    if (shown && !frameShown_) redrawNeeded_ = true;
    frameShown_ = shown;
}

void Stage::setBeforeDraw(const void* owner, std::function<void()> callback) {
    // Setting a callback again moves it to the end of the call order, and an empty one just
    // removes the old entry.
    removeBeforeDraw(owner);
    if (callback) beforeDraw_.emplace_back(owner, std::move(callback));
}

void Stage::removeBeforeDraw(const void* owner) {
    std::erase_if(beforeDraw_, [owner](const auto& entry) { return entry.first == owner; });
}

void Stage::tick(float dt) {
    // Runs even when stopped or ended, so posted work can start the stage again, and an end()
    // called from it takes effect in this same tick.
    runMainThreadQueue();
    if (endRequested_) {
        endRequested_ = false;
        dropAllScenes();
        // Updates and drawing stay off from here until runWithScene, finding the stack empty,
        // clears the flag.
        ended_ = true;
    }
    if (animating_ && !ended_) {
        scheduler_->update(dt);
        applySceneChanges();
        if (hasChangeToDraw()) {
            // A callback may remove itself (or another): walk a copy.
            const auto callbacks = beforeDraw_;
            for (const auto& entry : callbacks) entry.second();
            // redrawNeeded_ is read after the callbacks, so one that calls setNeedsRedraw gets a
            // whole frame. A frame found identical to the last is not counted, yet it still clears
            // the need to draw.
            if (drawFrame(!redrawNeeded_)) ++drawnFrames_;
            redrawNeeded_ = false;
            // Taken after the callbacks and the visit, so node changes made during them do not
            // cause another frame.
            drawnRevision_ = Node::getVisualRevision();
        }
        ++totalFrames_;
    }
    // What the frame changed is written once, whatever number of changes it made.
    SaveRequests::instance().runIfPending();
    AutoreleasePool::current().drain();
    releaseLeftPictures();
}

void Stage::releaseLeftPictures() {
    // While a fade runs, scenesChanged_ stays set, which puts the trim off to the tick in which
    // the fade has left the stack.
    if (!scenesChanged_ || dynamic_cast<TransitionFade*>(getRunningScene())) return;
    scenesChanged_ = false;
    // The scenes left are gone with the drain: their pictures (a game's flags) go too, but for
    // a few the screens coming back may want.
    textureCache_->trimUnusedTextures(kUnusedTexturesKept);
}

Rect Stage::getGameAreaInFrame() const {
    const Size design = getDesignResolutionSize();
    const float scale = getFrameScale();
    const Size area(design.width * scale, design.height * scale);
    // The bars are equal on both sides, so the rectangle is the same with y up or down: the
    // 640x1136 example gives origin (0, 88) and size 640x960.
    return Rect((frameSize_.width - area.width) / 2, (frameSize_.height - area.height) / 2,
                area.width, area.height);
}

void Stage::drawScene() { drawFrame(false); }

bool Stage::drawFrame(bool partialAllowed) {
    if (!device_) return false;
    // The recorder stands in for the device while the scene is visited; labels see it as the
    // device their textures belong to, so it is made again with each device.
    if (!recorder_) recorder_ = std::make_unique<FrameRecorder>(*device_);
    recorder_->beginFrame(clearColor_);
    if (Scene* scene = getRunningScene()) {
        // Where the frame's aspect differs from the design's, the bars stay empty: nodes that
        // reach past the design area are cut at its edge.
        const Rect area = getGameAreaInFrame();
        // The half pixel of slack keeps float rounding in the scale from being taken for a bar.
        const bool bars = area.size.width < frameSize_.width - 0.5f ||
                          area.size.height < frameSize_.height - 0.5f;
        if (bars) recorder_->pushClip(area);
        RenderContext context(*recorder_, getDesignToFrameTransform());
        scene->visit(context, AffineTransform::identity());
        if (bars) recorder_->popClip();
    }
    recorder_->endFrame();
    FrameRecorder::Damage damage;
    // A whole frame is the default; the recorder's comparison counts only if the caller allows it
    // and the device still holds the last frame's pixels.
    damage.full = true;
    if (partialAllowed && device_->keepsFrame()) damage = recorder_->damage();
    const long long frameArea =
        static_cast<long long>(device_->frameWidth()) * device_->frameHeight();
    // On a 640x1136 device (727040 pixels), boxes covering more than 363520 pixels lead to a whole
    // redraw. An exact half is still drawn in parts.
    if (damage.full || 2 * damage.area() > frameArea) {
        recorder_->playAll();
        return true;
    }
    if (damage.boxes.empty()) {
        // The same picture as on the screen.
        recorder_->dropRecording();
        return false;
    }
    recorder_->playInside(damage.boxes);
    ++partialFrames_;
    if (checkingRedraws_) checkPartialFrame();
    return true;
}

void Stage::checkPartialFrame() {
    const Image partial = device_->readPixels();
    // Playing the whole recording over the partial result gives the reference picture, and leaves
    // that whole frame in the device.
    recorder_->playAgain();
    const Image whole = device_->readPixels();
    if (partial.width == whole.width && partial.height == whole.height &&
        partial.pixels == whole.pixels)
        return;
    // Each differing frame is counted, but only the first is described.
    ++redrawMismatches_;
    if (!firstMismatch_.empty()) return;
    char text[160];
    std::snprintf(text, sizeof text, "frame %u: the partial frame (%dx%d) is not the whole frame",
                  totalFrames_, partial.width, partial.height);
    // This general text remains when the sizes differ, as pixels can then not be compared one by
    // one; otherwise the loop below replaces it.
    firstMismatch_ = text;
    if (partial.width != whole.width || partial.height != whole.height) return;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i)
        if (partial.pixels[i] != whole.pixels[i]) {
            // There are four values per pixel: in a picture 320 wide, index 2570 is pixel 642,
            // reported as 2,2.
            const auto pixel = static_cast<int>(i / 4);
            std::snprintf(text, sizeof text, "frame %u: pixel %d,%d differs (%u against %u)",
                          totalFrames_, pixel % whole.width, pixel / whole.width,
                          unsigned(partial.pixels[i]), unsigned(whole.pixels[i]));
            firstMismatch_ = text;
            break;
        }
}

bool Stage::saveScreenshot(const std::string& path) {
    if (!device_ || !pngWriter_) {
        std::fprintf(stderr, "Stage: cannot save %s without a render device and a PNG writer\n",
                     path.c_str());
        return false;
    }
    // Draws outside the tick's bookkeeping: the frame counters and redrawNeeded_ stay as they
    // were, and the callbacks set by setBeforeDraw do not run.
    drawScene();
    return pngWriter_(device_->readPixels(), path);
}

void Stage::purgeCachedData() {
    BitmapFont::purgeCache();
    textureCache_->removeUnusedTextures();
}

void Stage::reset() {
    // Scenes go first, so their exit and cleanup calls still find the scheduler, actions,
    // listeners and device in place.
    dropAllScenes();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    // unscheduleAll also removed the action manager's own entry; without registering it again no
    // action would advance.
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
    scheduler_->setTimeScale(1);
    dispatcher_->removeAllEventListeners();
    dispatcher_->setEnabled(true);
    dispatcher_->setTouchSuspended(false);
    {
        // Other threads may still be posting work, so the lock is needed here too.
        std::lock_guard lock(mainThreadMutex_);
        mainThreadQueue_.clear();
    }
    textureCache_->removeAllTextures();
    BitmapFont::purgeCache();
    recorder_.reset();
    device_ = nullptr;
    rasterizer_ = nullptr;
    pngWriter_ = nullptr;
    textLanguage_.clear();
    frameSize_ = Size(320, 480);
    designSize_ = Size();
    contentScaleFactor_ = 1;
    animationInterval_ = 1 / 60.0f;
    clearColor_ = Color4B(0, 0, 0, 255);
    totalFrames_ = 0;
    drawnFrames_ = 0;
    partialFrames_ = 0;
    checkingRedraws_ = false;
    redrawMismatches_ = 0;
    firstMismatch_.clear();
    beforeDraw_.clear();
    // The revision counter belongs to Node and is not reset, so its present value is the new
    // baseline; redrawNeeded_ makes the first frame draw regardless.
    drawnRevision_ = Node::getVisualRevision();
    redrawNeeded_ = true;
    frameShown_ = true;
    animating_ = true;
    endRequested_ = false;
    ended_ = false;
}

}  // namespace eng
