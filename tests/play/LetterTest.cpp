/*
 * Drives a letter tile through its life on a small stage: it is made on its keyboard button, flies
 * to a box, and there is locked, sent home as wrong, or placed until the box is pressed. SetUp
 * builds one button and one box that expects "A"; each test makes its own tiles and moves time on
 * by hand with advance. Between steps the tests compare tile, box and button, and the delegate's
 * list shows what was reported and in what order. Flights take time, so many checks come in pairs
 * just before and just after a change is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Stage.h"
#include "play/AnswerMark.h"
#include "play/Letter.h"
#include "play/LetterDelegate.h"
#include "play/LetterPlace.h"
#include "support/LetterStage.h"
#include "tests/play/support/LastingMark.h"
#include "ui/MenuItemPicture.h"

namespace {

const eng::Color3B kTileColor{50, 0, 150};

// Turns each callback into a short string, so that one comparison with a vector checks kind, box
// index, order and number of calls together. A tested letter accepted in box 3 gives "tested 3",
// an untested one "placed 3".
class RecordingDelegate : public LetterDelegate {
  public:
    void onLetterPlaced(bool tested, int index) override {
        events.push_back((tested ? "tested " : "placed ") + std::to_string(index));
    }
    void onLetterWrong() override { events.emplace_back("wrong"); }
    std::vector<std::string> events;
};

// One letter button with its tile and one box, each in a menu of its own as on the screen.
class LetterTest : public LetterStage {
  protected:
    void SetUp() override {
        LetterStage::SetUp();
        keys_ = eng::Menu::create();
        // Both menus sit at the origin, so positions of the button and the box mean the same as
        // positions of a tile added straight to the scene. The tests compare them directly and
        // would fail if a menu were moved.
        keys_->setPosition({0, 0});
        scene_->addChild(keys_, 1);
        boxes_ = eng::Menu::create();
        boxes_->setPosition({0, 0});
        scene_->addChild(boxes_, 1);
        button_ = MenuItemPicture::create("letters/keyboard.png", nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // button_ and place_ unchecked.
        ASSERT_TRUE(button_);
        button_->setPosition({60, 100});
        keys_->addChild(button_);
        place_ = LetterPlace::create("A");
        ASSERT_TRUE(place_);
        place_->setPosition({200, 300});
        place_->setIndex(3);
        boxes_->addChild(place_);
    }

    // Makes a tile whose home is button_, above both menus (order 5 against 1). Several tiles may
    // share the button as their home. The result is null if the tile can't be created.
    Letter* makeTile(const std::string& letter) {
        Letter* tile = Letter::create(letter, LabelConfig("Futura", 20, kTileColor), button_);
        if (!tile) return nullptr;
        tile->setDelegate(&delegate_);
        scene_->addChild(tile, 5);
        return tile;
    }

    // A press of the finger at a point, as the player's tap.
    static void tap(eng::Vec2 point) {
        // Began and ended carry the same touch id and point, and no time passes between them, so
        // the tap is complete before the next line of a test runs.
        eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
        events->dispatchTouchBegan(0, point);
        events->dispatchTouchEnded(0, point);
    }

    eng::Menu* keys_ = nullptr;
    eng::Menu* boxes_ = nullptr;
    MenuItemPicture* button_ = nullptr;
    LetterPlace* place_ = nullptr;
    RecordingDelegate delegate_;
};

TEST_F(LetterTest, ABoxExpectsItsLetterAndStartsDisabled) {
    EXPECT_EQ(place_->getTag(), 14);
    EXPECT_EQ(place_->getLetter(), "A");
    EXPECT_FALSE(place_->isEnabled());
    EXPECT_EQ(place_->getDisabledColor(), eng::Color3B::WHITE);
    EXPECT_EQ(place_->getContentSize(), LetterPlace::size());
    EXPECT_FALSE(place_->occupied());
    EXPECT_FALSE(place_->validated());
    EXPECT_FALSE(place_->confirmed());
    place_->confirmLetter(0.1f);  // nothing to do in an empty box
    place_->removeLetter();
    EXPECT_FALSE(place_->occupied());
}

TEST_F(LetterTest, ATileShowsItsLetterOnItsButtonAndColoursItsLabel) {
    // A letter outside ASCII takes more than one byte in UTF-8, so this also shows that the text
    // isn't cut to its first byte.
    Letter* tile = makeTile("Ä");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getLabel()->getString(), "Ä");
    EXPECT_EQ(tile->getPosition(), button_->getPosition());
    EXPECT_EQ(tile->getContentSize(), tile->getLabel()->getContentSize());
    EXPECT_EQ(tile->getColor(), kTileColor);
    tile->setColor(eng::Color3B::GREEN);
    EXPECT_EQ(tile->getLabel()->getColor(), eng::Color3B::GREEN);
    EXPECT_EQ(tile->getColor(), eng::Color3B::GREEN);
    EXPECT_FALSE(tile->isInPlace());
    EXPECT_FALSE(tile->removeFromPlace());  // not in a box: nothing happens
    EXPECT_EQ(tile->getPosition(), button_->getPosition());
}

TEST_F(LetterTest, ARightTestedLetterIsLockedOnArrival) {
    Letter* tile = makeTile("A");
    // The test disables the button itself, so the check at the end can tell whether the tile
    // switched it on again. For a locked letter it must stay off.
    button_->setEnabled(false);
    tile->moveToPlace(place_, true);
    EXPECT_EQ(place_->getOccupant(), tile);  // taken at once, before it arrives
    // The flight is still under way after 0.1 s and over after 0.2 s. Being the occupant begins
    // with the move, while being in place and the report wait for the arrival.
    advance(0.1f);
    EXPECT_FALSE(tile->isInPlace());
    EXPECT_TRUE(delegate_.events.empty());
    advance(0.1f);
    EXPECT_EQ(tile->getPosition(), place_->getPosition());
    EXPECT_TRUE(tile->isInPlace());
    EXPECT_TRUE(tile->isConfirmed());
    EXPECT_EQ(tile->getColor(), Letter::kConfirmedColor);
    EXPECT_TRUE(place_->validated());
    EXPECT_TRUE(place_->confirmed());
    EXPECT_FALSE(place_->isEnabled());
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"tested 3"});
    EXPECT_FALSE(button_->isEnabled());
}

TEST_F(LetterTest, AWrongLettersCrossStaysOverTheBoxUntilTheNextLetterComes) {
    Letter* tile = makeTile("B");
    button_->setEnabled(false);
    tile->moveToPlace(place_, true);
    advance(0.17f);  // just after the arrival; the tile flies home while the cross stays
    // The helper moves time on through the function it is given, and the tile flies home
    // meanwhile; the position check below depends on that time having passed. The lambda captures
    // nothing, which works only because advance is static.
    expectLastingMark(AnswerMark::Kind::Wrong, [](float s) { advance(s); });
    EXPECT_EQ(tile->getPosition(), button_->getPosition());

    // A cross still up goes as soon as another letter comes into its box.
    tile->moveToPlace(place_, true);
    advance(0.17f);
    ASSERT_EQ(AnswerMark::lastingMarks().size(), 1u);
    // Gives the box time to let the wrong tile go, which happens 0.15 s after its arrival, so that
    // the next tile finds it free.
    advance(0.3f);
    Letter* right = makeTile("A");
    right->moveToPlace(place_, true);
    advance(0.17f);
    EXPECT_TRUE(right->isInPlace());
    EXPECT_TRUE(AnswerMark::lastingMarks().empty());
}

TEST_F(LetterTest, AWrongTestedLetterTurnsMagentaThenFliesHome) {
    Letter* tile = makeTile("B");
    button_->setEnabled(false);
    tile->moveToPlace(place_, true);
    advance(0.17f);  // just after the arrival
    EXPECT_EQ(tile->getColor(), Letter::kWrongColor);
    ASSERT_NE(AnswerMark::find(tile), nullptr);
    EXPECT_EQ(AnswerMark::find(tile)->getKind(), AnswerMark::Kind::Wrong);
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"wrong"});
    EXPECT_FALSE(tile->isInPlace());
    EXPECT_TRUE(place_->occupied());  // seen in the box for a moment
    EXPECT_FALSE(place_->validated());
    // Counted from the start of the move, the checks fall at 0.17, 0.27, 0.34, 0.44 and 0.51 s.
    // The box is thus freed between 0.27 and 0.34 s, and the button comes back between 0.44 and
    // 0.51 s, only once the tile is home.
    advance(0.1f);
    EXPECT_TRUE(place_->occupied());
    advance(0.07f);  // 0.15 s after the arrival the box is free, the tile on its way
    EXPECT_FALSE(place_->occupied());
    EXPECT_FALSE(button_->isEnabled());
    EXPECT_NE(tile->getPosition(), button_->getPosition());
    advance(0.1f);
    EXPECT_FALSE(button_->isEnabled());
    advance(0.07f);  // 0.3 s after the arrival it is home
    EXPECT_EQ(tile->getPosition(), button_->getPosition());
    EXPECT_EQ(tile->getColor(), kTileColor);
    EXPECT_EQ(tile->getPlace(), nullptr);
    EXPECT_EQ(AnswerMark::find(tile), nullptr);
    EXPECT_TRUE(button_->isEnabled());
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"wrong"});
}

TEST_F(LetterTest, AnUntestedLetterTurnsWhiteAndPressingItsBoxSendsItHome) {
    Letter* tile = makeTile("B");
    button_->setEnabled(false);
    tile->moveToPlace(place_, false);
    advance(0.2f);
    EXPECT_TRUE(tile->isInPlace());
    EXPECT_FALSE(tile->isConfirmed());
    EXPECT_EQ(tile->getColor(), Letter::kPlacedColor);
    // An untested letter leaves the box enabled, since pressing the box is how the player takes
    // the letter back.
    EXPECT_TRUE(place_->isEnabled());
    EXPECT_FALSE(place_->validated());  // the box expects "A"
    EXPECT_EQ(delegate_.events, std::vector<std::string>{"placed 3"});

    // While the finger is down the tile is lifted off the box.
    eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
    events->dispatchTouchBegan(0, place_->getPosition());
    const eng::Size box = place_->getContentSize();
    // The lift is a tenth of the box to the left and a tenth up. For a box 100 wide and 100 high
    // at (200, 300) the tile would stand at (190, 310).
    EXPECT_FLOAT_EQ(tile->getPosition().x, place_->getPosition().x - 0.1f * box.width);
    EXPECT_FLOAT_EQ(tile->getPosition().y, place_->getPosition().y + 0.1f * box.height);
    events->dispatchTouchEnded(0, place_->getPosition());
    // Letting go frees and disables the box at once. The tile's colour, its button and its link to
    // the box are checked only after the flight home.
    EXPECT_FALSE(tile->isInPlace());
    EXPECT_FALSE(place_->occupied());
    EXPECT_FALSE(place_->isEnabled());
    advance(0.2f);
    EXPECT_EQ(tile->getPosition(), button_->getPosition());
    EXPECT_EQ(tile->getColor(), kTileColor);
    EXPECT_TRUE(button_->isEnabled());
    EXPECT_EQ(tile->getPlace(), nullptr);
}

TEST_F(LetterTest, TilesTakeTheScaleOfSmallBoxesAndDropItAtHome) {
    place_->setScale(0.5f);
    Letter* tile = makeTile("A");
    tile->moveToPlace(place_, false);
    advance(0.2f);
    EXPECT_FLOAT_EQ(tile->getScale(), 0.5f);
    // Returns true because the tile was in a box; a tile that isn't in one gets false and stays
    // where it is.
    EXPECT_TRUE(tile->removeFromPlace());
    advance(0.2f);
    EXPECT_FLOAT_EQ(tile->getScale(), 1.0f);
}

TEST_F(LetterTest, ConfirmingTintsOverItsDurationAndLocksTheBox) {
    Letter* tile = makeTile("A");
    tile->moveToPlace(place_, false);
    advance(0.2f);
    ASSERT_TRUE(place_->isEnabled());
    // The lock takes effect at once and only the colour needs the duration. At 0.07 s of 0.15 s
    // the tile is between the two colours, and at 0.17 s it has reached the confirmed one.
    place_->confirmLetter(0.15f);
    EXPECT_TRUE(place_->confirmed());
    EXPECT_FALSE(place_->isEnabled());
    advance(0.07f);
    EXPECT_NE(tile->getColor(), Letter::kPlacedColor);
    EXPECT_NE(tile->getColor(), Letter::kConfirmedColor);
    advance(0.1f);
    EXPECT_EQ(tile->getColor(), Letter::kConfirmedColor);
    tap(place_->getPosition());  // a locked box ignores presses
    EXPECT_TRUE(tile->isInPlace());
    // A sent-back tile loses its lock (the hint sends wrong tiles home this way).
    place_->removeLetter();
    // removeLetter called from code works on a locked box, unlike a press, and its effect on the
    // lock and the box shows without any time passing.
    EXPECT_FALSE(tile->isConfirmed());
    EXPECT_FALSE(place_->occupied());
}

}  // namespace
