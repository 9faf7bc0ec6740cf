#pragma once

#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/scene/Sprite.h"
#include "play/QuestionLayerDelegate.h"

// A question host for view tests: records every call in order ("enable 0", "score 1 0 x y",
// "done") and offers a separator line at a height the test chooses.
class RecordingQuestionDelegate : public QuestionLayerDelegate {
  public:
    RecordingQuestionDelegate(float lineY, float width) : lineY_(lineY), width_(width) {}

    void enableControls(bool enabled) override {
        calls.push_back(enabled ? "enable 1" : "enable 0");
    }
    void onQuestionDone() override { calls.push_back("done"); }
    void onUpdateScore(bool correct, int rating, eng::Vec2 position) override {
        calls.push_back(std::string("score ") + (correct ? "1 " : "0 ") + std::to_string(rating));
        positions.push_back(position);
    }
    // Made on first use, once the pictures can be found.
    eng::Node* getLineNode() override {
        if (!line_) {
            line_ = eng::Sprite::create("1.png");
            line_->setScaleX(width_ * 0.9f);
            line_->setScaleY(2);
            line_->setPosition(width_ / 2, lineY_);
        }
        return line_;
    }
    eng::Node* getBackButtonNode() override { return nullptr; }
    eng::Node* getSettingsButtonNode() override { return nullptr; }

    [[nodiscard]] long count(const std::string& call) const {
        long n = 0;
        for (const std::string& each : calls) n += each == call;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<eng::Vec2> positions;

  private:
    float lineY_;
    float width_;
    eng::Ptr<eng::Sprite> line_;
};
