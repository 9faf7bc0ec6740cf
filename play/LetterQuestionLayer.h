#pragma once

#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "play/LetterDelegate.h"
#include "play/QuestionLayer.h"
#include "services/Letters.h"
#include "ui/LabelConfig.h"

namespace eng {
class Menu;
class Node;
class Sprite;
}  // namespace eng
class Letter;
class LetterPlace;
class MenuItemPicture;
class DataEntry;
class Question;
class RichString;
class WikiButton;

// The spelling view: the question (a flag) over a row of answer boxes and fourteen letter
// buttons holding the answer's letters among random ones of the alphabet. In the easy variant
// every letter is tested on arrival and a wrong one costs one of the question's five prize
// bulbs; in the hard variant letters land untested and a pressed box gives its letter back.
// Two paid hints open a letter or show a text about the country. A complete answer pays the
// remaining prize bulbs and brings a "Continue" button.
class LetterQuestionLayer : public QuestionLayer, public LetterDelegate {
  public:
    static constexpr int kLetterButtons = 14;
    static constexpr int kButtonRows = 2;
    static constexpr int kButtonsPerRow = 7;
    static constexpr int kPrizeBulbs = 5;
    static constexpr int kOpenLetterPrice = 10;
    static constexpr int kInfoPrice = 5;
    static constexpr int kMaxInfoTexts = 9;
    static constexpr float kLeaveDuration = 0.3f;
    static constexpr float kConfirmDuration = 0.15f;
    static constexpr float kInfoSlideDuration = 0.15f;
    static constexpr float kBulbStepDelay = 0.1f;
    // The check mark of a right answer, as a share of a box's height.
    static constexpr float kRightMarkSize = 0.55f;
    static constexpr const char* kKeyboardPicture = "letters/keyboard.png";
    static constexpr const char* kHintPicture = "letters/new-open-button2.png";
    static constexpr const char* kContinuePicture = "letters/continue-button.png";
    static constexpr const char* kPrizeBulbPicture = "misc/prize-bulb.png";
    static constexpr eng::Color3B kDisabledBoxColor{120, 120, 120};

    // The view of a letter question; `easy` tests letters on arrival. Null on failure.
    static LetterQuestionLayer* create(bool easy, QuestionLayerDelegate* delegate,
                                       const Question* question);
    ~LetterQuestionLayer() override;

    bool initWithDifficultyAndQuestion(bool easy, const Question* question);

    // A letter button was tapped: its letter flies to the first free box.
    void letterButtonPressed(MenuItemPicture* button);
    // The letter the first free box asks for; empty when every box is taken.
    [[nodiscard]] std::string wantedLetter() const;
    // After every settled letter: a complete, right answer ends the question.
    void checkEndConditions();
    // The open-letter hint, for 10 bulbs.
    void openLetter();
    // One step of the open-letter hint; whether it did something.
    bool hint1();
    // The next text hint, for 5 bulbs.
    void showInfoHint();
    // The first prize bulb leaves after `delay` seconds; false when none is left.
    bool removeBulb(float delay);
    // The continue button: the question is done.
    void nextQuestion();

    void onLetterPlaced(bool tested, int index) override;
    void onLetterWrong() override;

    void enableControls(bool enabled) override;
    // Typed letters press their buttons (see TypedLetter.h); Backspace sends the last placed
    // letter back as a press of its box would; Enter takes the continue button of a solved one.
    void onTextInput(const std::string& text, eng::Event* event) override;
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
    // While the keyboard is in use and the name is not spelt yet, one line under the letters
    // says how to type the letters a keyboard may lack (the string "typing-help").
    static constexpr const char* kTypingHelpName = "typing-help";

    // What the view shows, for the screen's tests and scripts.
    [[nodiscard]] bool isEasy() const { return easy_; }
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] const std::vector<eng::Ptr<LetterPlace>>& getBoxes() const { return boxes_; }
    [[nodiscard]] const std::vector<MenuItemPicture*>& getLetterButtons() const {
        return letterButtons_;
    }
    [[nodiscard]] const std::vector<eng::Ptr<eng::Sprite>>& getPrizeBulbs() const {
        return prizeBulbs_;
    }
    [[nodiscard]] const std::vector<std::string>& getInfoTexts() const { return infoTexts_; }
    [[nodiscard]] const std::vector<eng::Ptr<eng::Node>>& getShownInfos() const {
        return shownInfos_;
    }
    [[nodiscard]] MenuItemPicture* getOpenButton() const { return openButton_; }
    [[nodiscard]] MenuItemPicture* getInfoButton() const { return infoButton_; }
    [[nodiscard]] MenuItemPicture* getContinueButton() const { return continueButton_; }
    [[nodiscard]] WikiButton* getLinkButton() const { return linkButton_; }
    [[nodiscard]] eng::Node* getQuestionNode() const { return questionNode_; }
    [[nodiscard]] float getKeyboardTop() const { return keyboardTop_; }
    [[nodiscard]] float getAnswerTop() const { return answerTop_; }
    // The tile lying on a letter button, or null.
    [[nodiscard]] static Letter* letterOf(const MenuItemPicture* button);
    // The first enabled letter button whose tile shows `letter`, or null.
    [[nodiscard]] MenuItemPicture* buttonWithLetter(const std::string& letter) const;
    // The letter the first free box expects; empty when every box is taken.
    [[nodiscard]] std::string nextExpectedLetter() const;
    // The first enabled letter button whose letter the first free box does not expect, or null.
    [[nodiscard]] MenuItemPicture* wrongLetterButton() const;

  protected:
    explicit LetterQuestionLayer(QuestionLayerDelegate* delegate);
    void showKeyboardHelp(bool shown) override;

    // Hooks for variants of the view; this game uses the plain one.
    [[nodiscard]] virtual std::string alphabetKey() const { return "letters"; }
    virtual void initParameters() {}

    void createHints(const Question* question);
    void createControls(const Question* question);
    // The answer boxes of the localized answer; the letters they expect, in order.
    std::vector<std::string> createLetterPlaces(const std::string& answer);
    void createLettersAndButtons(const std::vector<std::string>& expected,
                                 const std::string& alphabetKey);
    void loadInfoHints(const Question* question);
    [[nodiscard]] eng::Node* createInfoNode(const std::string& text) const;
    [[nodiscard]] eng::Vec2 infoPosition() const;
    [[nodiscard]] float getQuestionNodeTop() const;

  private:
    MenuItemPicture* createHintButton(const std::string& title, int price,
                                      void (LetterQuestionLayer::*action)());
    void createQuestionNode(const std::string& question);
    void showContinue();
    // The check mark of a complete, right answer, on its last box.
    void showRightMark();

    bool easy_ = false;
    bool done_ = false;
    // For the flag statistics: the country asked, and whether a wrong letter or a hint came.
    const DataEntry* asked_ = nullptr;
    bool mistaken_ = false;
    bool helped_ = false;
    eng::Ptr<eng::Menu> lettersMenu_;
    eng::Ptr<eng::Menu> placesMenu_;
    eng::Ptr<eng::Menu> hintsMenu_;
    MenuItemPicture* openButton_ = nullptr;
    MenuItemPicture* infoButton_ = nullptr;
    MenuItemPicture* continueButton_ = nullptr;
    WikiButton* linkButton_ = nullptr;
    eng::Ptr<RichString> questionText_;
    eng::Node* questionNode_ = nullptr;
    std::vector<eng::Ptr<LetterPlace>> boxes_;
    std::vector<MenuItemPicture*> letterButtons_;
    std::vector<eng::Ptr<eng::Sprite>> prizeBulbs_;
    std::vector<std::string> infoTexts_;
    std::vector<eng::Ptr<eng::Node>> shownInfos_;
    LabelConfig questionConfig_;
    LabelConfig infoConfig_;
    LabelConfig letterConfig_;
    LabelConfig answerConfig_;
    int maxAnswerLines_ = 2;
    float keyboardTop_ = 0;
    float answerTop_ = 0;
    float margin_ = 0;
    LetterSet keep_;
    LetterMap custom_;
};
