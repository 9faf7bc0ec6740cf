#pragma once

#include <string>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "ui/LabelConfig.h"
#include "ui/Palette.h"

namespace eng {
class FiniteTimeAction;
class MenuItem;
}  // namespace eng
class LetterDelegate;
class LetterPlace;

// A letter tile: it lies on its letter button, flies into an answer box, may be tested there
// (a wrong one turns magenta and flies home) and can be sent back by pressing its box. Its
// colour is its label's, so colour actions run on the tile tint the letter.
class Letter : public eng::Node {
  public:
    static constexpr float kFlightDuration = 0.15f;
    // Right and locked in its box.
    static constexpr eng::Color3B kConfirmedColor = palette::kNormal.letterRight;
    // Tested on arrival and wrong.
    static constexpr eng::Color3B kWrongColor = palette::kNormal.letterWrong;
    // Placed untested: dark, to read on its blue box (white read at 2.6:1).
    static constexpr eng::Color3B kPlacedColor{0, 0, 90};

    // The tile of `letter` in `config`, lying on `home`; null when no label can be made.
    static Letter* create(const std::string& letter, const LabelConfig& config,
                          eng::MenuItem* home);
    bool initWithLetter(const std::string& letter, const LabelConfig& config, eng::MenuItem* home);

    void setColor(const eng::Color3B& color) override;

    // Takes `place` at once (so the next free box is known while the tile flies) and flies
    // there; `test` checks the letter on arrival.
    void moveToPlace(LetterPlace* place, bool test);
    // The end of a flight into a box.
    void letterInPlace(bool test);
    // Locks the tile in its box as right: the box can no longer be pressed.
    void confirm(float duration);
    // Flies home from the box the tile has arrived in; false (and nothing happens) otherwise.
    bool removeFromPlace();
    // The end of a flight home: the button can be pressed again.
    void letterIsBack();

    void setDelegate(LetterDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] const std::string& getLetter() const { return letter_; }
    [[nodiscard]] eng::Label* getLabel() const { return label_; }
    [[nodiscard]] eng::MenuItem* getHome() const { return home_; }
    [[nodiscard]] LetterPlace* getPlace() const { return place_; }
    [[nodiscard]] bool isInPlace() const { return inPlace_; }
    [[nodiscard]] bool isConfirmed() const { return confirmed_; }

  private:
    // The flight back to the button, tinting to `color` and dropping a box's scale.
    [[nodiscard]] eng::FiniteTimeAction* flightHome(const eng::Color3B& color) const;
    [[nodiscard]] eng::Vec2 homePosition() const;

    eng::Ptr<eng::Label> label_;
    std::string letter_;
    LabelConfig labelConfig_;
    LetterDelegate* delegate_ = nullptr;  // not owned
    eng::MenuItem* home_ = nullptr;       // not owned: the screen keeps its buttons
    LetterPlace* place_ = nullptr;        // not owned: the screen keeps its boxes
    bool inPlace_ = false;
    bool confirmed_ = false;
};
