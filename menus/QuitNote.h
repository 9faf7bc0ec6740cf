#pragma once

#include "engine/scene/Node.h"

// The line the desktop shows at the first back key on the main panel: the program quits only
// at a second press while the line is up, so that a stray Escape does not end the game.
class QuitNote : public eng::Node {
  public:
    static constexpr const char* kName = "quit-note";
    static constexpr const char* kTextKey = "Press Escape again to quit";
    // How long the second press is waited for (the line is fully shown for this long).
    static constexpr float kShownDuration = 3;
    static constexpr float kFadeDuration = 0.2f;

    // A hidden note as wide as `width` points at most; null when its font cannot be loaded.
    static QuitNote* create(float width);
    bool initWithWidth(float width);

    // Shows the line and waits for the second press.
    void show();
    // Whether a back key now would be the second press.
    [[nodiscard]] bool isWaiting() const { return waiting_; }

  private:
    QuitNote() = default;

    bool waiting_ = false;
};
