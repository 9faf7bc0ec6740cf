#pragma once

#include "engine/scene/Node.h"

// The digit key that presses an answer, white on a dark round badge in the top left corner of
// its button (the top right one is for the check or the cross). Question views show these
// while the keyboard is in use, so that a player need not count the buttons.
class KeyDigit : public eng::Node {
  public:
    static constexpr const char* kName = "key-digit";

    // Gives `target` the badge of `digit`, replacing the one it had; null on failure.
    static KeyDigit* attach(eng::Node* target, int digit);
    // The same badge `diameter` points wide with its centre at `centre` in `target`'s space (a
    // table's header, where the corner holds the column's name).
    static KeyDigit* attachAt(eng::Node* target, int digit, eng::Vec2 centre, float diameter);
    static void remove(eng::Node* target);
    [[nodiscard]] static KeyDigit* find(const eng::Node* target);

    [[nodiscard]] int getDigit() const { return digit_; }

  private:
    KeyDigit() = default;
    bool initWithDigit(int digit, float diameter);

    int digit_ = 0;
};
