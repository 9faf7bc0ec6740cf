/*
 * Checks the geometry and state of a flash card: where its two sides stand, when the answer
 * becomes visible and how things shrink when space is short. The fixture builds a question from a
 * single entry, creates a card from it and adds the card to the scene. The tests then measure the
 * sides by their scaled sizes, so a shrunken side counts with the height it really takes up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "play/FlashCard.h"
#include "quiz/DataEntry.h"
#include "quiz/Question.h"
#include "tests/services/support/ShippedResourceStage.h"
#include "ui/NodeGeometry.h"
#include "ui/RichString.h"
#include "ui/Settings.h"

namespace {

class FlashCardTest : public ShippedResourceStage {
  protected:
    eng::Size designSize() const override { return {320, 480}; }

    void SetUp() override {
        ShippedResourceStage::SetUp();
        text_ = RichString::create("", Settings::settings()->getLabelCfg(3), 1.0f);
        text_->centered = true;
    }

    // Each call replaces the entry and question held by the fixture. The result may be null, so
    // callers assert before using it.
    FlashCard* makeCard(const std::string& name, const std::string& picture, float width = 320) {
        eng::VariantMap record;
        record["id"] = 4;
        record["name"] = name;
        record["picture"] = picture;
        entry_ = std::make_unique<DataEntry>(record);
        question_ = Question::create("name", "picture", Question::Flashcard);
        question_->addDataEntry(entry_.get(), 0);
        FlashCard* card = FlashCard::create(question_, text_, width);
        if (card) scene_->addChild(card);
        return card;
    }

    // The edges of a side in the card's space.
    static float top(const eng::Node* node) {
        return leftBottomCorner(node).y + scaledSize(node).height;
    }
    static float bottom(const eng::Node* node) { return leftBottomCorner(node).y; }

    eng::Ptr<RichString> text_;
    // The question receives a bare pointer to this entry. Members are destroyed in reverse order,
    // so the entry outlives the fixture's hold on the question.
    std::unique_ptr<DataEntry> entry_;
    eng::Ptr<Question> question_;
};

TEST_F(FlashCardTest, QuestionSideAboveTheHiddenAnswerBothCentred) {
    FlashCard* card = makeCard("Germany", "\\image{flags/de.png}");
    ASSERT_NE(card, nullptr);
    eng::Node* question = card->getQuestionSide();
    eng::Node* answer = card->getAnswerSide();
    ASSERT_TRUE(question && answer);
    EXPECT_EQ(question->getParent(), card);
    EXPECT_EQ(answer->getParent(), card);
    EXPECT_EQ(scaledSize(question), eng::Size(240, 144));  // the flag at its own size
    EXPECT_TRUE(question->isVisible());
    EXPECT_FALSE(answer->isVisible());
    EXPECT_FALSE(card->isAnswerShown());

    const eng::Size size = card->getContentSize();
    EXPECT_EQ(card->getScale(), 1.0f);  // 300 points wide: it fits
    EXPECT_FLOAT_EQ(question->getPositionX(), size.width / 2);
    EXPECT_FLOAT_EQ(answer->getPositionX(), size.width / 2);
    EXPECT_NEAR(bottom(question) - top(answer), 0.07f * size.height, 0.01f);
    // Equal margins above and below mean that the pair is centred vertically.
    EXPECT_NEAR(size.height - top(question), bottom(answer), 0.01f);

    card->showAnswer();
    EXPECT_TRUE(answer->isVisible());
    EXPECT_TRUE(card->isAnswerShown());
}

TEST_F(FlashCardTest, ANarrowScreenShrinksTheCard) {
    FlashCard* card = makeCard("Germany", "\\image{flags/de.png}", 200);
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->getScale(), 0.99f * 200 / 300);
}

TEST_F(FlashCardTest, TallSidesShrinkTheTallerOneNeverBelowThreeTenths) {
    struct Case {
        float taller, other, card, scale;
    };
    // The sides and a spacing of 9% of the card may fill 90% of it. For 120 and 50 in 200 the need
    // is 170 + 18 = 188, 8 over 180, so the taller side drops to 112 and the scale is 112 / 120,
    // about 0.933. For 1000 the same sum gives 112 / 1000 = 0.112, which is raised to 0.3.
    for (const Case& c : {Case{100, 50, 200, 1},                           // 150 + 18 ≤ 180: fits
                          Case{120, 50, 200, (180.0f - 188 + 120) / 120},  // a little over
                          Case{1000, 50, 200, 0.3f}}) {                    // far over: the floor
        EXPECT_FLOAT_EQ(FlashCard::tallerSideScale(c.taller, c.other, c.card), c.scale) << c.taller;
    }

    // A long answer wraps into several lines; the flag, still the taller side, gives way so
    // that the pair just fills the card.
    std::string longName;
    for (int i = 0; i < 12; ++i) longName += "Republic ";
    FlashCard* card = makeCard(longName, "\\image{flags/de.png}");
    ASSERT_NE(card, nullptr);
    const float height = card->getContentSize().height;
    const float sides =
        scaledSize(card->getQuestionSide()).height + scaledSize(card->getAnswerSide()).height;
    // With 9% spacing inside the 90% limit, the two sides together take 81% of the card's height.
    EXPECT_NEAR(sides + 0.09f * height, 0.9f * height, 0.5f);
    EXPECT_LT(card->getQuestionSide()->getScaleY(), 1.0f);
    EXPECT_EQ(card->getQuestionSide()->getScaleX(), card->getQuestionSide()->getScaleY());
}

}  // namespace
