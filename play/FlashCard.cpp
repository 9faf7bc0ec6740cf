/*
 * Builds a card sprite from one question: both texts become nodes, are fitted to the picture,
 * stacked as a centred pair, and the lower one is hidden. The steps in initWithQuestion depend on
 * their order, since fitSides measures nodes that createSide has already scaled, and layoutSides
 * places them at the heights fitSides leaves. The sides are measured against the picture's own
 * size, apart from the scale that fits the card to the screen.
 */
#include "play/FlashCard.h"

#include <algorithm>

#include "quiz/DataEntry.h"
#include "quiz/Question.h"
#include "services/Localization.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"
#include "ui/NodeGeometry.h"
#include "ui/RichString.h"
#include "ui/Settings.h"

namespace {

constexpr float kMaxCardWidth = 0.99f;
constexpr float kSideWidth = 0.95f;
constexpr float kSidesGap = 0.07f;
// The room both sides may fill and the gap counted with them when checking it.
constexpr float kFilledHeight = 0.9f;
constexpr float kCheckedGap = 0.09f;
constexpr float kMinTallerScale = 0.3f;

}  // namespace

FlashCard* FlashCard::create(Question* question, RichString* text, float visibleWidth) {
    return eng::createAutoreleased(new FlashCard, [&](FlashCard* card) {
        return card->initWithQuestion(question, text, visibleWidth);
    });
}

bool FlashCard::initWithQuestion(Question* question, RichString* text, float visibleWidth) {
    if (!question || !text || !initWithFile(kPicture)) return false;
    const eng::Size size = getContentSize();
    // A picture 1000 wide on a screen 500 wide gets the scale 495 / 1000 = 0.495; a narrower one
    // is not enlarged.
    if (size.width > kMaxCardWidth * visibleWidth)
        setScale(kMaxCardWidth * visibleWidth / size.width);

    text->setLabelConfig(Settings::settings()->getLabelCfg(kLabelConfig), kFontFactor);
    const DataEntry* entry = question->dataWithIndex(0);
    const auto valueOf = [entry](const std::string& field) {
        return entry ? Localization::getInstance()->localize(entry->valueWithKey(field))
                     : std::string();
    };
    // Both sides come from the same RichString and createSide overwrites its string, so the first
    // node has to be built before the second call.
    questionSide_ = createSide(text, valueOf(question->getQuestionField()), size.width);
    answerSide_ = createSide(text, valueOf(question->getAnswerField()), size.width);
    if (!questionSide_ || !answerSide_) return false;
    fitSides(size.height);
    layoutSides();
    // Hidden after the layout has counted it, so showAnswer can reveal it without moving the
    // question side.
    answerSide_->setVisible(false);
    return true;
}

eng::Node* FlashCard::createSide(RichString* text, const std::string& value, float cardWidth) {
    text->setString(value);
    eng::Node* side = text->createNodeWithObjects(nullptr, cardWidth, 0);
    if (!side) return nullptr;
    side->setAnchorPoint({0.5f, 0.5f});
    scaleNode(side, kSideWidth * cardWidth);
    return side;
}

float FlashCard::tallerSideScale(float tallerHeight, float otherHeight, float cardHeight) {
    // On a card 100 high, sides of 80 and 20 count as 80 + 20 + 9 = 109 against 90, so the taller
    // is scaled by (90 - 109 + 80) / 80 = 0.7625 and becomes 61. The test on the height keeps a
    // zero out of the division.
    const float filled = tallerHeight + otherHeight + kCheckedGap * cardHeight;
    if (filled <= kFilledHeight * cardHeight || tallerHeight <= 0) return 1;
    return std::max(kMinTallerScale,
                    (kFilledHeight * cardHeight - filled + tallerHeight) / tallerHeight);
}

void FlashCard::fitSides(float cardHeight) {
    const float q = scaledSize(questionSide_).height;
    const float r = scaledSize(answerSide_).height;
    // The question side gives way on a tie.
    eng::Node* taller = q >= r ? questionSide_.get() : answerSide_.get();
    const float factor = tallerSideScale(std::max(q, r), std::min(q, r), cardHeight);
    if (factor < 1) {
        // Multiplied rather than set, because createSide may already have scaled the side for the
        // card's width.
        taller->setScaleX(taller->getScaleX() * factor);
        taller->setScaleY(taller->getScaleY() * factor);
    }
}

void FlashCard::layoutSides() {
    Layout layout(this);
    layout.addChild(questionSide_, "q");
    layout.addChild(answerSide_, "a");
    layout.addConstraint(new CSUnder("a", "q", kSidesGap));
    layout.addConstraint(new CSCenterX("q"));
    layout.addConstraint(new CSCenterEdgesY("q", "a"));
    layout.layout();
}

void FlashCard::showAnswer() {
    if (answerSide_) answerSide_->setVisible(true);
}

bool FlashCard::isAnswerShown() const { return answerSide_ && answerSide_->isVisible(); }
