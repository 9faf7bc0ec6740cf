#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/desktop/ScriptRunner.h"

namespace eng {
class Node;
}

namespace vexilla {

// Plays script commands on the engine's stage: frames are stage ticks, touches and the back key
// go through the event dispatcher, screenshots are the stage's frame written as PNG. The screen
// is read from the running scene: labels, buttons and named nodes that are visible and on the
// screen, the game's screen tag and its open dialogs.
class StageScriptTarget : public ScriptTarget {
  public:
    // Screenshots go to `shotsDir` (created when missing); `afterFrame` runs after each frame
    // (the window's event pump).
    explicit StageScriptTarget(std::string shotsDir, std::function<void()> afterFrame = {});

    void advance(float dt) override;
    void touchBegan(eng::Vec2 point) override;
    void touchMoved(eng::Vec2 point) override;
    void touchEnded(eng::Vec2 point) override;
    void backKey() override;
    void key(eng::KeyCode code) override;
    void wheel(eng::Vec2 point, float steps) override;
    void typeText(const std::string& text) override;
    bool screenshot(const std::string& name, std::string& reason) override;
    [[nodiscard]] bool hasEnded() const override;

    [[nodiscard]] std::vector<ScriptNode> visibleNodes() const override;
    [[nodiscard]] std::string screenName() const override;
    [[nodiscard]] std::string localize(const std::string& key) const override;
    bool save(std::string& reason) override;
    [[nodiscard]] unsigned drawnFrames() const override;
    [[nodiscard]] bool hasWorkDue() const override;
    void checkRedraws() override;
    [[nodiscard]] RedrawCheck redrawCheck() const override;
    // "wall-us=<microseconds since the epoch> rss-kb=<resident kilobytes>
    // cpu-us=<processor time of the process so far, user and system> frames=<frames drawn>
    // partial=<of which drawn only where they changed>".
    [[nodiscard]] std::string processStats() const override;
    bool savedValue(const std::string& file, const std::string& path, std::string& value,
                    std::string& reason) const override;
    bool findAnswer(bool right, eng::Vec2& point, std::string& country,
                    std::string& reason) const override;
    bool findAnswerKey(bool right, int& digit, std::string& reason) const override;
    bool letterAnswer(std::vector<std::string>& placed, std::string& next,
                      std::string& reason) const override;

  private:
    static constexpr int kTouchId = 0;
    std::string shotsDir_;
    std::function<void()> afterFrame_;
    unsigned partialFramesBeforeCheck_ = 0;
};

}  // namespace vexilla
