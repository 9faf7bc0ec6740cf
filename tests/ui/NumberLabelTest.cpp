/*
 * Checks a label that shows a whole number between optional prefix and suffix texts, and its two
 * animated kinds. Without a connected value, setValue changes the stored number at once, while the
 * shown text may differ: display limits clamp it, a pop swaps it partway and a roll counts towards
 * it. The animation tests put the label on the stage's scene and step time with advance, so their
 * checks depend on the running sum of those steps.
 */
#include <gtest/gtest.h>

#include <climits>

#include "services/IntValue.h"
#include "support/UiStage.h"
#include "ui/NumberLabel.h"
#include "ui/NumberLabelPopAnimation.h"
#include "ui/NumberLabelRollAnimation.h"

namespace {

LabelConfig config() { return LabelConfig("DejaVu Sans", 20, eng::Color3B::BLACK); }

using NumberLabelTest = UiStage;

// An empty prefix creates no label at all, hence two children. The anchor's x is the number's
// right end as a fraction of the total width.
TEST_F(NumberLabelTest, PartsSitSideBySideAnchoredAtTheEndOfTheNumber) {
    eng::Ptr<NumberLabel> label = NumberLabel::create(7, "", " / 10", config());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->prefixLabel(), nullptr);
    ASSERT_NE(label->suffixLabel(), nullptr);
    EXPECT_EQ(label->valueLabel()->getString(), "7");
    EXPECT_EQ(label->getChildrenCount(), 2u);

    const float number = label->valueDim().width;
    const float suffix = label->suffixLabel()->getContentSize().width;
    ASSERT_GT(number, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, number + suffix);
    EXPECT_EQ(label->suffixLabel()->getPosition(), eng::Vec2(number, 0));
    EXPECT_EQ(label->suffixLabel()->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(number / (number + suffix), 0.5f));
    EXPECT_EQ(label->valueStartAnchor(), eng::Vec2(0, 0.5f));
}

TEST_F(NumberLabelTest, AnchorStaysOnTheNumberAsTheDigitsChange) {
    eng::Ptr<NumberLabel> label = NumberLabel::create(5, "Bulbs: ", "!", config());
    ASSERT_TRUE(label);
    label->setValue(12345);
    const float prefix = label->prefixLabel()->getContentSize().width;
    const float total = label->getContentSize().width;
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2((prefix + label->valueDim().width) / total, 0.5f));

    // Once the anchor equals the number's start, later changes keep it there: the prefix width
    // stays but the total shrinks, so the fraction has to be worked out again.
    label->setAnchorPoint(label->valueStartAnchor());
    label->setValue(1);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(prefix / label->getContentSize().width, 0.5f));

    label->setAnchorPoint({0.5f, 0.5f});  // chosen by a screen: left alone
    label->setValue(999);
    EXPECT_EQ(label->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
}

TEST_F(NumberLabelTest, DisplayLimitsClampWhatIsShownOnly) {
    eng::Ptr<NumberLabel> label = NumberLabel::create(1200000, "", "", config());
    // Setting limits also refreshes the text already shown: 1200000 turns into 999999 while
    // value() keeps the number given.
    label->setDisplayLimits(-1, 999999);
    EXPECT_EQ(label->valueLabel()->getString(), "999999");
    EXPECT_EQ(label->value(), 1200000);
    label->setValue(-5);
    EXPECT_EQ(label->valueLabel()->getString(), "-1");
    EXPECT_EQ(label->value(), -5);
}

TEST_F(NumberLabelTest, FollowsAConnectedValueAndIgnoresSetValue) {
    eng::Ptr<IntValue> bulbs = IntValue::create(3);
    eng::Ptr<NumberLabel> label = NumberLabel::create(bulbs.get(), "", "", config());
    ASSERT_TRUE(label);
    EXPECT_EQ(bulbs->listenerCount(), 1u);
    EXPECT_EQ(label->valueLabel()->getString(), "3");
    bulbs->setValue(8);
    EXPECT_EQ(label->value(), 8);
    EXPECT_EQ(label->valueLabel()->getString(), "8");
    // While connected, the label takes its number from the IntValue, so this call changes nothing.
    // After connectWithValue(nullptr) below, setValue works again.
    label->setValue(100);
    EXPECT_EQ(label->value(), 8);

    eng::Ptr<IntValue> other = IntValue::create(42);
    label->connectWithValue(other.get());
    EXPECT_EQ(bulbs->listenerCount(), 0u);
    EXPECT_EQ(label->valueLabel()->getString(), "42");
    label->connectWithValue(nullptr);
    EXPECT_EQ(other->listenerCount(), 0u);
    label->setValue(1);
    EXPECT_EQ(label->value(), 1);

    label->connectWithValue(other.get());
    label = nullptr;  // the label unregisters when it goes
    // Clearing the pointer may leave a reference from create in the pool. Draining drops that one
    // too, so the label is gone before the listeners are counted.
    pool_.drain();
    EXPECT_EQ(other->listenerCount(), 0u);
}

TEST_F(NumberLabelTest, ColourReachesEveryPart) {
    eng::Ptr<NumberLabel> label = NumberLabel::create(1, "a", "b", config());
    label->setColor(eng::Color3B::BLUE);
    EXPECT_EQ(label->prefixLabel()->getColor(), eng::Color3B::BLUE);
    EXPECT_EQ(label->valueLabel()->getColor(), eng::Color3B::BLUE);
    EXPECT_EQ(label->suffixLabel()->getColor(), eng::Color3B::BLUE);
}

TEST_F(NumberLabelTest, FailsWithAnUnknownFontKind) {
    LabelConfig broken = config();
    broken.type = 3;
    EXPECT_EQ(NumberLabel::create(1, "", "", broken), nullptr);
    EXPECT_EQ(NumberLabel::create(nullptr, "", "", config()), nullptr);
}

TEST_F(NumberLabelTest, PopGrowsShowsTheNewValueAndShrinksBack) {
    NumberLabelPopAnimation* label = NumberLabelPopAnimation::create(1, "", "", config());
    ASSERT_NE(label, nullptr);
    scene_->addChild(label);
    EXPECT_EQ(label->valueLabel()->getNumberOfRunningActions(), 0u);  // no pop while creating

    // The new value is stored at once, but the old text stays while the number grows. The scale is
    // about 1.1 after 0.1 s, the text has changed by 0.22 s and the scale is 1 again by 0.42 s.
    label->setValue(2);
    EXPECT_EQ(label->value(), 2);
    EXPECT_EQ(label->valueLabel()->getString(), "1");
    advance(0.1f);
    EXPECT_NEAR(label->valueLabel()->getScale(), 1.1f, 0.02f);
    advance(0.12f);
    EXPECT_EQ(label->valueLabel()->getString(), "2");
    advance(0.2f);
    EXPECT_FLOAT_EQ(label->valueLabel()->getScale(), 1);
    EXPECT_EQ(label->valueLabel()->getNumberOfRunningActions(), 0u);

    label->setValue(2);  // no change, no pop
    EXPECT_EQ(label->valueLabel()->getNumberOfRunningActions(), 0u);
}

TEST_F(NumberLabelTest, NewPopRestartsFromTheCurrentScale) {
    NumberLabelPopAnimation* label = NumberLabelPopAnimation::create(1, "", "", config());
    scene_->addChild(label);
    label->setValue(2);
    advance(0.1f);
    const float midway = label->valueLabel()->getScale();
    // The second pop replaces the first instead of running beside it and goes on from the scale
    // reached, so the number does not snap back to 1 before growing.
    label->setValue(3);
    EXPECT_EQ(label->valueLabel()->getNumberOfRunningActions(), 1u);
    advance(kStep);
    EXPECT_GE(label->valueLabel()->getScale(), midway);
    advance(0.2f);
    EXPECT_EQ(label->valueLabel()->getString(), "3");  // the value stored when the call ran
    advance(0.3f);
    EXPECT_FLOAT_EQ(label->valueLabel()->getScale(), 1);
}

TEST_F(NumberLabelTest, RollDurationFollowsTheDifferenceWithinLimits) {
    eng::Ptr<NumberLabelRollAnimation> label =
        NumberLabelRollAnimation::create(0, "", "", config());
    ASSERT_TRUE(label);
    // A unit of difference takes 0.1 s, so 5 units take 0.5 s. At that rate 100 units would take
    // 10 s and are held to 2 s, and no difference still gives the 0.1 s minimum. From INT_MIN to
    // INT_MAX the difference does not fit an int, so it needs a wider type.
    EXPECT_FLOAT_EQ(label->rollDuration(0, 5), 0.5f);
    EXPECT_FLOAT_EQ(label->rollDuration(0, 100), 2.0f);
    EXPECT_FLOAT_EQ(label->rollDuration(10, 9), 0.1f);
    EXPECT_FLOAT_EQ(label->rollDuration(3, 3), 0.1f);
    EXPECT_FLOAT_EQ(label->rollDuration(INT_MIN, INT_MAX), 2.0f);
}

TEST_F(NumberLabelTest, RollCountsToTheNewValue) {
    NumberLabelRollAnimation* label = NumberLabelRollAnimation::create(0, "", "", config());
    scene_->addChild(label);
    label->setValue(5);
    EXPECT_EQ(label->value(), 5);
    EXPECT_EQ(label->valueLabel()->getString(), "0");
    // The roll from 0 to 5 lasts 0.5 s, so 0.2 s falls between the ends and 0.55 s is past the
    // finish, when the action is gone.
    advance(0.2f);
    const int midway = std::stoi(label->valueLabel()->getString());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 5);
    advance(0.35f);
    EXPECT_EQ(label->valueLabel()->getString(), "5");
    EXPECT_EQ(label->getActionByTag(NumberLabelRollAnimation::kRollActionTag), nullptr);

    label->setValue(5);  // from 5 to 5: nothing runs
    EXPECT_EQ(label->getActionByTag(NumberLabelRollAnimation::kRollActionTag), nullptr);

    label->setValue(100);  // 2 s at most
    advance(1.9f);
    EXPECT_NE(label->valueLabel()->getString(), "100");
    advance(0.15f);
    EXPECT_EQ(label->valueLabel()->getString(), "100");
}

// The tween runs in floats, which hold whole numbers exactly only up to 2^24 and the largest int
// not at all; the roll still ends on the exact value.
TEST_F(NumberLabelTest, RollEndsOnTheExactValueBeyondFloatPrecision) {
    NumberLabelRollAnimation* label = NumberLabelRollAnimation::create(0, "", "", config());
    scene_->addChild(label);
    // Every roll starts from the target before it, and these gaps all reach the 2 s limit, so 0.5
    // s is midway and 2.1 s is past the end. 16777217 is 2^24 + 1, which a float rounds to
    // 16777216.
    for (int target : {INT_MAX, 16777217, -16777217, INT_MIN, 7}) {
        SCOPED_TRACE(target);
        label->setValue(target);
        advance(0.5f);
        // Parsed as long long so that a number just beyond the int range fails the checks below
        // instead of throwing.
        const long long midway = std::stoll(label->valueLabel()->getString());
        EXPECT_GE(midway, INT_MIN);
        EXPECT_LE(midway, INT_MAX);
        advance(1.6f);
        EXPECT_EQ(label->valueLabel()->getString(), std::to_string(target));
    }
}

}  // namespace
