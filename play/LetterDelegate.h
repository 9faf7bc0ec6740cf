#pragma once

// What a letter tile tells its screen.
class LetterDelegate {
  public:
    virtual ~LetterDelegate() = default;
    // The letter has settled in box `index`; `tested` says it was tested on arrival (and so is
    // right).
    virtual void onLetterPlaced(bool tested, int index) = 0;
    // A tested letter was wrong and is flying back to its button.
    virtual void onLetterWrong() = 0;
};
