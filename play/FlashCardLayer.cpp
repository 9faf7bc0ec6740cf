/*
 * Runs one flashcard from its entrance to its exit. Setup makes the text, then the card, then the
 * two controls, each step needing the one before. Showing the answer swaps the controls for a
 * rating panel built at that moment, and ratingNode_ doubles as the mark that this has happened.
 * Rating and skipping both report a score and then go through next, which blocks the menus, slides
 * the card away and tells the delegate when the slide has ended. The delegate may be null: the
 * card then takes a fixed place and the reports are dropped.
 */
#include "play/FlashCardLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "play/QuestionLayerDelegate.h"
#include "quiz/DataEntry.h"
#include "quiz/FlagStatistics.h"
#include "quiz/Question.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/ListConstraints.h"
#include "ui/MenuItemPicture.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"
#include "ui/WikiButton.h"

namespace {

constexpr int kTextLabelConfig = 3;
constexpr int kButtonLabelConfig = 2;
constexpr float kButtonLabelScale = 1.2f;
constexpr int kButtonLabelZOrder = 5;
// The "Next" label stays in the part of its button right of the arrow.
constexpr float kNextLabelWidth = 0.55f;
constexpr eng::Vec2 kNextLabelPlace{0.65f, 0.5f};
// The two controls share the width: 0.03 between them, scaled down past 0.98 to 0.95.
constexpr float kControlsGap = 0.03f;
constexpr float kControlsMaxWidth = 0.98f;
constexpr float kControlsScaledWidth = 0.95f;
// Without a host the card sits at this place with the controls under it.
constexpr eng::Vec2 kLonelyCardPlace{0.5f, 0.66f};
constexpr float kLonelyControlsGap = 0.025f;
// The rating buttons fill the room under the card down to this gap above the banner.
constexpr float kRatingBottomGap = 0.015f;
// Keeps the height handed to scaleNodeFull positive when the card reaches down to the banner and
// leaves no room.
constexpr float kMinRatingHeight = 10;
constexpr float kRatingGap = 0.15f;
constexpr float kWikiGap = 0.01f;

void playButtonSound() { SoundEngine::getInstance()->playEffect("button.mp3"); }

}  // namespace

FlashCardLayer* FlashCardLayer::create(QuestionLayerDelegate* delegate, Question* question) {
    return eng::createAutoreleased(new FlashCardLayer(delegate), [question](FlashCardLayer* layer) {
        return layer->initWithQuestion(question);
    });
}

FlashCardLayer::~FlashCardLayer() = default;

bool FlashCardLayer::initWithQuestion(Question* question) {
    if (!question || !eng::Layer::init()) return false;
    // Kept for later, because the rating panel and the statistics read the question long after
    // setup.
    question_ = question;
    // Has to exist before createControls, since the card builds both of its sides from this text.
    text_ = RichString::create("", Settings::settings()->getLabelCfg(kTextLabelConfig), 1.0f);
    if (!text_) return false;
    text_->centered = true;
    return createControls(question);
}

void FlashCardLayer::onEnter() {
    QuestionLayer::onEnter();
    // Space is claimed for this layer, so that it turns the card instead of acting on whatever
    // item has the focus; onExit gives it back.
    eng::FocusNavigator::instance().reserveKey(this, eng::KeyCode::SPACE);
}

void FlashCardLayer::onExit() {
    eng::FocusNavigator::instance().releaseKeys(this);
    QuestionLayer::onExit();
}

void FlashCardLayer::onKeyPressed(eng::KeyCode key, eng::Event* /*event*/) {
    if (key == eng::KeyCode::SPACE) {
        eng::Menu::pressItem(showButton_);
        return;
    }
    // The rating buttons are null until createRatingNode has run, so pressItem must accept null
    // for keys 1 and 2 while the question side alone is showing.
    const int digit = eng::digitOfKey(key);
    if (digit == 1) eng::Menu::pressItem(noButton_);
    if (digit == 2) eng::Menu::pressItem(yesButton_);
}

bool FlashCardLayer::createCard(Question* question) {
    card_ = FlashCard::create(question, text_, eng::Stage::instance().getVisibleSize().width);
    return card_ != nullptr;
}

// The handler is passed as a member pointer, so one helper serves both controls. A label that
// cannot be made leaves `label` null and the button is still returned, so callers must check the
// label apart from the button.
MenuItemPicture* FlashCardLayer::createControlButton(const char* picture, const char* textKey,
                                                     void (FlashCardLayer::*pressed)(),
                                                     eng::Label*& label) {
    label = nullptr;
    MenuItemPicture* button =
        MenuItemPicture::create(picture, [this, pressed](eng::Object*) { (this->*pressed)(); });
    if (!button) return nullptr;
    label = createLabel(Localization::getInstance()->localize(textKey), kButtonLabelConfig,
                        kButtonLabelScale);
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(center(button));
        button->addChild(label, kButtonLabelZOrder);
    }
    return button;
}

bool FlashCardLayer::createControls(Question* question) {
    if (!createCard(question)) return false;
    eng::Label* showLabel = nullptr;
    eng::Label* nextLabel = nullptr;
    showButton_ = createControlButton("flashcard/show-answer.png", "Show an Answer",
                                      &FlashCardLayer::showAnswer, showLabel);
    nextButton_ =
        createControlButton("flashcard/next.png", "Next", &FlashCardLayer::skip, nextLabel);
    if (!showButton_ || !nextButton_) return false;
    showButton_->setAnchorPoint({0, 0});
    if (nextLabel) {
        const eng::Size size = nextButton_->getContentSize();
        // On a button 200 wide, a label scaled to 110 and centred at 130 covers 75 to 185. This
        // replaces the central place createControlButton gave it.
        scaleNode(nextLabel, kNextLabelWidth * size.width);
        nextLabel->setPosition({kNextLabelPlace.x * size.width, kNextLabelPlace.y * size.height});
    }

    const float w = eng::Stage::instance().getVisibleSize().width;
    const float widths = scaledSize(showButton_).width + scaledSize(nextButton_).width;
    if (widths + kControlsGap * w > kControlsMaxWidth * w) {
        // The factor leaves the gap out: on a screen 1000 wide, buttons of 500 and 520 need 1050
        // with the gap, over 980, so they are scaled by 950 / 1020 to 950 together, and the gap of
        // 30 brings them to exactly 980.
        const float factor = kControlsScaledWidth * w / widths;
        for (MenuItemPicture* button : {showButton_.get(), nextButton_.get()}) {
            button->setScale(button->getScale() * factor);
        }
    }
    controlsMenu_ = eng::Menu::create({showButton_.get(), nextButton_.get()});
    if (!controlsMenu_) return false;
    // At the origin the menu's coordinates match the layer's; the slides in showAnswer and next
    // count from this resting place.
    controlsMenu_->setPosition(0, 0);
    addChild(controlsMenu_);
    layoutControls();
    return true;
}

void FlashCardLayer::layoutControls() {
    Layout layout(this);
    // Nothing else here attaches the card to the layer, so this call has to; the buttons already
    // sit in their menu and are registered with addExt.
    layout.addChild(card_, "card");
    layout.addExt(showButton_, "show");
    layout.addExt(nextButton_, "next");
    layout.addConstraint(new CSRight("next", "show", kControlsGap));
    layout.addConstraint(new CSCenterEdgesX("show", "next"));
    eng::Node* line = delegate_ ? delegate_->getLineNode() : nullptr;
    if (line) {
        layout.addExtFixed(line, "line");
        layout.addConstraint(new CSCenterX("card"));
        // The free height is split evenly: the gaps from line to card, card to buttons and buttons
        // to banner come out equal. The name "banner-top" is not registered here, so Layout has to
        // know it by itself.
        layout.addConstraint(new CSSameDistanceY({"line", "card", "show", "banner-top"}));
    } else {
        layout.addConstraint(new CSRelPos("card", kLonelyCardPlace));
        layout.addConstraint(new CSUnderY("show", "card", kLonelyControlsGap));
    }
    layout.layout();
}

void FlashCardLayer::showAnswer() {
    // Pressing Space again on a turned card ends here, so a second panel is not built and the
    // controls do not slide twice.
    if (ratingNode_) return;
    // Disabled before the slide starts, so that "Next" cannot be pressed while it is moving away.
    controlsMenu_->setEnabled(false);
    playButtonSound();
    card_->showAnswer();
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    const eng::Vec2 away(-visible.width, 0);
    controlsMenu_->runAction(motion::slideBy(
        controlsMenu_, eng::MoveBy::create(kSlideDuration, away), kSlideDuration, away));
    ratingNode_ = createRatingNode();
    if (!ratingNode_) return;
    ratingNode_->setAnchorPoint({0, 0});
    // The panel starts one screen width to the right and moves left by that width in the same time
    // as the controls, so the two pass like one strip.
    ratingNode_->setPosition(visible.width, 0);
    addChild(ratingNode_);
    ratingNode_->runAction(motion::slideTo(ratingNode_, eng::MoveTo::create(kSlideDuration, {0, 0}),
                                           kSlideDuration, {0, 0}));
}

eng::Node* FlashCardLayer::createRatingNode() {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    eng::Node* panel = eng::Node::create();
    if (!panel) return nullptr;
    // As large as the screen and resting at the origin, the panel shares the layer's coordinates,
    // so its buttons can be laid out against the card before the panel is attached.
    panel->setContentSize(visible);
    // The cast holds because this handler is given to the two MenuItemPicture buttons below and to
    // nothing else.
    const auto rated = [this](eng::Object* sender) { rate(static_cast<MenuItemPicture*>(sender)); };
    noButton_ = MenuItemPicture::create("flashcard/flash-no.png", rated);
    yesButton_ = MenuItemPicture::create("flashcard/flash-yes.png", rated);
    if (!noButton_ || !yesButton_) return nullptr;
    // The value travels with the button: rate passes it on as the score's rating and compares it
    // with kKnownRating for the statistics.
    noButton_->itemValue = kUnknownRating;
    yesButton_->itemValue = kKnownRating;
    ratingMenu_ = eng::Menu::create({noButton_.get(), yesButton_.get()});
    if (!ratingMenu_) return nullptr;
    // A bit test: flags of 0x06 contain 0x04 and give the link, flags of 0x03 do not. The panel
    // goes on without the link if the button cannot be made.
    if (question_->getFlags() & kArticleLinkFlag) {
        wikiButton_ = WikiButton::create(question_->dataWithIndex(0));
        if (wikiButton_) ratingMenu_->addChild(wikiButton_);
    }
    ratingMenu_->setPosition(0, 0);
    panel->addChild(ratingMenu_);

    // With the card's bottom at 400, the banner's top at 100 and a screen 1000 high, the buttons
    // get 400 - 100 - 15 = 285.
    const float room = leftBottomCorner(card_).y - Settings::settings()->bannerTop -
                       kRatingBottomGap * visible.height;
    const eng::Size fit(visible.width, std::max(kMinRatingHeight, room));
    scaleNodeFull(noButton_, fit);
    scaleNodeFull(yesButton_, fit);
    layoutRatingPanel(panel);
    return panel;
}

void FlashCardLayer::layoutRatingPanel(eng::Node* panel) {
    Layout layout(panel);
    if (wikiButton_) layout.addExt(wikiButton_, "wiki");
    layout.addExt(noButton_, "no");
    layout.addExt(yesButton_, "yes");
    // The card is already placed in the layer and serves here as a fixed reference, so it has to
    // be laid out before the panel is built.
    layout.addExtFixed(card_, "card");
    layout.addConstraint(new CSSameDistanceY({"card", "no", "banner-top"}));
    eng::Node* line = delegate_ ? delegate_->getLineNode() : nullptr;
    if (wikiButton_ && line) {
        layout.addExtFixed(line, "line");
        layout.addConstraint(new CSUnderY("wiki", "line", kWikiGap));
        layout.addConstraint(new CSLeftX("wiki", "right", kWikiGap));
    }
    layout.addConstraint(new CSRight("yes", "no", kRatingGap));
    layout.addConstraint(new CSCenterEdgesX("no", "yes"));
    layout.layout();
}

void FlashCardLayer::rate(MenuItemPicture* button) {
    playButtonSound();
    // The player's own rating says whether the flag is known; how long it took says nothing.
    const DataEntry* entry = question_ ? question_->getSelectedEntry() : nullptr;
    // Ratings of entries without a positive id stay out of the statistics, but the score is still
    // reported and the card still ends.
    if (button && entry && entry->getId() > 0) {
        FlagStatistics::getInstance()->recordRating(
            entry->getId(), button->itemValue == kKnownRating, FlagStatistics::now());
    }
    // Must come before next, which sends a report of its own with the rating 0.
    if (delegate_) delegate_->onUpdateScore(true, button ? button->itemValue : 0, {0, 0});
    next();
}

void FlashCardLayer::skip() {
    playButtonSound();
    if (delegate_) delegate_->onUpdateScore(true, kSkipRating, {0, 0});
    next();
}

void FlashCardLayer::next() {
    // Blocks both menus first, so a second press during the slide cannot rate or skip the same
    // card again.
    enableControls(false);
    // The quiz screen counts only the first report of a card, so the rating just sent stands.
    if (delegate_) delegate_->onUpdateScore(true, 0, {0, 0});
    const float w = eng::Stage::instance().getVisibleSize().width;
    // An entrance still running would pull the card back towards its place while the exit moves it
    // away.
    card_->stopAllActions();
    // For a card anchored at its centre this is just out of sight: on a screen 1000 wide the card
    // is at most 990, so its right edge ends at -5 or further left.
    const eng::Vec2 gone(-w / 2, card_->getPositionY());
    // The callback is the last step of the sequence, so the delegate hears of the end once the
    // card has left.
    card_->runAction(eng::Sequence::create(
        {motion::slideTo(card_, eng::EaseIn::create(eng::MoveTo::create(kSlideDuration, gone), 1),
                         kSlideDuration, gone),
         eng::CallFunc::create([this] { nextQuestion(); })}));
    // After a skip there is no panel and the controls are still in place, so this whole part is
    // passed over.
    if (ratingNode_) {
        ratingNode_->stopAllActions();
        ratingNode_->runAction(motion::slideTo(
            ratingNode_, eng::MoveTo::create(kSlideDuration, {-w, 0}), kSlideDuration, {-w, 0}));
        // The controls left to the left; they are put on the right side so that they follow the
        // panel in the same direction. They come back disabled.
        controlsMenu_->setPosition(w, 0);
        controlsMenu_->runAction(motion::slideTo(
            controlsMenu_, eng::MoveTo::create(kSlideDuration, {0, 0}), kSlideDuration, {0, 0}));
    }
}

void FlashCardLayer::nextQuestion() {
    if (delegate_) delegate_->onQuestionDone();
}

void FlashCardLayer::enableControls(bool enabled) {
    controlsMenu_->setEnabled(enabled);
    // The rating menu is null until the answer has been shown, while the controls menu exists from
    // setup on.
    if (ratingMenu_) ratingMenu_->setEnabled(enabled);
}

void FlashCardLayer::startEnterAnimation() {
    // The laid out place is copied before the card is moved and becomes the end of the slide.
    // Starting again during a slide would take a point on the way as the place.
    const eng::Vec2 place = card_->getPosition();
    const float w = eng::Stage::instance().getVisibleSize().width;
    card_->setPosition(place + eng::Vec2(w, 0));
    card_->runAction(
        motion::slideTo(card_, eng::EaseOut::create(eng::MoveTo::create(kSlideDuration, place), 1),
                        kSlideDuration, place));
}
