#pragma once

#include "engine/core/Ptr.h"
#include "engine/scene/Scene.h"

namespace eng {

// A scene change through a colour: the outgoing scene fades to the colour in the first half of
// the duration, the incoming one fades in from it in the second. Touches are suspended
// meanwhile. The outgoing scene hears onExitTransitionDidStart when the fade starts and onExit
// when it ends; the incoming one hears onEnter when the fade starts and
// onEnterTransitionDidFinish when it ends, when it also becomes the running scene.
class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    [[nodiscard]] Scene* getInScene() const { return inScene_; }
    [[nodiscard]] Scene* getOutScene() const { return outScene_; }
    [[nodiscard]] float getDuration() const { return duration_; }
    // The overlay's opacity now (0 clear, 255 the full colour).
    [[nodiscard]] std::uint8_t getOverlayOpacity() const;

    // Called by the stage as the transition starts: `outgoing` may be null; `cleanupOutgoing`
    // is false when the outgoing scene stays on the stack (a push).
    void begin(Scene* outgoing, bool cleanupOutgoing);
    // Jumps to the end (another scene change arrived during the fade).
    void finishNow();
    // Called by the stage when it puts the incoming scene in the transition's place.
    void complete();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(RenderContext& context, const AffineTransform& parentTransform) override;

  private:
    float duration_ = 0;
    double elapsed_ = 0;
    Color3B color_;
    Ptr<Scene> inScene_;
    Ptr<Scene> outScene_;
    bool cleanupOut_ = true;
    bool finished_ = false;
    bool completed_ = false;
};

}  // namespace eng
