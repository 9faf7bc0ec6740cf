#pragma once

#include <string>

#include "engine/core/Ptr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/LabelConfig.h"

// Told when a countdown runs out.
class TimerDelegate {
  public:
    virtual ~TimerDelegate() = default;
    virtual void onTimerEvent() = 0;
};

// The time of a round in seconds with one decimal, counting down to 0 (telling its delegate
// once when it gets there) or up to 999.9. The node is anchored at its lower right corner, so
// the text grows to the left of its position.
class TimerNode : public eng::Node {
  public:
    static TimerNode* create(const LabelConfig& config);
    // With the settings' third label configuration in the "Futura" font.
    static TimerNode* create();

    using eng::Node::init;
    bool init(const LabelConfig& config);

    // Sets the time, the direction and the delegate (not retained; may be null) and shows it.
    // The delegate hears of each run-out once, however many ticks or penalties follow.
    void setTimer(float time, bool countDown, TimerDelegate* delegate);
    // Ticks every `interval` seconds with the time elapsed.
    void startTimer(float interval);
    void stopTimer();
    [[nodiscard]] bool isRunningTimer() const;
    // One tick: a countdown loses `elapsed`, a count-up gains it.
    void onTimer(float elapsed);
    // A bonus or penalty: the same as a tick of `seconds`.
    void addTime(float seconds);
    void updateLabel();

    [[nodiscard]] float getTime() const { return time_; }
    [[nodiscard]] bool isCountDown() const { return countDown_; }
    [[nodiscard]] eng::Label* getLabel() const { return label_; }

    static constexpr float kMaxTime = 999.9f;

  private:
    eng::Ptr<eng::Label> label_;
    TimerDelegate* delegate_ = nullptr;
    float time_ = 0;
    bool countDown_ = false;
    // The delegate has been told that this countdown ran out.
    bool expired_ = false;
    std::string format_ = "%.1f";
};
