#pragma once

#include <string>

#include "engine/core/Types.h"

class QuizLayer;
class ReviewLayer;

namespace vexilla {

// Lets a script answer the question on the quiz or review screen without knowing the flags: it
// finds the button of the right answer or of a wrong one that can still be pressed, and names the
// right answer. Multiple-choice questions (the multiple-choice and timed modes) and sequential
// ones, where the right answer is the flag of the name asked now.
class QuizAnswerProbe {
  public:
    struct Answer {
        eng::Vec2 point;   // the button's centre in design points
        std::string text;  // the button's country in the current language
        int key = 0;       // the digit key that presses it (its place in the view, from 1)
    };

    // The quiz screen of the running scene, or null.
    [[nodiscard]] static QuizLayer* runningQuizLayer();
    // The review screen of the running scene, or null (its questions are answered the same way).
    [[nodiscard]] static ReviewLayer* runningReviewLayer();
    // The right answer (`right`) or the first wrong one still enabled; false with a reason when
    // no question waits for an answer (none shown, the game over, the buttons still moving).
    static bool find(bool right, Answer& answer, std::string& reason);
};

}  // namespace vexilla
