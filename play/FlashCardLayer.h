#pragma once

#include "engine/core/Ptr.h"
#include "engine/menus/Menu.h"
#include "play/FlashCard.h"
#include "play/QuestionLayer.h"
#include "ui/MenuItemPicture.h"
#include "ui/RichString.h"

class Question;
namespace eng {
class Label;
}

// The flashcard view: a card with the question side (such as a flag). "Show an Answer" turns
// the answer side visible and slides in the rating panel (did not know it / knew it); "Next"
// passes the card. Every choice ends the card as a right answer with a rating that tells the
// mode how often to bring the card back.
class FlashCardLayer : public QuestionLayer {
  public:
    static FlashCardLayer* create(QuestionLayerDelegate* delegate, Question* question);
    ~FlashCardLayer() override;

    bool initWithQuestion(Question* question);

    void enableControls(bool enabled) override;
    void startEnterAnimation() override;
    void showCorrectAnswer() override {}
    // Space turns the card whatever the focus ring is on; on its back the keys 1 and 2 press
    // the rating buttons in their order.
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
    void onEnter() override;
    void onExit() override;

    [[nodiscard]] FlashCard* getCard() const { return card_; }
    [[nodiscard]] eng::Menu* getControlsMenu() const { return controlsMenu_; }
    [[nodiscard]] MenuItemPicture* getShowButton() const { return showButton_; }
    [[nodiscard]] MenuItemPicture* getNextButton() const { return nextButton_; }
    // Null until the answer is shown.
    [[nodiscard]] eng::Node* getRatingNode() const { return ratingNode_; }
    [[nodiscard]] eng::Menu* getRatingMenu() const { return ratingMenu_; }
    [[nodiscard]] MenuItemPicture* getNoButton() const { return noButton_; }
    [[nodiscard]] MenuItemPicture* getYesButton() const { return yesButton_; }
    // The link to the entry's article on the rating panel, or null.
    [[nodiscard]] MenuItemPicture* getWikiButton() const { return wikiButton_; }

    // The ratings handed to the mode: passing without looking, not knowing, knowing.
    static constexpr int kSkipRating = -5;
    static constexpr int kUnknownRating = 8;
    static constexpr int kKnownRating = -8;
    static constexpr float kSlideDuration = 0.2f;
    // Question flag: the rating panel links to the entry's article.
    static constexpr int kArticleLinkFlag = 0x04;

  protected:
    explicit FlashCardLayer(QuestionLayerDelegate* delegate) : QuestionLayer(delegate) {}

    bool createCard(Question* question);
    bool createControls(Question* question);
    void showAnswer();
    eng::Node* createRatingNode();
    void rate(MenuItemPicture* button);
    void skip();
    void next();
    void nextQuestion();

  private:
    // A control with its text label (null when the font is missing) on it.
    MenuItemPicture* createControlButton(const char* picture, const char* textKey,
                                         void (FlashCardLayer::*pressed)(), eng::Label*& label);
    void layoutControls();
    void layoutRatingPanel(eng::Node* panel);

    eng::Ptr<Question> question_;
    eng::Ptr<RichString> text_;
    eng::Ptr<FlashCard> card_;
    eng::Ptr<eng::Menu> controlsMenu_;
    eng::Ptr<MenuItemPicture> showButton_;
    eng::Ptr<MenuItemPicture> nextButton_;
    eng::Ptr<eng::Node> ratingNode_;
    eng::Ptr<eng::Menu> ratingMenu_;
    eng::Ptr<MenuItemPicture> noButton_;
    eng::Ptr<MenuItemPicture> yesButton_;
    eng::Ptr<MenuItemPicture> wikiButton_;
};
