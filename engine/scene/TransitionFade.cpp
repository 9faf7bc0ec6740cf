/*
 * Runs a timed fade between two scenes while standing in as a scene itself. `begin` must supply
 * the outgoing scene before `onEnter`, which starts both scenes' side of the change and the
 * per-frame `update`. When time runs out, or on an early `finishNow`, the stage is notified, and
 * `complete` then retires the outgoing scene and gives touches back. `visit` derives what to draw
 * from the elapsed time alone.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Stage.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased(new TransitionFade, [&](TransitionFade* t) {
        return t->initWithDuration(duration, scene, color);
    });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    // A null scene is refused here because later methods use `inScene_` unchecked.
    if (!scene || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    inScene_ = scene;
    color_ = color;
    return true;
}

void TransitionFade::begin(Scene* outgoing, bool cleanupOutgoing) {
    outScene_ = outgoing;
    cleanupOut_ = cleanupOutgoing;
}

std::uint8_t TransitionFade::getOverlayOpacity() const {
    if (duration_ <= 0 || finished_) return 0;
    // The level climbs to 1 at the midpoint and falls back: for a duration of 1, both 0.25 and
    // 0.75 give 0.5, hence opacity 128.
    double half = duration_ / 2.0;
    double level = elapsed_ < half ? elapsed_ / half : (duration_ - elapsed_) / half;
    return static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.0, 1.0) * 255));
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Stage::instance().getEventDispatcher()->setTouchSuspended(true);
    Stage::instance().getEventDispatcher()->cancelAllTouches();
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    noteVisualChange();  // the overlay's opacity follows the time
    // The margin absorbs rounding in the summed steps, which could otherwise cost an extra frame.
    if (elapsed_ >= duration_ - 1e-5) finishNow();
}

void TransitionFade::finishNow() {
    if (finished_) return;
    // Set before the stage is told, so a repeated call cannot report the end twice. Moving
    // `elapsed_` to the end makes `visit` pick the incoming scene without an overlay.
    finished_ = true;
    elapsed_ = duration_;
    unscheduleUpdate();
    Stage::instance().transitionDidFinish(this);
}

void TransitionFade::complete() {
    if (completed_) return;
    // Also tells `onExit` that the scenes are already handed over, so it leaves the incoming one
    // running.
    completed_ = true;
    if (outScene_) {
        outScene_->onExit();
        if (cleanupOut_) outScene_->cleanup();
    }
    outScene_ = nullptr;
    // Touches return before the incoming scene hears that the transition is over.
    Stage::instance().getEventDispatcher()->setTouchSuspended(false);
    inScene_->onEnterTransitionDidFinish();
}

void TransitionFade::onExit() {
    Scene::onExit();
    // Dropped before it finished (the stage was reset): let the scenes go the normal way.
    if (!completed_) {
        if (outScene_) {
            outScene_->onExit();
            if (cleanupOut_) outScene_->cleanup();
            outScene_ = nullptr;
        }
        if (inScene_->isRunning()) inScene_->onExit();
        Stage::instance().getEventDispatcher()->setTouchSuspended(false);
    }
}

void TransitionFade::visit(RenderContext& context, const AffineTransform& parentTransform) {
    // A zero duration is never in its first half, so the incoming scene shows at once.
    bool firstHalf = elapsed_ < duration_ / 2.0;
    Scene* shown = firstHalf ? outScene_.get() : inScene_.get();
    std::uint8_t opacity = getOverlayOpacity();
    const std::uint64_t drawnBefore = context.drawCount();
    // Under a full overlay nothing of the scene shows.
    if (shown && opacity < 255) shown->visit(context, parentTransform);
    if (opacity == 0) return;
    // Over nothing but a clear colour equal to its own (a blank loading screen fading through
    // black), the overlay changes no pixel: no full-screen blend.
    if (context.drawCount() == drawnBefore &&
        Stage::instance().getClearColor() == Color4B(color_, 255))
        return;
    Size size = Stage::instance().getDesignResolutionSize();
    context.fillRect(Rect(0, 0, size.width, size.height), parentTransform,
                     Color4B(color_, opacity));
}

}  // namespace eng
