/*
 * Runs a question whose answer is spelt from letter tiles. Setup goes from the header with its
 * prize bulbs and hints to the answer boxes, then the keyboard and last the question text, and
 * later steps use measures or letters left by earlier ones. Taps, typed text and the opening hint
 * send a tile to a box; the tile reports back through the delegate methods, and the arrival that
 * completes the answer ends the round. Bulbs still in the header at that point are paid into the
 * player's hint balance, from which hints are bought.
 */
#include "play/LetterQuestionLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/events/Event.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "play/AnswerLayout.h"
#include "play/AnswerMark.h"
#include "play/AnswerPlacement.h"
#include "play/KeyboardLetters.h"
#include "play/Letter.h"
#include "play/LetterPlace.h"
#include "play/QuestionLayerDelegate.h"
#include "play/TypedLetter.h"
#include "quiz/DataEntry.h"
#include "quiz/Player.h"
#include "quiz/Question.h"
#include "quiz/QuizModeCatalogue.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/MenuItemPicture.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/RichString.h"
#include "ui/Settings.h"
#include "ui/WikiButton.h"

namespace {

constexpr int kMenuZOrder = 1;
// Above the menus, so that a tile is drawn over both its button and the box it flies to. The mark
// at the end of the round goes one step higher still.
constexpr int kTileZOrder = 5;
constexpr int kHintTextZOrder = 5;
constexpr int kQuestionZOrder = -1;
constexpr int kTextLabelConfig = 3;
constexpr int kHintLabelConfig = 1;
constexpr int kMaxAnswerLetters = 14;
// The typing help is left out when the room under the letters would shrink it below this.
constexpr float kMinHelpScale = 0.75f;
constexpr eng::Color3B kLetterColor{50, 0, 150};
constexpr eng::Color3B kAnswerColor{0, 50, 150};
constexpr eng::Color3B kInfoBackgroundColor{190, 190, 190};
constexpr std::uint8_t kInfoBackgroundOpacity = 200;
// Fractions of the visible width or height.
constexpr float kKeyboardTop = 0.32f;
constexpr float kAnswerTop = 0.43f;
constexpr float kMargin = 0.01f;
// The least height, as a fraction of the screen, kept for the keyboard, for the strip between
// keyboard and answer, and for the question text.
constexpr float kMinRoom = 0.05f;
constexpr float kRowWidth = 0.98f;
constexpr float kGap = 0.01f;
constexpr float kInfoMaxWidth = 0.9f;
constexpr float kInfoPadding = 0.02f;
constexpr float kInfoX = 0.05f;

// The text is cut at 31 characters, which is ample for the short names and prices made here. The
// format must take exactly one int.
std::string formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

const std::string& localize(const std::string& key) {
    return Localization::getInstance()->localize(key);
}

const LabelConfig& settingsLabel(int n) { return Settings::settings()->getLabelCfg(n); }

void play(const std::string& sound) { SoundEngine::getInstance()->playEffect(sound); }

}  // namespace

LetterQuestionLayer::LetterQuestionLayer(QuestionLayerDelegate* delegate)
    : QuestionLayer(delegate) {}

LetterQuestionLayer::~LetterQuestionLayer() = default;

LetterQuestionLayer* LetterQuestionLayer::create(bool easy, QuestionLayerDelegate* delegate,
                                                 const Question* question) {
    return eng::createAutoreleased(new LetterQuestionLayer(delegate),
                                   [&](LetterQuestionLayer* layer) {
                                       return layer->initWithDifficultyAndQuestion(easy, question);
                                   });
}

// Fails before anything is built when there is no question or it has no first entry, so the later
// steps may use that entry without a check. A menu or text object that cannot be created also
// makes it fail.
bool LetterQuestionLayer::initWithDifficultyAndQuestion(bool easy, const Question* question) {
    if (!question || !question->dataWithIndex(0) || !eng::Layer::init()) return false;
    easy_ = easy;
    done_ = false;
    asked_ = question->dataWithIndex(0);
    const Settings* settings = Settings::settings();
    questionConfig_ = settings->getLabelCfg(kTextLabelConfig);
    infoConfig_ = questionConfig_;
    letterConfig_ = questionConfig_;
    letterConfig_.color = kLetterColor;
    answerConfig_ = questionConfig_;
    answerConfig_.color = kAnswerColor;

    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    maxAnswerLines_ = 2;
    keyboardTop_ = kKeyboardTop * visible.height;
    answerTop_ = kAnswerTop * visible.height;
    margin_ = kMargin * visible.width;
    // Runs after the defaults are set and before they are checked, so values changed here still
    // pass through the limits below.
    initParameters();
    if (maxAnswerLines_ < 1 || maxAnswerLines_ > 3) maxAnswerLines_ = 1;
    const float minRoom = kMinRoom * visible.height;
    // The keyboard is settled first because the answer's limit is measured from it. On a screen
    // 1000 high with the banner top at 300, a keyboard top of 320 leaves 20, less than the
    // required 50, and becomes 350.
    if (keyboardTop_ - settings->bannerTop < minRoom) keyboardTop_ = settings->bannerTop + minRoom;
    if (answerTop_ - keyboardTop_ < minRoom) answerTop_ = keyboardTop_ + minRoom;
    // Margins that would leave less than a tenth of the width are dropped altogether.
    if (visible.width - 2 * margin_ < 0.1f * visible.width) margin_ = 0;

    questionText_ = RichString::create("", questionConfig_, 1.0f);
    lettersMenu_ = eng::Menu::create();
    hintsMenu_ = eng::Menu::create();
    if (!questionText_ || !lettersMenu_ || !hintsMenu_) return false;
    questionText_->centered = true;
    lettersMenu_->setPosition(0, 0);
    addChild(lettersMenu_, kMenuZOrder);
    // The easy variant leaves `placesMenu_` null, and later code takes that as the sign that the
    // boxes are plain children of the layer.
    if (!easy_) {
        placesMenu_ = eng::Menu::create();
        if (!placesMenu_) return false;
        placesMenu_->setPosition(0, 0);
        addChild(placesMenu_, kMenuZOrder);
    }
    hintsMenu_->setPosition(0, 0);
    addChild(hintsMenu_);

    // The link is made now but stays hidden until the answer is complete. As a child of the
    // letters menu it slides in together with the continue button.
    if (question->getFlags() & QuizModeFlags::kArticleLink) {
        linkButton_ = WikiButton::create(question->dataWithIndex(0));
        if (linkButton_) {
            linkButton_->setVisible(false);
            lettersMenu_->addChild(linkButton_);
        }
    }
    // The hints must come first: the question text is fitted under the open button, whose position
    // is known only after the header has been laid out.
    createHints(question);
    createControls(question);
    return true;
}

// Builds a button with a caption above and a price with a bulb picture below. Either text may fail
// to be created and the button still works without it; null comes back only when the button itself
// cannot be made.
MenuItemPicture* LetterQuestionLayer::createHintButton(const std::string& title, int price,
                                                       void (LetterQuestionLayer::*action)()) {
    MenuItemPicture* button =
        MenuItemPicture::create(kHintPicture, [this, action](eng::Object*) { (this->*action)(); });
    if (!button) return nullptr;
    const eng::Size size = button->getContentSize();
    eng::Label* label = createLabel(title, kHintLabelConfig, 0.8f);
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(0.5f * size.width, 0.65f * size.height);
        button->addChild(label, kHintTextZOrder);
    }
    eng::Ptr<RichString> priceText =
        RichString::create(formatted("%d ", price) + "\\image{" + kPrizeBulbPicture + "}",
                           settingsLabel(kHintLabelConfig), 1.12f);
    eng::Node* priceNode = priceText ? priceText->createNodeWithObjects(nullptr, 0, 0) : nullptr;
    if (priceNode) {
        priceNode->setAnchorPoint({0.5f, 0.5f});
        priceNode->setScale(0.7f);
        priceNode->setPosition(0.5f * size.width, 0.3f * size.height);
        button->addChild(priceNode, kHintTextZOrder);
    }
    if (label && priceNode) {
        // The caption and the price keep the minimum gap between texts: where the pictures of
        // a screen class leave less, both move apart from their middle.
        const float scale = button->getScale() > 0 ? button->getScale() : 1.0f;
        // The texts are children of the button and so are measured in its unscaled units. Dividing
        // by the scale turns a gap on the screen into those units: 10 on the screen is 20 inside a
        // button shown at half size.
        const float minGap =
            kMinimumTextGap * eng::Stage::instance().getVisibleSize().width / scale;
        const eng::Rect caption = label->getBoundingBox();
        const eng::Rect cost = priceNode->getBoundingBox();
        // With a required gap of 20 and 14 between the caption's foot and the price's top, 6 is
        // missing, so each text moves by 3.
        const float missing = minGap - (caption.minY() - cost.maxY());
        if (missing > 0) {
            label->setPositionY(label->getPositionY() + 0.5f * missing);
            priceNode->setPositionY(priceNode->getPositionY() - 0.5f * missing);
        }
    }
    hintsMenu_->addChild(button);
    return button;
}

// Fills the header: the row of bulbs that can be won, the button that opens a letter and, if the
// question has usable texts, the info button.
void LetterQuestionLayer::createHints(const Question* question) {
    loadInfoHints(question);
    const float w = eng::Stage::instance().getVisibleSize().width;
    eng::Sprite* probe = eng::Sprite::create(kPrizeBulbPicture);
    // A picture that cannot be loaded counts as width 0. The test below then picks scale 1, which
    // also keeps the division from meeting a zero. On a width of 1000, five bulbs of 40 need 200
    // where 145 is free, so they are scaled by 0.725.
    const float bulbWidth = probe ? probe->getContentSize().width : 0;
    // Five bulbs, the hint buttons and the settings button share the header's right part.
    const float bulbScale = kPrizeBulbs * bulbWidth + 0.205f * w > 0.35f * w
                                ? 0.145f * w / (kPrizeBulbs * bulbWidth)
                                : 1.0f;

    Layout layout(this);
    std::string previous;
    for (int i = 0; i < kPrizeBulbs; ++i) {
        eng::Sprite* bulb = eng::Sprite::create(kPrizeBulbPicture);
        if (!bulb) break;
        bulb->setScale(bulbScale);
        prizeBulbs_.emplace_back(bulb);
        const std::string name = formatted("bulb%d", i);
        bulb->setName(name);  // names let scripts find what the player sees
        layout.addChild(bulb, name);
        // Each bulb is tied to the one before it, so it is enough to fix the last one to the
        // settings button or the screen edge: the whole row follows.
        if (!previous.empty()) layout.addConstraint(new CSRight(name, previous, 0.005f));
        previous = name;
    }
    openButton_ =
        createHintButton(localize("OPEN"), kOpenLetterPrice, &LetterQuestionLayer::openLetter);
    if (openButton_) {
        openButton_->setName("open");
        layout.addExt(openButton_, "open");
        layout.addConstraint(new CSLeftX("open", "right", 0.07f));
    }
    // The texts were collected at the top of this method, so a question without any gets no info
    // button, and `infoButton_` must be checked before use.
    if (!infoTexts_.empty()) {
        infoButton_ =
            createHintButton(localize("Info"), kInfoPrice, &LetterQuestionLayer::showInfoHint);
        if (infoButton_) infoButton_->setName("info");
        if (infoButton_ && openButton_) {
            layout.addExt(infoButton_, "info");
            layout.addConstraint(new CSUnder("info", "open", 0.01f));
        }
    }

    // In the quiz screen's header the bulbs stand left of the settings button and the hint
    // buttons under the separator line; a view on its own keeps them at the top right.
    eng::Node* line = delegate_ ? delegate_->getLineNode() : nullptr;
    eng::Node* settings = delegate_ ? delegate_->getSettingsButtonNode() : nullptr;
    if (!previous.empty()) {
        if (settings) {
            layout.addExtFixed(settings, "settings");
            layout.addConstraint(new CSLeft(previous, "settings", 0.02f));
        } else {
            layout.addConstraint(new CSLeftX(previous, "right", 0.01f));
            layout.addConstraint(new CSRelY(previous, 0.96f));
        }
    }
    if (openButton_) {
        if (line) {
            layout.addExtFixed(line, "line");
            layout.addConstraint(new CSUnderY("open", "line", 0.01f));
        } else {
            layout.addConstraint(new CSRelY("open", 0.87f));
        }
    }
    layout.layout();
}

// Collects the keys "info1", "info2" and so on that have a value and a translation. Missing ones
// are skipped, so the list has no holes and `showInfoHint` can walk it by index. The keys are
// stored, and translated when shown.
void LetterQuestionLayer::loadInfoHints(const Question* question) {
    if (!(question->getFlags() & QuizModeFlags::kInformationHints)) return;
    const DataEntry* entry = question->dataWithIndex(0);
    for (int i = 1; i <= kMaxInfoTexts; ++i) {
        const std::string& key = entry->valueWithKey(formatted("info%d", i));
        if (!key.empty() && Localization::getInstance()->isLocalized(key))
            infoTexts_.push_back(key);
    }
}

void LetterQuestionLayer::createControls(const Question* question) {
    const DataEntry* entry = question->dataWithIndex(0);
    const std::string& questionValue = entry->valueWithKey(question->getQuestionField());
    const std::string& answerValue = entry->valueWithKey(question->getAnswerField());
    // The boxes come before the keyboard, which must offer their letters, and before the question
    // text, which stands above the `answerTop_` that this call settles.
    const std::vector<std::string> expected = createLetterPlaces(answerValue);
    createLettersAndButtons(expected, alphabetKey());
    createQuestionNode(questionValue);
}

// Fits the question between the header and the answer and centres it there. With the answer top at
// 430, the header's foot at 860 and a margin of 10, the area is 410 high.
void LetterQuestionLayer::createQuestionNode(const std::string& question) {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    float top = getQuestionNodeTop();
    const float bottom = answerTop_;
    const float m = 2 * margin_;
    // When too little is left, the upper limit is raised rather than the lower one, so the text
    // does not move down into the answer.
    if (top - bottom - m < kMinRoom * visible.height) top = bottom + m + kMinRoom * visible.height;
    const eng::Size area(visible.width - m, top - bottom - m);

    questionText_->setString(localize(question));
    questionNode_ = questionText_->createNodeWithObjects(nullptr, area.width, 0);
    if (!questionNode_) return;
    questionNode_->setAnchorPoint({0.5f, 0.5f});
    scaleNodeFull(questionNode_, area);
    questionNode_->setPosition(visible.width / 2, (top + bottom) / 2);
    addChild(questionNode_, kQuestionZOrder);
}

// Takes the first of these that exists: the foot of the open button, the separator line, the top
// of the screen.
float LetterQuestionLayer::getQuestionNodeTop() const {
    if (openButton_) return leftBottomCorner(openButton_).y;
    eng::Node* line = delegate_ ? delegate_->getLineNode() : nullptr;
    if (line) return leftBottomCorner(line).y;
    return eng::Stage::instance().getVisibleSize().height;
}

// Lays out the answer, adds its nodes to the screen and returns the expected letters in the order
// of `boxes_`. The answer may also hold plain text nodes, which are shown but take no part in the
// spelling.
std::vector<std::string> LetterQuestionLayer::createLetterPlaces(const std::string& answer) {
    const float w = eng::Stage::instance().getVisibleSize().width;
    const float gap = kGap * w;
    AnswerLayout layout(localize(answer), keep_, custom_, kMaxAnswerLetters, answerConfig_);
    const std::vector<std::vector<eng::Node*>> lines =
        layout.createLetterPlaces(maxAnswerLines_, kRowWidth * w, gap);
    // Placing the lines may need a different top than planned. The new value is kept because the
    // question text and the info hints are placed from it.
    answerTop_ =
        placeAnswerLines(lines, w, gap, LetterPlace::size().height, answerTop_, keyboardTop_)
            .answerTop;

    std::vector<std::string> expected;
    for (const auto& line : lines) {
        for (eng::Node* node : line) {
            if (node->getTag() != LetterPlace::kLetterPlaceTag) {
                addChild(node);
                continue;
            }
            auto* box = static_cast<LetterPlace*>(node);
            // Taken before the box is appended, so the index equals its position in `boxes_`. It
            // runs on across lines: lines of three and two boxes get 0 to 4.
            box->setIndex(static_cast<int>(boxes_.size()));
            box->setName(formatted("box%d", box->getIndex()));
            boxes_.emplace_back(box);
            expected.push_back(box->getLetter());
            if (placesMenu_) {
                box->setDisabledColor(kDisabledBoxColor);
                placesMenu_->addChild(box);
            } else {
                addChild(box);  // the easy variant's boxes cannot be pressed
            }
        }
    }
    return expected;
}

// Builds the grid of buttons, then lays one tile on each button for which a letter was chosen.
// Without the button picture there is nothing to measure, and the keyboard stays empty.
void LetterQuestionLayer::createLettersAndButtons(const std::vector<std::string>& expected,
                                                  const std::string& alphabetKey) {
    eng::Sprite* probe = eng::Sprite::create(kKeyboardPicture);
    if (!probe) return;
    const float kw = probe->getContentSize().width;
    const float kh = probe->getContentSize().height;
    const float w = eng::Stage::instance().getVisibleSize().width;
    const float e = kGap * w;
    // Seven buttons and the six gaps between them. This sum and the two rows in the scale below
    // must agree with `kButtonsPerRow` and `kButtonRows`.
    const float rowWidth = 6 * e + 7 * kw;
    // The tightest limit wins: the height down to the banner, the width, or the natural size. On a
    // width of 1000 with buttons 150 wide, a row takes 1110, so the width allows 980 / 1110, about
    // 0.88.
    const float s = std::min({(keyboardTop_ - Settings::settings()->bannerTop) / (2 * kh + e),
                              kRowWidth * w / rowWidth, 1.0f});

    for (int r = 0; r < kButtonRows; ++r) {
        for (int i = 0; i < kButtonsPerRow; ++i) {
            MenuItemPicture* button =
                MenuItemPicture::create(kKeyboardPicture, [this](eng::Object* sender) {
                    letterButtonPressed(static_cast<MenuItemPicture*>(sender));
                });
            if (!button) continue;
            button->setScale(s);
            button->setAnchorPoint({0.5f, 0.5f});
            // The position is the button's centre. The scaled row is centred on the screen, and
            // rows go down from `keyboardTop_`, whose height the top edge of the first row
            // touches.
            button->setPosition(
                (w - rowWidth * s) / 2 + (kw / 2 + static_cast<float>(i) * (e + kw)) * s,
                keyboardTop_ - (kh / 2 + static_cast<float>(r) * (e + kh)) * s);
            // Numbered by the buttons that exist rather than by the grid cell, so a button that
            // could not be made leaves no gap in the names.
            button->setName(formatted("key%d", static_cast<int>(letterButtons_.size())));
            lettersMenu_->addChild(button);
            letterButtons_.push_back(button);
        }
    }

    const std::vector<std::string> letters = keyboardLetters(
        expected, utf8_letters(localize(alphabetKey)), letterButtons_.size(), keep_, custom_);
    // Letters and buttons are paired by index, so `keyboardLetters` must not return more letters
    // than the number of buttons it is given.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        Letter* tile = Letter::create(letters[i], letterConfig_, letterButtons_[i]);
        if (!tile) continue;
        tile->setDelegate(this);
        // The button owns its tile's label for scripts that tap a letter by what it shows.
        tile->getLabel()->setName("tile-" + letterButtons_[i]->getName());
        addChild(tile, kTileZOrder);
        // This link is how `letterOf` gets from a button to its tile, since the tile is a child of
        // the layer and not of the button.
        letterButtons_[i]->setUserObject(tile);
    }
}

// Null for a null button, and for one that carries no tile, so callers must check the result.
Letter* LetterQuestionLayer::letterOf(const MenuItemPicture* button) {
    return button ? dynamic_cast<Letter*>(button->getUserObject()) : nullptr;
}

// Finds the first tile that is free to be sent: its button is enabled, it has no box yet and it
// shows `letter`. Null when there is none.
MenuItemPicture* LetterQuestionLayer::buttonWithLetter(const std::string& letter) const {
    for (MenuItemPicture* button : letterButtons_) {
        const Letter* tile = letterOf(button);
        if (button->isEnabled() && tile && !tile->getPlace() && tile->getLetter() == letter)
            return button;
    }
    return nullptr;
}

// The letter of the first box without a tile, in answer order, or an empty string when all boxes
// are taken.
std::string LetterQuestionLayer::nextExpectedLetter() const {
    for (const eng::Ptr<LetterPlace>& box : boxes_)
        if (!box->occupied()) return box->getLetter();
    return {};
}

// Finds a free tile that would be a mistake in the next empty box. With all boxes taken the
// expected letter is empty, so the first free tile with a letter on it is returned.
MenuItemPicture* LetterQuestionLayer::wrongLetterButton() const {
    const std::string expected = nextExpectedLetter();
    for (MenuItemPicture* button : letterButtons_) {
        const Letter* tile = letterOf(button);
        if (button->isEnabled() && tile && !tile->getPlace() && tile->getLetter() != expected)
            return button;
    }
    return nullptr;
}

// Sends the button's tile to the first empty box. Nothing happens if the tile already has a box or
// no box is empty.
void LetterQuestionLayer::letterButtonPressed(MenuItemPicture* button) {
    Letter* letter = letterOf(button);
    if (!letter || letter->getPlace()) return;
    auto freeBox = std::find_if(boxes_.begin(), boxes_.end(),
                                [](const eng::Ptr<LetterPlace>& box) { return !box->occupied(); });
    if (freeBox == boxes_.end()) return;
    // Disabled before the flight starts, so a second press cannot send the same tile again.
    button->setEnabled(false);
    // The hard variant does not test a letter on arrival; a wrong one still shows a gap.
    if (letter->getLetter() != (*freeBox)->getLetter()) mistaken_ = true;
    // The easy variant asks for the letter to be tested on arrival; the hard one leaves it
    // untested, and so a wrong letter can stay in its box.
    letter->moveToPlace(freeBox->get(), easy_);
}

// Gives `typed_letter::match` the letter of the first empty box, so that the match can take into
// account what the answer needs next.
std::string LetterQuestionLayer::wantedLetter() const {
    for (const eng::Ptr<LetterPlace>& box : boxes_)
        if (!box->occupied()) return box->getLetter();
    return {};
}

// Turns typed text into button presses, one letter at a time, so typing goes through the same path
// as tapping. A letter without a match is skipped, and the rest of the text is still tried.
void LetterQuestionLayer::onTextInput(const std::string& text, eng::Event* /*event*/) {
    if (done_) return;
    const std::string language = Localization::getInstance()->getCurrentLanguage();
    for (const std::string& typed : utf8_letters(text)) {
        // Gathered again for each typed letter, because the press before it has used up a button.
        // The two lists run in parallel: the index matched in `letters` picks the button from
        // `free`.
        std::vector<MenuItemPicture*> free;
        std::vector<std::string> letters;
        for (MenuItemPicture* button : letterButtons_) {
            const Letter* tile = letterOf(button);
            if (!button->isEnabled() || !tile || tile->getPlace()) continue;
            free.push_back(button);
            letters.push_back(tile->getLetter());
        }
        if (const auto index =
                typed_letter::match(typed, letters, keep_, custom_, language, wantedLetter()))
            eng::Menu::pressItem(free[*index]);
    }
}

void LetterQuestionLayer::onKeyPressed(eng::KeyCode key, eng::Event* event) {
    // A typed name is ended with Enter: it takes the continue button.
    if (key == eng::KeyCode::ENTER && continueButton_) {
        eng::Menu::pressItem(continueButton_);
        return;
    }
    if (key != eng::KeyCode::BACKSPACE) return;
    // Taken even with nothing to send back, so that a typing player does not leave the game.
    if (event) event->stopPropagation();
    // Looks from the end for the last box with a tile and stops there whatever the tile's state.
    // If that tile is still flying or is confirmed, nothing goes back, and earlier letters are
    // left alone.
    for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) {
        const Letter* tile = (*box)->getOccupant();
        if (!tile) continue;
        if (tile->isInPlace() && !tile->isConfirmed()) eng::Menu::pressItem(box->get());
        return;
    }
}

// The release is taken like the press, so that a listener further on that acts on the release does
// not see it either.
void LetterQuestionLayer::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    if (key == eng::KeyCode::BACKSPACE && event) event->stopPropagation();
}

// The first box sounds at pitch 0.9 and the sixth, with index 5, at 1.1. The end of the round is
// checked here because the last box to be filled need not be the last one of the answer.
void LetterQuestionLayer::onLetterPlaced(bool /*tested*/, int index) {
    // The pitch rises along the answer.
    SoundEngine::getInstance()->playEffect("right.mp3", 0.9f + 0.04f * static_cast<float>(index), 0,
                                           1);
    checkEndConditions();
}

// A mistake costs one bulb of the prize. Once none are left, further mistakes cost nothing, as
// `removeBulb` then does nothing.
void LetterQuestionLayer::onLetterWrong() {
    play("wrong.mp3");
    removeBulb(0);
}

// Shows or removes the typing help. The old label is removed first in either case, so a repeated
// call replaces it instead of stacking a second one.
void LetterQuestionLayer::showKeyboardHelp(bool shown) {
    if (eng::Node* old = getChildByName(kTypingHelpName)) old->removeFromParent();
    if (!shown || done_ || letterButtons_.empty()) return;
    // The room between the lowest letters and the foot of the screen.
    float lowest = keyboardTop_;
    // The buttons are measured rather than computed, since their scale depends on the screen. If
    // they end at 100 and the banner top is at 40, the room is 60 and the text may be 48 high.
    for (const MenuItemPicture* button : letterButtons_) {
        lowest = std::min(lowest, button->getBoundingBox().minY());
    }
    const float foot = Settings::settings()->bannerTop;
    const float room = lowest - foot;
    const float width = eng::Stage::instance().getVisibleSize().width;
    eng::Label* help =
        createLabel(localize(kTypingHelpName), Settings::settings()->getLabelCfg(1), 1.0f);
    if (!help || room <= 0) return;
    help->setName(kTypingHelpName);
    help->setAnchorPoint({0.5f, 0.5f});
    scaleNodeFull(help, width - 2 * margin_, room * 0.8f);
    // Shrunk to what nobody reads, it had better not show.
    if (help->getScale() < kMinHelpScale) return;
    help->setPosition(width / 2, foot + room / 2);
    addChild(help, kMenuZOrder);
}

// Ends the round once each box holds its expected letter and that tile has arrived. A tile still
// in flight does not count; its own arrival brings control back here.
void LetterQuestionLayer::checkEndConditions() {
    if (done_) return;
    if (!std::all_of(boxes_.begin(), boxes_.end(),
                     [](const eng::Ptr<LetterPlace>& box) { return box->validated(); }))
        return;
    // Set before anything else, so that later arrivals and typed letters find the round closed and
    // the prize is paid once.
    done_ = true;
    // A name spelt with wrong letters on the way was not known; one spelt after a hint, hardly.
    recordAnswer(asked_, !mistaken_, nullptr, helped_);
    if (delegate_) delegate_->onUpdateScore(true, 0, {0, 0});
    // The prize must be counted before the loop below, which empties `prizeBulbs_`.
    Player::player()->getHints()->addValue(static_cast<int>(prizeBulbs_.size()));
    // Each bulb starts one step after the one before, and the loop ends when none is left. Three
    // bulbs pay 3 and vanish after delays of 0, 1 and 2 steps.
    double delay = 0;
    while (removeBulb(static_cast<float>(delay))) delay += kBulbStepDelay;
    enableControls(false);
    showKeyboardHelp(false);
    // The continue button has to be in the letters menu before that menu slides: the slide that
    // takes the keys away brings the button in.
    showContinue();
    play("win.mp3");

    const float w = eng::Stage::instance().getVisibleSize().width;
    const eng::Vec2 away(-w, 0);
    lettersMenu_->runAction(motion::slideBy(lettersMenu_, eng::MoveBy::create(kLeaveDuration, away),
                                            kLeaveDuration, away));
    // The tiles are children of the layer, so the menu's slide does not carry them. Those in boxes
    // stay and are confirmed; the others leave at the same pace as their buttons.
    for (MenuItemPicture* button : letterButtons_) {
        Letter* letter = letterOf(button);
        if (!letter) continue;
        if (letter->isInPlace()) {
            if (!letter->isConfirmed()) letter->confirm(kConfirmDuration);
            continue;
        }
        // A wrong letter still flying home lands on its button first, so it leaves with it.
        if (letter->getPlace()) {
            // The flight is stopped before the tile is put in place, or it would go on moving the
            // tile. Scale and colour are reset because the flight is cut short before its end.
            letter->stopAllActions();
            letter->setPosition(button->getPosition());
            letter->setScale(1);
            letter->setColor(letterConfig_.color);
            letter->letterIsBack();
        }
        letter->runAction(motion::slideBy(letter, eng::MoveBy::create(kLeaveDuration, away),
                                          kLeaveDuration, away));
    }
    hintsMenu_->setEnabled(false);
    hintsMenu_->runAction(motion::slideBy(hintsMenu_, eng::MoveBy::create(kLeaveDuration, away),
                                          kLeaveDuration, away));
    showRightMark();
}

// Puts the mark for a right answer on the last box.
void LetterQuestionLayer::showRightMark() {
    if (boxes_.empty()) return;
    const LetterPlace* last = boxes_.back();
    // The box's parent is a menu in the hard variant and the layer in the easy one. Going through
    // world coordinates and back into the layer's own gives the right spot in both.
    const eng::Rect box =
        last->getParent()->getNodeToWorldTransform().applyToRect(last->getBoundingBox());
    AnswerMark* mark =
        AnswerMark::create(AnswerMark::Kind::Right,
                           std::max(box.size.height * kRightMarkSize, AnswerMark::diameterFor(0)));
    if (!mark) return;
    // Over the top right corner of the last box, above its tile.
    mark->setPosition(convertToNodeSpace({box.maxX(), box.maxY()}));
    addChild(mark, kTileZOrder + 1);
}

// Prepares what the player sees next, one screen width to the right, for `checkEndConditions` to
// slide in.
void LetterQuestionLayer::showContinue() {
    const float w = eng::Stage::instance().getVisibleSize().width;
    continueButton_ =
        MenuItemPicture::create(kContinuePicture, [this](eng::Object*) { nextQuestion(); });
    if (continueButton_) {
        continueButton_->setText(localize("Continue"), settingsLabel(kTextLabelConfig));
        continueButton_->setName("continue");
        continueButton_->setAnchorPoint({0.5f, 1.0f});
        // The slide moves the menu left by one width, so 1.5 widths ends at 0.5, the middle of the
        // screen. The anchor puts the button's top edge where the keyboard began.
        continueButton_->setPosition(1.5f * w, keyboardTop_);
        lettersMenu_->addChild(continueButton_);
    }
    // After the slide the link stands where the open button was, which leaves at the same time
    // with the hints menu. Without an open button there is no position to take, and the link stays
    // hidden.
    if (linkButton_ && openButton_) {
        linkButton_->setPosition(openButton_->getPosition().x + w, openButton_->getPosition().y);
        linkButton_->setVisible(true);
    }
}

// The menus are disabled before the delegate is told, so that a second tap does not report the
// question as done twice.
void LetterQuestionLayer::nextQuestion() {
    play("button.mp3");
    lettersMenu_->setEnabled(false);
    if (placesMenu_) placesMenu_->setEnabled(false);
    if (delegate_) delegate_->onQuestionDone();
}

// Takes the first bulb off the prize and lets it swell, shrink and vanish after `delay` seconds.
// The count drops at once, whatever the delay, so `prizeBulbs_` holds what can still be won. False
// when no bulb is left.
bool LetterQuestionLayer::removeBulb(float delay) {
    if (prizeBulbs_.empty()) return false;
    // A counted reference of its own, because the erase drops the one held by the list while the
    // bulb is still needed.
    eng::Ptr<eng::Sprite> bulb = prizeBulbs_.front();
    prizeBulbs_.erase(prizeBulbs_.begin());
    bulb->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::ScaleBy::create(0.1f, 1.3f),
                               eng::ScaleTo::create(0.1f, 0.1f), eng::RemoveSelf::create()}));
    return true;
}

// Charges for a letter only after `hint1` has found something to do. A player with too few bulbs,
// or a hint that changes nothing, pays nothing and is not marked as helped.
void LetterQuestionLayer::openLetter() {
    IntValue* bulbs = Player::player()->getHints();
    if (bulbs->getValue() < kOpenLetterPrice) return;
    if (!hint1()) return;
    helped_ = true;
    bulbs->addValue(-kOpenLetterPrice);
    play("hint.mp3");
}

// Gives one hint in up to three steps: lock the right letters, send the wrong ones back, and if
// none was wrong, place the next letter. Returns whether any of this happened. For CAT with C and
// X in the boxes, C is locked and X goes back; a hint once that box is empty places A.
bool LetterQuestionLayer::hint1() {
    bool confirmed = false;
    for (const eng::Ptr<LetterPlace>& box : boxes_) {
        if (box->validated() && !box->confirmed()) {
            box->confirmLetter(kConfirmDuration);
            confirmed = true;
        }
    }
    bool sentBack = false;
    for (const eng::Ptr<LetterPlace>& box : boxes_) {
        Letter* occupant = box->getOccupant();
        // A tile still flying is left alone, since it is not in its box yet and would look wrong
        // too early.
        if (occupant && occupant->isInPlace() && !occupant->isConfirmed() && !box->validated()) {
            box->removeLetter();
            sentBack = true;
        }
    }
    // Sending letters back is the whole hint; placing a letter as well has to wait for another
    // one.
    if (sentBack) return true;
    for (const eng::Ptr<LetterPlace>& box : boxes_) {
        if (box->occupied() || box->confirmed()) continue;
        for (MenuItemPicture* button : letterButtons_) {
            Letter* letter = letterOf(button);
            if (!button->isEnabled() || !letter || letter->getPlace() ||
                letter->getLetter() != box->getLetter())
                continue;
            button->setEnabled(false);
            // Asks for the test on arrival in the hard variant too, as this letter is known to be
            // right.
            letter->moveToPlace(box.get(), true);
            return true;
        }
        // No button offers this box's letter: the next empty box gets the hint.
    }
    // Locking letters alone still counts as a hint, and is charged for.
    return confirmed;
}

// Buys and shows the next info text. The number of texts shown is also the index of the next one.
// Each pass either shows a text, drops one or finds too few bulbs, so the loop ends.
void LetterQuestionLayer::showInfoHint() {
    while (shownInfos_.size() < infoTexts_.size()) {
        IntValue* bulbs = Player::player()->getHints();
        if (bulbs->getValue() < kInfoPrice) break;
        // Worked out before the new text joins `shownInfos_`, because `infoPosition` stacks on top
        // of those already there.
        const eng::Vec2 target = infoPosition();
        eng::Node* info = createInfoNode(localize(infoTexts_[shownInfos_.size()]));
        if (!info) {
            // A text that cannot be shown is dropped rather than charged for again and again.
            infoTexts_.erase(infoTexts_.begin() + static_cast<std::ptrdiff_t>(shownInfos_.size()));
            continue;
        }
        helped_ = true;
        bulbs->addValue(-kInfoPrice);
        play("hint.mp3");
        info->setAnchorPoint({0, 0});
        // Starts with its right edge on the left edge of the screen, already at its final height,
        // so the slide is purely sideways.
        info->setPosition(-info->getContentSize().width, target.y);
        addChild(info);
        shownInfos_.emplace_back(info);
        info->runAction(motion::slideTo(
            info, eng::EaseOut::create(eng::MoveTo::create(kInfoSlideDuration, target), 2),
            kInfoSlideDuration, target));
        break;
    }
    // Reached after dropped texts too, so the button is also disabled when nothing that can be
    // shown remains. With too few bulbs it stays enabled for a later try.
    if (infoButton_ && shownInfos_.size() >= infoTexts_.size()) infoButton_->setEnabled(false);
}

// Builds the text on a tinted background. Null for an empty text or one that cannot be laid out;
// without the background picture the text is still shown.
eng::Node* LetterQuestionLayer::createInfoNode(const std::string& text) const {
    if (text.empty()) return nullptr;
    const float w = eng::Stage::instance().getVisibleSize().width;
    eng::Ptr<RichString> rich = RichString::create(text, infoConfig_, 1.0f);
    eng::Node* node = rich ? rich->createNodeWithObjects(nullptr, kInfoMaxWidth * w, 0) : nullptr;
    if (!node) return nullptr;
    if (eng::Sprite* background = eng::Sprite::create("1.png")) {
        const float factor = eng::Stage::instance().getContentScaleFactor();
        const eng::Size size = node->getContentSize();
        // The wanted size is used directly as the scale, which counts on a picture of a single
        // pixel. At a content scale factor of 2 such a pixel is half a unit wide, so a width of
        // 300 takes a scale of 600.
        background->setScaleX((kInfoPadding * w + size.width) * factor);
        background->setScaleY((kInfoPadding * w + size.height) * factor);
        background->setAnchorPoint({0, 0});
        background->setPosition(-0.01f * w, -0.01f * w);
        background->setColor(kInfoBackgroundColor);
        background->setOpacity(kInfoBackgroundOpacity);
        node->addChild(background, -1);
    }
    return node;
}

// Stacks the texts upwards from the answer, each with its padding and 2 units between. On a width
// of 1000, with the answer top at 430 and a margin of 10, the first stands at 435; above a text 60
// high the next stands at 517.
eng::Vec2 LetterQuestionLayer::infoPosition() const {
    const float w = eng::Stage::instance().getVisibleSize().width;
    float y = answerTop_ + margin_ / 2;
    for (const eng::Ptr<eng::Node>& info : shownInfos_)
        y += kInfoPadding * w + info->getContentSize().height + 2;
    return {kInfoX * w, y};
}

// Covers the letter buttons and the boxes but not the hints or the continue button, so the end of
// the round can switch off the spelling and still let the player go on.
void LetterQuestionLayer::enableControls(bool enabled) {
    for (MenuItemPicture* button : letterButtons_) button->setEnabled(enabled);
    for (const eng::Ptr<LetterPlace>& box : boxes_) box->setEnabled(enabled);
}
