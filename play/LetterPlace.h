#pragma once

#include <string>

#include "engine/core/Types.h"
#include "ui/MenuItemPicture.h"

class Letter;

// One answer box: a button that knows the letter it expects and the tile now in it. Pressing
// a box that holds an untested tile sends the tile back to its button.
class LetterPlace : public MenuItemPicture {
  public:
    // The node tag of every box, by which a screen tells boxes from the text of the answer.
    static constexpr int kLetterPlaceTag = 14;
    static constexpr const char* kPicture = "letters/answer-box.png";

    // A disabled box expecting `letter`; null when its picture cannot be loaded.
    static LetterPlace* create(const std::string& letter);
    bool initWithLetter(const std::string& letter);

    // The size of the box picture, measured once it can be and kept afterwards.
    static eng::Size size();
    // Forgets the measured size (the picture set changed).
    static void forgetSize();

    [[nodiscard]] bool occupied() const { return occupant_ != nullptr; }
    // A tile is in the box, has arrived and is the expected letter.
    [[nodiscard]] bool validated() const;
    [[nodiscard]] bool confirmed() const;
    // Locks the tile in the box as right, tinting it over `duration` seconds.
    void confirmLetter(float duration);
    // Sends the tile back to its button.
    void removeLetter();
    // The button's callback: the same as `removeLetter`.
    void placePressed();

    // A pressed box shows its tile lifted up and to the left, so the finger does not hide it.
    void selected() override;
    void unselected() override;

    [[nodiscard]] const std::string& getLetter() const { return letter_; }
    [[nodiscard]] Letter* getOccupant() const { return occupant_; }
    void setOccupant(Letter* letter) { occupant_ = letter; }
    [[nodiscard]] int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }

  private:
    void placeOccupant(eng::Vec2 offset);

    std::string letter_;
    Letter* occupant_ = nullptr;  // not owned: both live in the same screen
    int index_ = 0;
};
