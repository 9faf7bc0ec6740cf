#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "play/AnswerMark.h"
#include "play/Letter.h"
#include "play/LetterPlace.h"
#include "play/LetterQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/Question.h"
#include "quiz/QuizModeCatalogue.h"
#include "services/Letters.h"
#include "services/Localization.h"
#include "support/PlayStage.h"
#include "support/RecordingQuestionDelegate.h"
#include "tests/play/support/LastingMark.h"
#include "ui/MenuItemPicture.h"
#include "ui/NodeGeometry.h"
#include "ui/WikiButton.h"

namespace {

constexpr float kLineY = 1180;
constexpr float kW = 720;
constexpr float kH = 1280;

class LetterQuestionLayerTest : public PlayStage {
  protected:
    // A question asking for the name under `nameKey` by a flag, with the entry's info texts.
    Question* makeQuestion(const std::string& nameKey, bool easy, int flags = 0,
                           const std::vector<std::string>& infos = {}) {
        eng::VariantMap record{{"id", eng::Variant(900)},
                               {"name", eng::Variant(nameKey)},
                               {"picture", eng::Variant(std::string("\\image{flags/de.png}"))},
                               {"wiki", eng::Variant(nameKey)}};
        for (std::size_t i = 0; i < infos.size(); ++i)
            record["info" + std::to_string(i + 1)] = eng::Variant(infos[i]);
        entry_ = std::make_unique<DataEntry>(record);
        Question* question = Question::create("name", "picture",
                                              easy ? Question::LettersEasy : Question::LettersHard);
        question->addDataEntries({entry_.get()});
        question->setFlags(flags);
        return question;
    }

    LetterQuestionLayer* show(Question* question, bool withDelegate = true) {
        auto* view = static_cast<LetterQuestionLayer*>(
            question->createQuestionLayer(withDelegate ? &delegate : nullptr));
        EXPECT_NE(view, nullptr);
        if (view) scene_->addChild(view, 5);
        return view;
    }

    // Taps the letters in order, letting each fly.
    void spell(const LetterQuestionLayer* view, const std::vector<std::string>& letters) {
        for (const std::string& letter : letters) {
            MenuItemPicture* button = view->buttonWithLetter(letter);
            ASSERT_NE(button, nullptr) << letter;
            tap(button);
            advance(0.2f);
        }
    }
    static std::vector<std::string> expected(const LetterQuestionLayer* view) {
        std::vector<std::string> letters;
        for (const auto& box : view->getBoxes()) letters.push_back(box->getLetter());
        return letters;
    }
    static int bulbs() { return Player::player()->getHints()->getValue(); }
    static void setBulbs(int n) { Player::player()->getHints()->setValue(n); }

    std::unique_ptr<DataEntry> entry_;
    RecordingQuestionDelegate delegate{kLineY, kW};
};

TEST_F(LetterQuestionLayerTest, KeyboardAnswerAndHintsAreLaidOutInTheirBands) {
    LetterQuestionLayer* view = show(makeQuestion("Gambia", true));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(expected(view), (std::vector<std::string>{"G", "A", "M", "B", "I", "A"}));
    const auto& buttons = view->getLetterButtons();
    ASSERT_EQ(buttons.size(), 14u);
    const float keyboardTop = 0.32f * kH;
    EXPECT_FLOAT_EQ(view->getKeyboardTop(), keyboardTop);
    // Two rows of seven, centred, hanging from the keyboard top and clear of the banner.
    for (int i = 0; i < 14; ++i) {
        const eng::Rect box = buttons[static_cast<std::size_t>(i)]->getBoundingBox();
        EXPECT_NEAR(box.maxY(),
                    i < 7
                        ? keyboardTop
                        : buttons[0]->getBoundingBox().minY() - 0.01f * kW * buttons[0]->getScale(),
                    0.5)
            << i;
        EXPECT_GE(box.minY(), Settings::settings()->bannerTop - 0.5f);
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), kW);
    }
    EXPECT_NEAR(buttons[0]->getBoundingBox().minX(), kW - buttons[6]->getBoundingBox().maxX(), 0.5);
    // Every letter of the answer lies on a button; each tile on its own button.
    std::multiset<std::string> offered;
    for (MenuItemPicture* button : buttons) {
        Letter* tile = LetterQuestionLayer::letterOf(button);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getPosition(), button->getPosition());
        offered.insert(tile->getLetter());
    }
    for (const char* letter : {"G", "A", "M", "B", "I"})
        EXPECT_GE(offered.count(letter), 1u) << letter;
    EXPECT_GE(offered.count("A"), 2u);
    // The boxes sit between the keyboard and the answer top, the flag above them under the hints.
    for (const auto& box : view->getBoxes()) {
        EXPECT_GT(box->getBoundingBox().minY(), keyboardTop);
        EXPECT_LT(box->getBoundingBox().maxY(), view->getAnswerTop());
        EXPECT_FALSE(box->isEnabled());
    }
    eng::Node* flag = view->getQuestionNode();
    ASSERT_NE(flag, nullptr);
    EXPECT_GT(flag->getBoundingBox().minY(), view->getAnswerTop());
    EXPECT_LT(flag->getBoundingBox().maxY(), leftBottomCorner(view->getOpenButton()).y + 0.5f);
    // Five prize bulbs in a row at the top right; the open-letter button under the line.
    ASSERT_EQ(view->getPrizeBulbs().size(), 5u);
    EXPECT_LT(view->getPrizeBulbs()[0]->getPositionX(), view->getPrizeBulbs()[4]->getPositionX());
    EXPECT_NEAR(view->getOpenButton()->getBoundingBox().maxY(),
                delegate.getLineNode()->getBoundingBox().minY() - 0.01f * kH, 0.5);
    EXPECT_NEAR(view->getOpenButton()->getBoundingBox().maxX(), 0.93f * kW, 0.5);
    EXPECT_EQ(view->getInfoButton(), nullptr);
    EXPECT_EQ(view->getLinkButton(), nullptr);
    // Scripts find the parts by these names.
    EXPECT_EQ(view->getBoxes()[5]->getName(), "box5");
    EXPECT_EQ(buttons[13]->getName(), "key13");
    EXPECT_EQ(view->getOpenButton()->getName(), "open");
    EXPECT_EQ(view->getPrizeBulbs()[0]->getName(), "bulb0");
}

TEST_F(LetterQuestionLayerTest, EasyRightAnswerPaysTheBulbsAndBringsContinue) {
    setBulbs(20);
    LetterQuestionLayer* view = show(makeQuestion("Gambia", true, QuizModeFlags::kArticleLink));
    ASSERT_NE(view->getLinkButton(), nullptr);
    EXPECT_FALSE(view->getLinkButton()->isVisible());
    spell(view, expected(view));
    EXPECT_TRUE(view->isDone());
    // The pitch rises along the answer: box 0 at 0.9, box 5 at 1.1.
    EXPECT_EQ(played("playEffect right.mp3 0.9 0 1"), 1);
    EXPECT_EQ(played("playEffect right.mp3 1.1 0 1"), 1);
    EXPECT_EQ(played(effect("win.mp3")), 1);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"score 1 0"});
    EXPECT_EQ(bulbs(), 25);
    EXPECT_TRUE(view->getPrizeBulbs().empty());
    for (MenuItemPicture* button : view->getLetterButtons()) EXPECT_FALSE(button->isEnabled());

    advance(0.5f);  // the keyboard leaves, continue and the article link arrive
    MenuItemPicture* next = view->getContinueButton();
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->getParent()->convertToWorldSpace(next->getPosition()).x, kW / 2, 0.5);
    EXPECT_TRUE(view->getLinkButton()->isVisible());
    EXPECT_NEAR(view->getLinkButton()
                    ->getParent()
                    ->convertToWorldSpace(view->getLinkButton()->getPosition())
                    .x,
                view->getOpenButton()->getPositionX(), 0.5);
    for (const auto& box : view->getBoxes()) EXPECT_TRUE(box->confirmed());
    const auto* mark = dynamic_cast<AnswerMark*>(view->getChildByName(AnswerMark::kName));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getKind(), AnswerMark::Kind::Right);
    EXPECT_GE(mark->getBoundingBox().size.width * eng::Stage::instance().getFrameScale(),
              kReadablePixels);
    tap(next);
    EXPECT_EQ(delegate.count("done"), 1);
    tap(next);  // the menu is off now
    EXPECT_EQ(delegate.count("done"), 1);
}

TEST_F(LetterQuestionLayerTest, EasyWrongLettersCostPrizeBulbs) {
    setBulbs(0);
    LetterQuestionLayer* view = show(makeQuestion("Gambia", true));
    const std::vector<std::string> answer = expected(view);
    const std::set<std::string> answerLetters(answer.begin(), answer.end());
    for (int wrong = 1; wrong <= 6; ++wrong) {
        // Decoys that miss the first box: a letter of the answer other than "G" is wrong too.
        MenuItemPicture* button = view->buttonWithLetter("A");
        ASSERT_NE(button, nullptr);
        tap(button);
        advance(0.5f);  // arrives, turns magenta, flies home
        EXPECT_EQ(view->getPrizeBulbs().size(), static_cast<std::size_t>(std::max(0, 5 - wrong)));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_FALSE(view->getBoxes()[0]->occupied());
    }
    EXPECT_EQ(played(effect("wrong.mp3")), 6);
    spell(view, answer);
    EXPECT_TRUE(view->isDone());
    EXPECT_EQ(bulbs(), 0);  // nothing left to pay
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"score 1 0"});
}

TEST_F(LetterQuestionLayerTest, HardLettersLandUntestedAndPressedBoxesGiveThemBack) {
    setBulbs(0);
    LetterQuestionLayer* view = show(makeQuestion("Gambia", false));
    std::vector<std::string> answer = expected(view);
    // All boxes full, the last letter wrong: no signal, not done.
    std::vector<std::string> letters(answer.begin(), answer.end() - 1);
    spell(view, letters);
    EXPECT_EQ(view->nextExpectedLetter(), "A");
    MenuItemPicture* decoy = view->wrongLetterButton();
    ASSERT_NE(decoy, nullptr);
    EXPECT_NE(LetterQuestionLayer::letterOf(decoy)->getLetter(), "A");
    tap(decoy);
    advance(0.2f);
    EXPECT_FALSE(view->isDone());
    EXPECT_TRUE(view->nextExpectedLetter().empty());
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_EQ(played(effect("wrong.mp3")), 0);
    EXPECT_EQ(view->getPrizeBulbs().size(), 5u);
    LetterPlace* last = view->getBoxes().back().get();
    EXPECT_TRUE(last->isEnabled());
    EXPECT_EQ(last->getNormalImage()->getColor(), eng::Color3B::WHITE);
    // A full answer takes no more letters.
    MenuItemPicture* spare = view->buttonWithLetter("A");
    if (spare) {
        tap(spare);
        EXPECT_TRUE(spare->isEnabled());
    }
    // Pressing the box sends the wrong letter home; the right one finishes the answer.
    tap(last);
    advance(0.2f);
    EXPECT_FALSE(last->occupied());
    EXPECT_TRUE(decoy->isEnabled());
    EXPECT_EQ(last->getNormalImage()->getColor(), LetterQuestionLayer::kDisabledBoxColor);
    spell(view, {answer.back()});
    EXPECT_TRUE(view->isDone());
    EXPECT_EQ(bulbs(), 5);  // the hard variant never loses a prize bulb
}

TEST_F(LetterQuestionLayerTest, OpenLetterSendsWrongLettersBackFirstAndCostsTen) {
    LetterQuestionLayer* view = show(makeQuestion("Gambia", false));
    const std::vector<std::string> answer = expected(view);
    spell(view, {answer[0]});
    MenuItemPicture* decoy = view->wrongLetterButton();
    ASSERT_NE(decoy, nullptr);
    tap(decoy);
    advance(0.2f);

    setBulbs(9);
    tap(view->getOpenButton());
    advance(0.2f);
    EXPECT_EQ(bulbs(), 9);  // too few: nothing happens
    EXPECT_FALSE(view->getBoxes()[0]->confirmed());
    EXPECT_TRUE(view->getBoxes()[1]->occupied());
    EXPECT_EQ(played(effect("hint.mp3")), 0);

    setBulbs(10);
    tap(view->getOpenButton());
    advance(0.2f);
    EXPECT_EQ(bulbs(), 0);
    EXPECT_EQ(played(effect("hint.mp3")), 1);
    EXPECT_TRUE(view->getBoxes()[0]->confirmed());  // the right letter is locked
    EXPECT_FALSE(view->getBoxes()[1]->occupied());  // the wrong one went home
    EXPECT_FALSE(view->getBoxes()[2]->occupied());  // and no letter was opened in that step
    EXPECT_TRUE(decoy->isEnabled());

    setBulbs(25);
    tap(view->getOpenButton());
    advance(0.2f);
    EXPECT_EQ(bulbs(), 15);
    EXPECT_TRUE(view->getBoxes()[1]->confirmed());  // opened, tested and locked
    EXPECT_EQ(view->getBoxes()[1]->getOccupant()->getLetter(), answer[1]);
}

TEST_F(LetterQuestionLayerTest, InfoHintsStackUpForFiveBulbsEachUntilNoneIsLeft) {
    // Any texts the string tables know serve as info texts.
    const std::vector<std::string> infos = {"Continue", "OPEN", "Info"};
    LetterQuestionLayer* plain = show(makeQuestion("Gambia", true, 0, infos));
    EXPECT_EQ(plain->getInfoButton(), nullptr);  // without the mode's flag
    scene_->removeChild(plain);

    LetterQuestionLayer* view =
        show(makeQuestion("Gambia", true, QuizModeFlags::kInformationHints,
                          {"Continue", "", "no such text key", "OPEN", "Info"}));
    EXPECT_EQ(view->getInfoTexts(), infos);
    MenuItemPicture* info = view->getInfoButton();
    ASSERT_NE(info, nullptr);
    EXPECT_NEAR(info->getPositionX(), view->getOpenButton()->getPositionX(), 0.5);
    EXPECT_LT(info->getPositionY(), view->getOpenButton()->getPositionY());

    setBulbs(4);
    tap(info);
    EXPECT_TRUE(view->getShownInfos().empty());
    setBulbs(12);
    tap(info);
    advance(0.2f);
    tap(info);
    advance(0.2f);
    EXPECT_EQ(bulbs(), 2);
    ASSERT_EQ(view->getShownInfos().size(), 2u);
    const eng::Node* first = view->getShownInfos()[0];
    const eng::Node* second = view->getShownInfos()[1];
    EXPECT_NEAR(first->getPositionX(), 0.05f * kW, 0.5);
    EXPECT_NEAR(first->getPositionY(), view->getAnswerTop() + 0.005f * kW, 0.5);
    EXPECT_NEAR(second->getPositionY(),
                first->getPositionY() + 0.02f * kW + first->getContentSize().height + 2, 0.5);
    EXPECT_TRUE(info->isEnabled());
    setBulbs(5);
    tap(info);
    EXPECT_EQ(view->getShownInfos().size(), 3u);
    EXPECT_FALSE(info->isEnabled());  // the third text was the last
    EXPECT_EQ(bulbs(), 0);
}

TEST_F(LetterQuestionLayerTest, ALongNameTakesTwoBalancedLinesAndRaisesTheAnswerTop) {
    LetterQuestionLayer* view = show(makeQuestion("Bosnia and Herzegovina", false));
    EXPECT_EQ(view->getBoxes().size(), 14u);
    EXPECT_GT(view->getAnswerTop(), 0.43f * kH);
    std::set<float> rows;
    for (const auto& box : view->getBoxes()) rows.insert(box->getPositionY());
    EXPECT_EQ(rows.size(), 2u);
    // Every letter of the answer is offered, so no button is left for a decoy.
    std::multiset<std::string> offered, needed;
    for (MenuItemPicture* button : view->getLetterButtons())
        offered.insert(LetterQuestionLayer::letterOf(button)->getLetter());
    for (const std::string& letter : expected(view)) needed.insert(letter);
    EXPECT_EQ(offered, needed);
}

TEST_F(LetterQuestionLayerTest, AViewWithoutAHostKeepsItsHintsAtTheTopRight) {
    LetterQuestionLayer* view = show(makeQuestion("Gambia", true), false);
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->getPrizeBulbs()[4]->getPositionY(), 0.96f * kH, 0.5);
    EXPECT_NEAR(view->getOpenButton()->getPositionY(), 0.87f * kH, 0.5);
    spell(view, expected(view));
    EXPECT_TRUE(view->isDone());
}

}  // namespace

namespace {

// What the boxes hold, one letter a box, "_" for an empty one.
std::string placedLetters(const LetterQuestionLayer* view) {
    std::string placed;
    for (const auto& box : view->getBoxes())
        placed += box->getOccupant() ? box->getOccupant()->getLetter() : "_";
    return placed;
}

TEST_F(LetterQuestionLayerTest, TypedLettersPressTheirButtonsAndBackspaceSendsTheLastOneBack) {
    LetterQuestionLayer* view = show(makeQuestion("Gambia", false));
    ASSERT_EQ(expected(view), (std::vector<std::string>{"G", "A", "M", "B", "I", "A"}));
    view->onTextInput("gAm", nullptr);  // one event may bring several letters (an input method)
    advance(0.2f);
    EXPECT_EQ(placedLetters(view), "GAM___");
    view->onTextInput("%", nullptr);  // matches no button: nothing happens
    view->onTextInput(" ", nullptr);
    advance(0.2f);
    EXPECT_EQ(placedLetters(view), "GAM___");

    eng::Event press(eng::Event::Type::Keyboard);
    view->onKeyPressed(eng::KeyCode::BACKSPACE, &press);
    EXPECT_TRUE(press.isStopped());  // not the back key here
    advance(0.2f);
    EXPECT_EQ(placedLetters(view), "GA____");
    EXPECT_NE(view->buttonWithLetter("M"), nullptr);  // its button can be pressed again

    view->onTextInput("mbia", nullptr);
    advance(0.3f);
    EXPECT_TRUE(view->isDone());
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"score 1 0"});
    view->onTextInput("a", nullptr);  // the question is over: typing does nothing
    view->onKeyPressed(eng::KeyCode::BACKSPACE, &press);
    advance(0.2f);
    EXPECT_EQ(placedLetters(view), "GAMBIA");
}

TEST_F(LetterQuestionLayerTest, LettersAKeyboardLacksAreTypedPlainWithoutPenalty) {
    struct Case {
        const char* language;
        const char* nameKey;
        const char* typed;
        const char* spelled;
    };
    // Dänemark has a plain A beside its Ä; on a keyboard made for English, Shift+i gives the
    // dotless capital I, and Caps Lock types capitals only.
    for (const Case& c :
         {Case{"de", "Denmark", "danemark", "DÄNEMARK"},
          Case{"tr", "Türkiye", "TURKIYE", "TÜRKİYE"}, Case{"tr", "Türkiye", "türkiye", "TÜRKİYE"},
          Case{"el", "Haiti", "αιτη", "ΑΪΤΗ"}, Case{"el", "Greece", "ελλαδα", "ΕΛΛΑΔΑ"},
          Case{"ru", "Yemen", "иемен", "ЙЕМЕН"}}) {
        SCOPED_TRACE(std::string(c.language) + " " + c.typed);
        ASSERT_TRUE(Localization::getInstance()->setLocale(c.language));
        const long wrongBefore = played(effect("wrong.mp3"));
        setBulbs(0);
        LetterQuestionLayer* view = show(makeQuestion(c.nameKey, true));
        for (const std::string& letter : utf8_letters(c.typed)) {
            view->onTextInput(letter, nullptr);
            advance(0.2f);
        }
        advance(0.3f);
        EXPECT_EQ(placedLetters(view), c.spelled);
        EXPECT_TRUE(view->isDone());
        EXPECT_EQ(bulbs(), LetterQuestionLayer::kPrizeBulbs);  // every prize bulb paid
        EXPECT_EQ(played(effect("wrong.mp3")), wrongBefore);
        view->removeFromParent();
    }
    ASSERT_TRUE(Localization::getInstance()->setLocale("en"));
}

// While the keyboard is in use one line under the letters, in the interface language, says how
// to type what a keyboard lacks; it keeps inside the screen and clear of the letters, and goes
// with a touch or once the name is spelt.
TEST_F(LetterQuestionLayerTest, TheTypingRuleShowsUnderTheLettersWhileTheKeyboardIsInUse) {
    for (const char* language : {"en", "de", "el", "ru", "tr"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Localization::getInstance()->setLocale(language));
        LetterQuestionLayer* view = show(makeQuestion("Gambia", true));
        advance(0.5f);
        EXPECT_EQ(view->getChildByName(LetterQuestionLayer::kTypingHelpName), nullptr);
        view->showKeyDigits(true);
        auto* help =
            dynamic_cast<eng::Label*>(view->getChildByName(LetterQuestionLayer::kTypingHelpName));
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getString(), Localization::getInstance()->localize("typing-help"));
        EXPECT_NE(help->getString(), "typing-help");
        const eng::Rect box = help->getBoundingBox();
        const eng::Size visible = eng::Stage::instance().getVisibleSize();
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), visible.width);
        EXPECT_GE(box.minY(), Settings::settings()->bannerTop);
        for (const auto& key : view->getChildren()) {
            if (auto* tile = dynamic_cast<Letter*>(key.get())) {
                EXPECT_LE(box.maxY(), tile->getBoundingBox().minY()) << tile->getLetter();
            }
        }
        view->showKeyDigits(false);
        EXPECT_EQ(view->getChildByName(LetterQuestionLayer::kTypingHelpName), nullptr);
        view->showKeyDigits(true);
        for (const std::string& letter :
             utf8_letters(Localization::getInstance()->localize("Gambia"))) {
            view->onTextInput(letter, nullptr);
            advance(0.2f);
        }
        advance(0.3f);
        ASSERT_TRUE(view->isDone());
        EXPECT_EQ(view->getChildByName(LetterQuestionLayer::kTypingHelpName), nullptr);
        view->showKeyDigits(true);
        EXPECT_EQ(view->getChildByName(LetterQuestionLayer::kTypingHelpName), nullptr);
        view->removeFromParent();
    }
    ASSERT_TRUE(Localization::getInstance()->setLocale("en"));
}

}  // namespace
