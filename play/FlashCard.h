#pragma once

#include <string>

#include "engine/core/Ptr.h"
#include "engine/scene/Sprite.h"

class Question;
class RichString;

// The flashcard's card: a card picture with the question side (such as a flag) above the
// answer side (such as the country's name), the pair centred on the card. The answer side is
// hidden until `showAnswer`.
class FlashCard : public eng::Sprite {
  public:
    // Builds both sides of the question's first entry with `text`; the card is shrunk to fit
    // `visibleWidth`. Null when the card picture cannot be loaded.
    static FlashCard* create(Question* question, RichString* text, float visibleWidth);
    bool initWithQuestion(Question* question, RichString* text, float visibleWidth);

    void showAnswer();
    [[nodiscard]] bool isAnswerShown() const;

    [[nodiscard]] eng::Node* getQuestionSide() const { return questionSide_; }
    [[nodiscard]] eng::Node* getAnswerSide() const { return answerSide_; }

    // The further scale of the taller side when both sides and their gap fill more than 0.9 of
    // a card of height `cardHeight`: 1 when they fit, never below 0.3.
    [[nodiscard]] static float tallerSideScale(float tallerHeight, float otherHeight,
                                               float cardHeight);

    static constexpr const char* kPicture = "flashcard/card.png";
    static constexpr int kLabelConfig = 3;
    static constexpr float kFontFactor = 1.2f;

  private:
    FlashCard() = default;
    eng::Node* createSide(RichString* text, const std::string& value, float cardWidth);
    void fitSides(float cardHeight);
    void layoutSides();

    eng::Ptr<eng::Node> questionSide_;
    eng::Ptr<eng::Node> answerSide_;
};
