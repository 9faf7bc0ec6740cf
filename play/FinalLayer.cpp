/*
 * Builds the result panel in one of two forms, then keeps its offers in step with the player's
 * bulbs and the host's videos. init settles the form, fills the menu and the layout, credits
 * outstanding video rewards and notes the bulb count that later looks are compared with; from then
 * on update runs on a timer. The menu is made disabled, so enableMenu has to follow before a
 * button works. The button handlers leave by changing the scene, except the one for the video,
 * which starts it and lets a later look notice the reward.
 */
#include "play/FinalLayer.h"

#include <functional>

#include "app/BaseLayerFactory.h"
#include "app/BaseScene.h"
#include "engine/actions/Actions.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "play/QuizLayer.h"
#include "quiz/Player.h"
#include "quiz/QuestionKinds.h"
#include "quiz/QuizModeCatalogue.h"
#include "services/Analytics.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/RemoteConfig.h"
#include "services/SoundEngine.h"
#include "ui/BlockLayout.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/NodeGeometry.h"
#include "ui/NumberLabel.h"
#include "ui/RichString.h"
#include "ui/Settings.h"
#include "ui/StringHelpers.h"

namespace {

constexpr int kTextConfig = 3;
constexpr int kButtonConfig = 2;
constexpr float kOfferTextScale = 1.2f;
constexpr float kOfferMargin = 0.05f;
constexpr float kStarConditionsWidth = 0.9f;
constexpr float kAgainCaptionScale = 0.9f;
const char* const kLongButton = "misc/button-continue-long.png";
const char* const kShortButton = "misc/button-continue.png";
// The prices in colour on an offer that can be taken (the green one darker than it was: 150
// read at 3.3:1 on the button); a greyed offer shows them in the button's text colour (red
// read at 2.6:1 on its grey).
const char* const kContinueSuffix =
    " \\text[color-red=150]{(%d} \\image{misc/prize-bulb.png}\\text[color-red=150]{)}";
// Both suffixes are the program's own formats, so string_format may fill their single %d; the
// translated caption is joined on in front and is never used as a format.
const char* const kVideoSuffix = " \\text[color-green=115]{+%d} \\image{misc/prize-bulb.png}";

const std::string& localize(const std::string& key) {
    return Localization::getInstance()->localize(key);
}

// A translated text with its number: only "%d" is replaced, so a faulty translation cannot
// make the formatting read arguments that are not there.
std::string withNumber(const std::string& text, int number) {
    std::string result = text;
    string_replace(result, "%d", std::to_string(number));
    return result;
}

// Passes null through, so a create call can be wrapped directly; addNamed then skips the element.
eng::Node* centred(eng::Node* node) {
    if (node) node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

IntValue* bulbs() { return Player::player()->getHints(); }

// Elements carry their layout name, so that tests and scripts can find them.
void addNamed(Layout& layout, eng::Node* node, const std::string& name) {
    if (!node) return;
    node->setName(name);
    layout.addChild(node, name);
}

// For the buttons, which are already children of the menu: they take part in the layout through
// addExt instead of addChild, and element looks for them in the menu.
void addNamedExt(Layout& layout, eng::Node* node, const std::string& name) {
    if (!node) return;
    node->setName(name);
    layout.addExt(node, name);
}

}  // namespace

FinalLayer* FinalLayer::create(QuizData* data, bool completedBefore, Type type) {
    return eng::createAutoreleased(new FinalLayer, [&](FinalLayer* layer) {
        return layer->init(data, completedBefore, type);
    });
}

FinalLayer::~FinalLayer() = default;

bool FinalLayer::init(QuizData* data, bool completedBefore, Type type) {
    if (!data || !eng::Layer::init()) return false;
    data_ = data;
    type_ = type;
    const QuestionKind* kind = findQuestionKind(data->questionType);
    // An unknown question kind gets no video offer; otherwise the progress must have reached the
    // kind's minimum, the minimum itself included.
    videoOffered_ = kind && data->getProgress() >= kind->videoMinProgress;

    // The game that just ended may have completed the mode; a completion that is not there
    // cannot be celebrated.
    if (type_ == Type::GameOver && !completedBefore && data->getCompletionFlag()) {
        // A mode that was complete before this game keeps the game-over form, although its
        // completion flag is set.
        type_ = Type::ModeComplete;
    } else if (type_ == Type::ModeComplete && !data->getCompletionFlag()) {
        type_ = Type::GameOver;
    }

    menu_ = eng::Menu::create();
    menu_->setPosition(0, 0);
    menu_->setEnabled(false);
    addChild(menu_);
    // The form is final from here on: it decides which elements exist and, later, where the main
    // menu button leads.
    if (type_ == Type::GameOver) {
        createGameOverGUI();
    } else {
        Analytics::logLevelCompleteEvent(data->name);
        createModeCompleteGUI();
    }
    // Credited before the bulb count is noted. Otherwise a reward still waiting from earlier would
    // look like a rise during this panel, and update would withdraw the video offer.
    creditVideoRewards();
    bulbsAtStart_ = bulbs()->getValue();
    // A first look with no time passed sets the offers and price colours before the first poll is
    // due.
    update(0);
    // The host's state (a video loaded, a reward earned) is asked for a few times a second, not
    // every frame: a still result screen draws nothing.
    schedule([this](float elapsed) { update(elapsed); }, kHostPollInterval, kHostPollKey);
    return true;
}

// Makes a picture button that calls `handler` on this layer and puts it into the menu; null when
// the picture item cannot be made, which callers have to check.
MenuItemPicture* FinalLayer::makeButton(const std::string& picture, void (FinalLayer::*handler)()) {
    MenuItemPicture* item =
        MenuItemPicture::create(picture, [this, handler](eng::Object*) { (this->*handler)(); });
    if (item) menu_->addChild(item);
    return item;
}

// An offer is a long button whose caption is rich text with a price in it. The labels of the price
// are found by their colour and remembered in prices_, so that paintPrices can switch them later.
// When the text cannot be made, the button is returned without a caption.
MenuItemPicture* FinalLayer::makeOfferButton(const std::string& markup,
                                             void (FinalLayer::*handler)()) {
    MenuItemPicture* item = makeButton(kLongButton, handler);
    if (!item) return nullptr;
    // A copy, so that the larger font size stays with this button and the shared configuration
    // keeps its own.
    LabelConfig config = Settings::settings()->getLabelCfg(kButtonConfig);
    config.fontSize *= kOfferTextScale;
    RichString* text = RichString::create(markup, config, 1.0f);
    eng::Node* content = text ? text->createNodeWithObjects(nullptr, 0, 0) : nullptr;
    if (content) {
        // The texts in another colour than the button's: its price.
        std::function<void(eng::Node*)> findPrices = [&](eng::Node* node) {
            if (auto* label = dynamic_cast<eng::Label*>(node)) {
                const eng::Color4B& own = label->getTextColor();
                // Opacity is left out of the comparison; the greyed colour takes the button's red,
                // green and blue but keeps the label's own opacity.
                if (own.r != config.color.r || own.g != config.color.g || own.b != config.color.b)
                    prices_.push_back({item,
                                       label,
                                       own,
                                       {config.color.r, config.color.g, config.color.b, own.a}});
            }
            for (const eng::Ptr<eng::Node>& child : node->getChildren()) findPrices(child.get());
        };
        findPrices(content);
        item->addChild(content);
        layout::BlockContainerNode* block = layout::BlockContainerNode::createWithContainerAndBlock(
            item, layout::BlockNode::createWithNode(content));
        block->setRelativeMargins(kOfferMargin);
        block->doLayout();
    }
    return item;
}

// Makes the elements first and the constraints afterwards, since which optional elements exist
// decides what hangs under what. The result is the anchor, and the others follow below it in a
// chain.
void FinalLayer::createGameOverGUI() {
    const Settings* settings = Settings::settings();
    const LabelConfig& text = settings->getLabelCfg(kTextConfig);
    const float width = getContentSize().width;
    Layout layout(this);

    addNamed(layout,
             centred(NumberLabel::create(data_->getProgress(), localize("Result: "), "", text)),
             "result");
    addNamed(layout,
             centred(NumberLabel::create(data_->getBestProgress(), localize("Best: "), "", text)),
             "best");
    eng::Label* starConditions = nullptr;
    if (data_->isCompletable() && !data_->getCompletionFlag()) {
        starConditions = createLabel(
            withNumber(localize("Need %d answers to get a star"), data_->completionTarget),
            kTextConfig, 1.0f);
        if (starConditions) scaleNode(starConditions, kStarConditionsWidth * width);
        addNamed(layout, starConditions, "star-conditions");
    }
    // The video offer is nested in here because its bulbs serve to pay for continuing: a mode that
    // cannot be continued shows neither.
    if (data_->flags & QuizModeFlags::kContinueForBulbs) {
        continueButton_ = makeOfferButton(
            localize("Continue") + string_format(kContinueSuffix, RemoteConfig::getContinuePrice()),
            &FinalLayer::onContinueButton);
        addNamedExt(layout, continueButton_, "continue");
        if (videoOffered_) {
            videoButton_ = makeOfferButton(
                localize("Watch video ad") +
                    string_format(kVideoSuffix, RemoteConfig::getRewardedVideoPrize()),
                &FinalLayer::onWatchVideoAdButton);
            // Hidden until updateVideoButton finds a loaded video. It keeps its place in the
            // column meanwhile, so the buttons below do not move when it appears.
            if (videoButton_) videoButton_->setVisible(false);
            addNamedExt(layout, videoButton_, "video");
        }
    }
    MenuItemPicture* again = makeButton(kLongButton, &FinalLayer::onTryAgainButton);
    if (again) again->setText(localize("Try Again"), settings->getLabelCfg(kButtonConfig));
    setFreeOffer(again);
    addNamedExt(layout, again, "again");
    MenuItemPicture* mainMenu = makeButton(kLongButton, &FinalLayer::onMainMenuButton);
    if (mainMenu) mainMenu->setText(localize("Main Menu"), settings->getLabelCfg(kButtonConfig));
    addNamedExt(layout, mainMenu, "menu");

    // A longer column starts higher, at 0.8 of the height instead of 0.7, to make room for the
    // star text or the offers.
    const bool high = starConditions || continueButton_;
    layout.addConstraint(new CSRelPos("result", {0.5f, high ? 0.8f : 0.7f}));
    layout.addConstraint(new CSUnder("best", "result", 0.01f));
    if (continueButton_) {
        layout.addConstraint(new CSUnder("continue", "best", 0.03f));
        // The button that follows must hang under the last offer that was really made; naming one
        // that is null would refer to an element the layout does not have.
        if (videoButton_) {
            layout.addConstraint(new CSUnder("video", "continue", 0.01f));
            layout.addConstraint(new CSUnder("again", "video", 0.03f));
        } else {
            layout.addConstraint(new CSUnder("again", "continue", 0.03f));
        }
    } else {
        layout.addConstraint(new CSUnder("again", "best", 0.1f));
    }
    layout.addConstraint(new CSUnder("menu", "again", 0.01f));
    if (starConditions) {
        // "menu" is the layout name of the main menu button here, so the text goes into the room
        // below the last button.
        layout.addConstraint(new CSBetweenEdgesY("star-conditions", "menu", "banner-top"));
        layout.addConstraint(new CSCenterX("star-conditions"));
    }
    layout.layout();
}

// Uses the names "menu" and "again" for the same actions as the game-over form, but in the
// opposite order and with other captions: the way to the other levels comes first and is the free
// offer.
void FinalLayer::createModeCompleteGUI() {
    const Settings* settings = Settings::settings();
    Layout layout(this);
    addNamed(layout, createLabel(localize("Well done!"), kTextConfig, 1.0f), "done");
    addNamed(layout, eng::Sprite::create("misc/star-big.png"), "star");
    addNamed(layout,
             centred(NumberLabel::create(data_->getProgress(), localize("Result: "), "",
                                         settings->getLabelCfg(kTextConfig))),
             "result");
    MenuItemPicture* otherLevels = makeButton(kLongButton, &FinalLayer::onMainMenuButton);
    if (otherLevels) {
        otherLevels->setText(localize("Try other levels"), settings->getLabelCfg(kButtonConfig));
    }
    addNamedExt(layout, otherLevels, "menu");
    setFreeOffer(otherLevels);
    addNamedExt(layout, makeButton(kShortButton, &FinalLayer::onTryAgainButton), "again");
    // A game that starts afresh is tried again; any other goes on from where it stands.
    const bool restarts = data_->getResetOnStart() || data_->timed;
    addNamed(layout,
             createLabel(localize(restarts ? "Try Again" : "Continue"), kButtonConfig,
                         kAgainCaptionScale),
             "again-label");

    layout.addConstraint(new CSRelPos("done", {0.5f, 0.8f}));
    layout.addConstraint(new CSUnder("star", "done", 0.04f));
    layout.addConstraint(new CSUnder("result", "star", 0.04f));
    layout.addConstraint(new CSUnder("menu", "result", 0.06f));
    layout.addConstraint(new CSUnder("again", "menu", 0.03f));
    layout.addConstraint(new CSUnder("again-label", "again", 0.01f));
    layout.layout();
}

// A null item is allowed: no offer is then remembered, and focusFreeOffer answers false.
void FinalLayer::setFreeOffer(eng::MenuItem* item) {
    freeOffer_ = item;
    if (item) item->setFocusFirst(true);
}

// The layer's own children are searched before the menu's, so a text would win over a button of
// the same name.
eng::Node* FinalLayer::element(const std::string& name) const {
    if (eng::Node* node = getChildByName(name)) return node;
    return menu_ ? menu_->getChildByName(name) : nullptr;
}

void FinalLayer::enableMenu() {
    // Enabled before the focus is asked for, as focusFreeOffer fails while the offer cannot take
    // it.
    menu_->setEnabled(true);
    if (eng::FocusNavigator::instance().isKeyboardInUse()) focusFreeOffer();
}

bool FinalLayer::focusFreeOffer() {
    return freeOffer_ && eng::FocusNavigator::instance().showFocusOn(freeOffer_);
}

// The count comes from the host: the sum saturates however large it is.
void FinalLayer::creditVideoRewards() { Player::player()->creditVideoRewards(); }

void FinalLayer::update(float dt) {
    if (continueButton_) {
        // Having exactly the price is enough. This look comes before the crediting below, so a
        // reward credited now enables the offer at the next poll.
        continueButton_->setEnabled(bulbs()->getValue() >= RemoteConfig::getContinuePrice());
    }
    creditVideoRewards();
    // Any rise above the starting count ends the offer, and nothing sets it again: with 3 bulbs at
    // the start and a reward of 2, the count of 5 withdraws it for the rest of this panel.
    if (bulbs()->getValue() > bulbsAtStart_) videoOffered_ = false;
    updateVideoButton(dt);
    // Comes last, because the colours depend on the enabled states just set.
    paintPrices();
}

void FinalLayer::paintPrices() {
    for (const Price& price : prices_) {
        const eng::Color4B& colour = price.offer->isEnabled() ? price.shown : price.greyed;
        const eng::Color4B& now = price.label->getTextColor();
        // Set only on a real change, so that a poll that finds nothing new does not touch the
        // label.
        if (now.r != colour.r || now.g != colour.g || now.b != colour.b || now.a != colour.a)
            price.label->setTextColor(colour);
    }
}

// While the offer stands, the button follows the host: shown and enabled when a video is loaded,
// disabled while one is requested. Once the offer is withdrawn, it is disabled and faded out a
// single time.
void FinalLayer::updateVideoButton(float dt) {
    if (!videoButton_) return;
    if (videoOffered_) {
        // After a video is started the delay is 1, so with polls of 0.25 the button can come back
        // at about the fourth.
        if (showDelay_ > 0) showDelay_ -= dt;
        if (PlatformHelper::isVideoAdLoaded()) {
            if (showDelay_ <= 0) {
                if (!videoButton_->isVisible()) {
                    // Made transparent before it becomes visible, so that it does not flash at
                    // full opacity ahead of the fade.
                    videoButton_->setOpacity(0);
                    videoButton_->setVisible(true);
                    videoButton_->stopAllActions();
                    videoButton_->runAction(eng::FadeIn::create(kVideoFadeDuration));
                }
                videoButton_->setEnabled(true);
            }
        } else {
            // A button already shown stays visible but cannot be pressed until a video is loaded
            // again.
            videoButton_->setEnabled(false);
            retryTimer_ -= dt;
            // The timer starts at 0, so the first look without a video asks for one at once; after
            // that it runs only while none is loaded, and asks again every 3 seconds.
            if (retryTimer_ <= 0) {
                retryTimer_ = kVideoRetryInterval;
                PlatformHelper::cacheVideoAd();
            }
        }
        return;
    }
    if (videoButton_->isEnabled()) videoButton_->setEnabled(false);
    // Fading changes the opacity and not the visibility, so videoFaded_ is what keeps each later
    // poll from starting the fade over.
    if (!videoFaded_ && videoButton_->isVisible()) {
        videoFaded_ = true;
        videoButton_->stopAllActions();
        videoButton_->runAction(eng::FadeOut::create(kVideoFadeDuration));
    }
}

void FinalLayer::onContinueButton() {
    // Read once, so that the sum checked is the sum taken.
    const int price = RemoteConfig::getContinuePrice();
    IntValue* hints = bulbs();
    // Checked again here because the button's state is as old as the last poll; too few bulbs
    // leave everything unchanged.
    if (hints->getValue() < price) return;
    hints->addValue(-price);
    // Has to come before restartQuiz, since the new quiz screen reads the mode's state to tell
    // whether the game goes on.
    data_->continueQuiz();
    SoundEngine::getInstance()->playEffect("button.mp3");
    restartQuiz();
}

void FinalLayer::onWatchVideoAdButton() {
    // Disabled at once against a second press; updateVideoButton enables it again when the offer
    // still stands, a video is loaded and the delay has run out.
    if (videoButton_) videoButton_->setEnabled(false);
    // The host is asked again, as the loaded video may have gone since the last poll. No delay is
    // started when there is nothing to show.
    if (!videoOffered_ || !PlatformHelper::isVideoAdLoaded()) return;
    showDelay_ = kVideoShowDelay;
    PlatformHelper::showVideoAd();
}

void FinalLayer::onTryAgainButton() {
    SoundEngine::getInstance()->playEffect("button.mp3");
    restartQuiz();
}

// A fresh quiz screen for the same mode, which decides by the mode's state whether the game
// starts afresh or goes on.
void FinalLayer::restartQuiz() {
    BaseLayer::changeSceneAndSaveParameters(QuizLayer::sceneWithQuizData(data_), nullptr,
                                            kSceneChangeDuration);
}

void FinalLayer::onMainMenuButton() {
    SoundEngine::getInstance()->playEffect("button.mp3");
    // The game-over form goes back to the scene before the quiz, while a completed mode opens a
    // newly made main menu.
    if (type_ == Type::GameOver) {
        BaseLayer::previousScene(kSceneChangeDuration);
    } else {
        BaseLayer::changeSceneAndSaveParameters(
            BaseLayerFactory::createFromTagAndParameter(LayerTag::MainMenu, nullptr), nullptr,
            kSceneChangeDuration);
    }
}
