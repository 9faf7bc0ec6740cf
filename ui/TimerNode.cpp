/*
 * Shows a time as a label and changes it by scheduled ticks. setTimer sets the state without
 * starting or stopping the ticks; startTimer schedules onTimer, which moves the time, redraws it
 * and reports the end of a countdown. addTime takes the same path, so a penalty can end a round
 * between ticks.
 */
#include "ui/TimerNode.h"

#include "engine/scene/Label.h"
#include "ui/LabelHelpers.h"
#include "ui/Settings.h"
#include "ui/StringHelpers.h"

namespace {

const std::string kTimerKey = "TimerNode::onTimer";
constexpr std::size_t kTimerLabelConfig = 3;

}  // namespace

TimerNode* TimerNode::create(const LabelConfig& config) {
    return eng::createAutoreleased(new TimerNode,
                                   [&](TimerNode* node) { return node->init(config); });
}

TimerNode* TimerNode::create() {
    const Settings* settings = Settings::settings();
    // The third configuration has index 2, so at least three must exist.
    LabelConfig config = settings->labelConfigs.size() >= kTimerLabelConfig
                             ? settings->labelConfigs[kTimerLabelConfig - 1]
                             : settings->defaultLabelConfig;
    config.fontName = "Futura";
    return create(config);
}

bool TimerNode::init(const LabelConfig& config) {
    if (!Node::init()) return false;
    format_ = "%.1f";
    label_ = createLabel("", config, 1);
    if (!label_) return false;
    label_->setAnchorPoint({0, 0});
    addChild(label_);
    setAnchorPoint({1, 0});
    setContentSize(label_->getContentSize());
    return true;
}

void TimerNode::setTimer(float time, bool countDown, TimerDelegate* delegate) {
    time_ = time;
    countDown_ = countDown;
    delegate_ = delegate;
    expired_ = false;
    updateLabel();
}

void TimerNode::startTimer(float interval) {
    schedule([this](float elapsed) { onTimer(elapsed); }, interval, kTimerKey);
}

void TimerNode::stopTimer() { unschedule(kTimerKey); }

bool TimerNode::isRunningTimer() const { return isScheduled(kTimerKey); }

void TimerNode::onTimer(float elapsed) {
    if (countDown_) {
        time_ -= elapsed;
        if (time_ <= 0) {
            time_ = 0;
            stopTimer();
        }
    } else {
        float sum = time_ + elapsed;
        // Stops at the limit: 999.85 plus 0.1 shows 999.9.
        time_ = static_cast<double>(sum) >= 999.9 ? kMaxTime : sum;
    }
    updateLabel();
    // Once per run-out: a penalty taken after the time is up must not end the round again.
    if (countDown_ && time_ <= 0 && delegate_ && !expired_) {
        // Set before the call, because the delegate may call setTimer for a new round, and its
        // reset of this flag must last.
        expired_ = true;
        delegate_->onTimerEvent();
    }
}

// On a countdown, positive seconds are taken off.
void TimerNode::addTime(float seconds) { onTimer(seconds); }

void TimerNode::updateLabel() {
    label_->setString(string_format(format_, static_cast<double>(time_)));
    // The node is anchored at its right edge, so its width must follow the text.
    setContentSize(label_->getContentSize());
}
