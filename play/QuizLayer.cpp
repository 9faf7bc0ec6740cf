/*
 * Runs one game of a quiz mode, from the header to the result panel. init resets the mode's data,
 * builds the header and shows the first question. After that the question view drives the flow:
 * onUpdateScore ends in newScore, which moves data_ on or takes a life and time, and
 * onQuestionDone schedules nextQuestion, which replaces the view with the one data_ now points to.
 * The flags resultShown_, timeIsUp_ and answered_ are shared by these paths, so that late
 * callbacks neither score twice nor open a question behind the result.
 */
#include "play/QuizLayer.h"

#include <cmath>
#include <cstdio>

#include "app/BaseLayerFactory.h"
#include "app/BaseScene.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TransitionFade.h"
#include "quiz/Player.h"
#include "quiz/QuizModeCatalogue.h"
#include "services/Localization.h"
#include "services/PlatformHelper.h"
#include "services/RemoteConfig.h"
#include "services/SoundEngine.h"
#include "ui/CompoundConstraints.h"
#include "ui/Constraints.h"
#include "ui/LabelHelpers.h"
#include "ui/Layout.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/NumberLabelPopAnimation.h"
#include "ui/Settings.h"

namespace {

constexpr int kIndexLabelConfig = 3;
constexpr int kTitleLabelConfig = 4;
constexpr int kBulbLabelConfig = 2;
constexpr float kBulbLabelScale = 1.2f;
constexpr int kLineColorConfig = 3;
constexpr float kTitleMaxWidth = 0.65f;
constexpr float kLineWidth = 0.9f;
constexpr float kLineHeight = 2;
constexpr int kFlyingTextConfig = 3;
constexpr float kFlyingTextScale = 2.0f;
constexpr float kFlyingTextRise = 0.1f;
constexpr float kFlyEffectGain = 0.5f;
// A factor on the heart's own scale: a heart drawn at 0.5 peaks at 0.6 and then settles back at
// 0.5.
constexpr float kHeartPop = 1.2f;
// Half the width kept free for the question number (three digits and its prefix).
constexpr float kIndexReserve = 0.08f;
constexpr float kHeartTintDuration = 0.2f;
constexpr float kHeartSettleDuration = 0.1f;
constexpr eng::Color3B kLivingHeart{255, 0, 0};
constexpr eng::Color3B kLostHeart{255, 255, 255};
const char* const kNextQuestionKey = "QuizLayer::onNextQuestionEvent";

}  // namespace

// Null data also ends in a null result here, because init refuses it.
BaseScene* QuizLayer::sceneWithQuizData(QuizData* data) {
    BaseScene* scene = BaseScene::createWithTag(LayerTag::QuizScreen);
    if (!scene) return nullptr;
    QuizLayer* layer = eng::createAutoreleased(
        new QuizLayer, [data](QuizLayer* quiz) { return quiz->init(data); });
    if (!layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

QuizLayer::~QuizLayer() = default;

// The order matters: the interstitial schedule starts from questionsShown_, the number label is
// created around questionNumber_, and the question view asks this screen for its line and buttons,
// so the header must exist before nextQuestion.
bool QuizLayer::init(QuizData* data) {
    if (!data || !BaseLayer::init()) return false;
    data_ = data;
    data_->startNewQuiz();
    timeIsUp_ = false;
    resultShown_ = false;
    answered_ = false;
    questionsShown_ = 0;
    // Remembers a mode that was complete before this game, so that nextQuestion announces a
    // completion just when the flag turns on during play.
    completionSeen_ = data_->getCompletionFlag();
    computeNextInterstitial();
    questionNumber_ = IntValue::create(0);
    createGUI();
    nextQuestion(true);
    return true;
}

// --- header ---

void QuizLayer::createGUI() {
    Layout layout(this);
    addHeaderButtons(layout);
    addHeaderTitle(layout);
    // timer_ stays null in an untimed mode, and the other methods use that as their test for a
    // timed game.
    if (data_->timed) {
        timer_ = TimerNode::create();
        if (timer_) {
            timer_->setAnchorPoint({1, 0.5f});
            layout.addChild(timer_, "timer");
            layout.addConstraint(new CSLeftX("timer", "settingsButton", 0.05f));
            layout.addConstraint(new CSAlignY("timer", "back"));
        }
    }
    if (data_->flags & QuizModeFlags::kShowBulbs) addBulbCounter(layout);
    line_ = eng::Sprite::create("1.png");
    layout.addChild(line_, "line");
    layout.addConstraint(new CSUnderY("line", "back", 0.01f));
    layout.addConstraint(new CSCenterX("line"));
    layout.layout();

    stretchLine();
    if (timer_) {
        // With a limit the timer counts down and reports to onTimerEvent. Without one it is a
        // stopwatch from zero with no delegate, so time cannot end the game.
        if (data_->timeLimit > 0) {
            timer_->setTimer(data_->timeLimit, true, this);
        } else {
            timer_->setTimer(0, false, nullptr);
        }
    }
    if (data_->maxLives > 0) createLives();
}

// The back button carries the header: it is placed against the status bar, and the settings
// button, timer, title or number and separator line take their height from it. Moving it moves
// them all.
void QuizLayer::addHeaderButtons(Layout& layout) {
    backButton_ = button("", "misc/back.png", [this](eng::Object*) { back(); });
    settingsButton_ = button("", "misc/settings.png", [this](eng::Object*) { settings(); });
    if (backButton_) backButton_->setName("back");
    if (settingsButton_) settingsButton_->setName("settingsButton");
    layout.addExt(backButton_, "back");
    layout.addExt(settingsButton_, "settingsButton");
    layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
    layout.addConstraint(new CSRightX("back", "left", 0.05f));
    layout.addConstraint(new CSLeftX("settingsButton", "right", 0.05f));
    layout.addConstraint(new CSAlignY("settingsButton", "back"));
}

void QuizLayer::addHeaderTitle(Layout& layout) {
    const Settings* settings = Settings::settings();
    // The number wins over the title: a mode that asks for both gets the number alone.
    if (data_->showQuestionNumber) {
        const std::string& prefix = data_->numberPrefix;
        // A number without a prefix gets a full stop instead: 7 reads "7.", while with the prefix
        // "No " it reads "No 7".
        indexLabel_ = NumberLabel::create(questionNumber_, prefix, prefix.empty() ? "." : "",
                                          settings->getLabelCfg(kIndexLabelConfig));
        if (indexLabel_) indexLabel_->setName("index");
        centreIndex();
        layout.addChild(indexLabel_, "index");
        layout.addConstraint(new CSCenterX("index"));
        layout.addConstraint(new CSAlignY("index", "back"));
    } else if (data_->flags & QuizModeFlags::kShowTitle) {
        eng::Label* title = createLabel(Localization::getInstance()->localize(data_->title),
                                        kTitleLabelConfig, 1.0f);
        if (!title) return;
        title->setName("title");
        const float backHeight = backButton_ ? backButton_->getContentSize().height : 0;
        // Bounds the title by both sides, since translations differ in length: on a layer 400 wide
        // it gets at most 260, and no more height than the back button.
        scaleNodeFull(title, kTitleMaxWidth * getContentSize().width, backHeight);
        layout.addChild(title, "title");
        layout.addConstraint(new CSCenterX("title"));
        layout.addConstraint(new CSAlignY("title", "back"));
    }
}

// The number label keeps its anchor on the end of its digits; the header wants the whole text
// centred however many digits it has.
void QuizLayer::centreIndex() {
    if (indexLabel_) indexLabel_->setAnchorPoint({0.5f, 0.5f});
}

void QuizLayer::addBulbCounter(Layout& layout) {
    eng::Sprite* bulb = eng::Sprite::create("misc/light-bulb-yellow.png");
    layout.addChild(bulb, "bulb");
    layout.addConstraint(new CSRight("bulb", "back", 0.02f));
    // A copy, so enlarging the font here leaves the shared settings as they are.
    LabelConfig config = Settings::settings()->getLabelCfg(kBulbLabelConfig);
    config.fontSize *= kBulbLabelScale;
    bulbLabel_ = NumberLabelPopAnimation::create(Player::player()->getHints(), " ", "", config);
    if (!bulbLabel_) return;
    bulbLabel_->setName("hint-label");
    bulbLabel_->setAnchorPoint({0, 0.5f});
    bulbLabel_->setDisplayLimits(-1, 999999);
    layout.addChild(bulbLabel_, "hint-label");
    layout.addConstraint(new CSRight("hint-label", "bulb", 0));
}

void QuizLayer::stretchLine() {
    if (!line_) return;
    // The scales are used as lengths in pixels, which suits a picture of a single pixel: a visible
    // width of 400 at a content scale factor of 2 gives 0.9 * 400 * 2 = 720 across and 4 down.
    const float pixels = eng::Stage::instance().getContentScaleFactor();
    const float width = eng::Stage::instance().getVisibleSize().width;
    line_->setScaleX(kLineWidth * width * pixels);
    line_->setScaleY(kLineHeight * pixels);
    line_->setColor(Settings::settings()->getLabelCfg(kLineColorConfig).color);
}

// Builds the row from the settings button leftwards, so hearts_[0] is the rightmost heart.
// removeLife depends on that order.
void QuizLayer::createLives() {
    Layout layout(this);
    layout.addExtFixed(settingsButton_, "settings");
    const int max = data_->maxLives;
    const int lives = data_->getLives();
    const float width = getContentSize().width;
    // The share of each heart shrinks as lives are added, to pay for the gaps: on a width of 400,
    // three lives give 0.27 * 400 / 3 = 36 each and five give 20. The result is positive for fewer
    // than 30 lives.
    float heartWidth = (0.3f - static_cast<float>(max) * 0.01f) * width / static_cast<float>(max);
    // Where the buttons are large for the screen (480 x 800), hearts of that width would cover
    // the question number: they are narrowed to the room between it and the settings button.
    if (settingsButton_ && max > 0) {
        // The label is measured while the question number is still 0, before the first question
        // sets it; the reserve stands in for the longer numbers to come.
        const float numberRight =
            width / 2 +
            std::max(indexLabel_ ? scaledSize(indexLabel_).width / 2 : 0.0f, kIndexReserve * width);
        // Takes off the gaps as well. Three hearts use 0.02 + 2 * 0.01 of the width between them,
        // and 0.05 is subtracted, so 0.01 remains between the last heart and the number.
        const float room = settingsButton_->getBoundingBox().minX() - numberRight -
                           (0.02f + 0.01f * static_cast<float>(max)) * width;
        // When there is no room at all the first width stays, which keeps a negative size out of
        // scaleNode.
        if (room > 0) heartWidth = std::min(heartWidth, room / static_cast<float>(max));
    }
    std::string previous = "settings";
    for (int i = 0; i < max; ++i) {
        eng::Sprite* heart = eng::Sprite::create("misc/hp-no.png");
        if (!heart) continue;
        // Lost lives sit nearest the settings button: with 2 of 3 left, i = 0 fails 3 <= 2 and
        // stays pale, while i = 1 and i = 2 turn red.
        if (max - i <= lives) heart->setColor(kLivingHeart);
        scaleNode(heart, heartWidth);
        char name[16];
        std::snprintf(name, sizeof name, "hp-%d", i);
        heart->setName(name);
        layout.addChild(heart, name);
        hearts_.emplace_back(heart);
        layout.addConstraint(new CSLeft(name, previous, i == 0 ? 0.02f : 0.01f));
        previous = name;
    }
    layout.layout();
}

// --- navigation ---

void QuizLayer::back() {
    SoundEngine::getInstance()->playEffect("button.mp3");
    BaseLayer::previousScene(kBackDuration);
}

// The settings screen comes over the game, which stays below it with its clock stopped.
void QuizLayer::settings() {
    SoundEngine::getInstance()->playEffect("button.mp3");
    BaseScene* scene = BaseLayerFactory::create(LayerTag::SettingsScreen, nullptr);
    if (scene)
        eng::Stage::instance().pushScene(eng::TransitionFade::create(kSettingsDuration, scene));
}

void QuizLayer::onBackPressed() { back(); }

// While the result panel is there, Enter goes to its offer and stops; other keys still reach the
// question view.
void QuizLayer::onKeyPressed(eng::KeyCode key, eng::Event* event) {
    BaseLayer::onKeyPressed(key, event);
    if (finalLayer_ && key == eng::KeyCode::ENTER) {
        finalLayer_->focusFreeOffer();
        return;
    }
    if (questionLayer_) questionLayer_->onKeyPressed(key, event);
}

void QuizLayer::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    BaseLayer::onKeyReleased(key, event);
    if (questionLayer_) questionLayer_->onKeyReleased(key, event);
}

void QuizLayer::onTextInput(const std::string& text, eng::Event* event) {
    // Typed text is kept from a question that is sliding away under the result.
    if (questionLayer_ && !finalLayer_) questionLayer_->onTextInput(text, event);
}

// Also comes on the return from the settings screen, and so restarts the clock that
// onExitTransitionDidStart stopped.
void QuizLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    if (timer_) timer_->startTimer(kTimerInterval);
    PlatformHelper::setScreenForStats(data_->name);
}

void QuizLayer::onExitTransitionDidStart() {
    BaseLayer::onExitTransitionDidStart();
    if (timer_) timer_->stopTimer();
}

// --- questions ---

void QuizLayer::nextQuestion(bool first) {
    if (timeIsUp_ || resultShown_) return;
    // Checked before the old view is removed, because showResultLayer slides that view out.
    if (data_->getShowCompletionLayerFlag() && !completionSeen_ && data_->getCompletionFlag()) {
        completionSeen_ = true;
        SoundEngine::getInstance()->playEffect("win.mp3");
        showResultLayer(false, false, FinalLayer::Type::ModeComplete);
        return;
    }
    if (questionLayer_) {
        questionLayer_->removeFromParent(true);
        questionLayer_ = nullptr;
    }
    Question* question = data_->currentQuestion();
    // Opens scoring for the new question; until here a repeated right answer to the old one is
    // ignored.
    answered_ = false;
    if (!question) return;
    questionNumber_->setValue(question->getQuestionIndex());
    // The new value may have moved the label's anchor back to its digits.
    centreIndex();
    questionLayer_ = question->createQuestionLayer(this);
    if (!questionLayer_) return;
    ++questionsShown_;
    // Lowered before presentInterstitial looks at it: a counter of 1 becomes 0 here, and the
    // interstitial is due with this very question.
    if (data_->useGlobalCounter) {
        Player* player = Player::player();
        player->setGlobalCounter(std::max(0, player->getGlobalCounter() - 1));
    }
    addChild(questionLayer_, kQuestionZOrder);
    // The first question arrives with the screen's own transition, so it gets neither sound nor
    // entrance.
    if (!first) {
        SoundEngine::getInstance()->playEffect("fly.mp3", 1, 0, kFlyEffectGain);
        questionLayer_->startEnterAnimation();
    }
    presentInterstitial();
}

void QuizLayer::onNextQuestionEvent(float /*dt*/) {
    // The rule is asked before a new question appears, so a subclass that ends the game here
    // leaves the last view in place to slide out.
    if (checkEndGameConditions()) {
        showResultLayer(false, true, FinalLayer::Type::GameOver);
    } else {
        nextQuestion(false);
    }
}

bool QuizLayer::checkEndGameConditions() { return false; }

void QuizLayer::enableControls(bool /*enabled*/) {
    // The header buttons stay usable while a question animates.
}

void QuizLayer::onQuestionDone() {
    // nextQuestion tests the flag again, since the clock may run out between this call and the
    // tick.
    if (resultShown_) return;
    // On the next tick, once the view's callback has returned: the view is replaced then.
    scheduleOnce([this](float dt) { onNextQuestionEvent(dt); }, 0, kNextQuestionKey);
}

void QuizLayer::onUpdateScore(bool correct, int rating, eng::Vec2 position) {
    newScore(correct, rating, position);
}

eng::Node* QuizLayer::getLineNode() { return line_; }
eng::Node* QuizLayer::getBackButtonNode() { return backButton_; }
eng::Node* QuizLayer::getSettingsButtonNode() { return settingsButton_; }

// --- rules ---

void QuizLayer::newScore(bool correct, int rating, eng::Vec2 position) {
    if (resultShown_) return;
    if (correct) {
        // A second right report for the same question would otherwise skip a question in data_.
        if (answered_) return;
        if (RemoteConfig::isGlobalInterstitialEnabled()) {
            Player* player = Player::player();
            // Right answers bring the next interstitial nearer by the mode's weight: a counter of
            // 10 with weight 3 drops to 7. The floor of 0 is what interstitialDue treats as due.
            player->setInterstitialCounter(
                std::max(0, player->getInterstitialCounter() - data_->interstitialWeight));
        }
        answered_ = true;
        data_->nextQuestion(rating, false);
        return;
    }
    if (data_->maxLives > 0) {
        removeLife();
        // Losing the last life reveals the right answer and returns before any time penalty.
        if (data_->getLives() <= 0) {
            showResultLayer(true, true, FinalLayer::Type::GameOver);
            return;
        }
    }
    if (timer_) {
        timer_->addTime(data_->timePenalty);
        showFlyingEffectWithString(penaltyText(data_->timePenalty, data_->timeLimit > 0), position);
    }
}

// Whole seconds are printed without a decimal: 5 gives "5" and 2.5 gives "2.5". The sign is put in
// front by hand, so seconds must not be negative.
std::string QuizLayer::penaltyText(float seconds, bool countDown) {
    char number[32];
    const bool whole = std::floor(seconds) == seconds;
    std::snprintf(number, sizeof number, whole ? "%.0f" : "%.1f", static_cast<double>(seconds));
    return std::string(countDown ? "-" : "+") + number;
}

void QuizLayer::removeLife() {
    const int lives = data_->getLives();
    if (lives <= 0) return;
    // Computed before decLives, from the lives still held: with 3 hearts, 3 lives pick index 0 and
    // 1 life picks index 2, the order in which createLives paints them.
    const int index = static_cast<int>(hearts_.size()) - lives;
    data_->decLives(1);
    // The life is already taken off by now; a missing heart costs just the animation.
    if (index < 0 || index >= static_cast<int>(hearts_.size())) return;
    eng::Sprite* heart = hearts_[static_cast<std::size_t>(index)];
    const float scale = heart->getScaleX();
    heart->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::TintTo::create(kHeartTintDuration, kLostHeart),
                             eng::ScaleBy::create(kHeartTintDuration, kHeartPop)}),
         eng::ScaleTo::create(kHeartSettleDuration, scale)}));
}

void QuizLayer::showFlyingEffectWithString(const std::string& text, eng::Vec2 position) {
    eng::Label* label = createLabel(text, kFlyingTextConfig, kFlyingTextScale);
    eng::DrawNode* badge = eng::DrawNode::create();
    if (!label || !badge) return;
    // White on a dark badge: red text flew over the wrong answer's red at 1.4:1.
    label->setColor(eng::Color3B::WHITE);
    // The label is drawn at double scale, so its plain content size would make the badge too
    // small.
    const eng::Size shown = scaledSize(label);
    const eng::Size size(shown.width + 2 * kFlyingTextPadding, shown.height);
    badge->setName(kFlyingTextName);
    badge->setContentSize(size);
    badge->setAnchorPoint({0.5f, 0.5f});
    // The fade runs on the badge; without cascading, the text on it would stay opaque to the end.
    badge->setCascadeOpacityEnabled(true);
    badge->drawSolidRect({0, 0}, {size.width, size.height}, kFlyingTextBadge);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({size.width / 2, size.height / 2});
    badge->addChild(label);
    badge->setPosition(position);
    addChild(badge, kFlyingTextZOrder);
    // A tenth of the visible height, 80 on a screen of 800. With reduced motion the badge fades
    // where it stands.
    const float rise = kFlyingTextRise * eng::Stage::instance().getVisibleSize().height;
    badge->runAction(eng::Sequence::create(
        {eng::Spawn::create(
             {eng::MoveBy::create(kFlyingTextDuration, {0, motion::reduced() ? 0 : rise}),
              eng::FadeOut::create(kFlyingTextDuration)}),
         eng::RemoveSelf::create()}));
}

void QuizLayer::onTimerEvent() {
    if (timeIsUp_ || resultShown_) return;
    SoundEngine::getInstance()->playEffect("timer.mp3");
    // Also stops a question that onQuestionDone has already scheduled, as nextQuestion tests this
    // flag.
    timeIsUp_ = true;
    showResultLayer(false, true, FinalLayer::Type::GameOver);
}

// Runs once per screen: resultShown_ is set at the top and from then on blocks scoring, new
// questions and the timer event.
void QuizLayer::showResultLayer(bool revealAnswer, bool gameOver, FinalLayer::Type type) {
    if (resultShown_) return;
    resultShown_ = true;
    // Completing a mode does not end its game, so that call passes gameOver as false and asks for
    // no reset.
    if (gameOver) data_->setResetOnStart(true);
    // Question and panel share this delay, so both move together: at once, or after 1.5 seconds
    // when the answer is shown first.
    const float delay = revealAnswer ? kRevealDelay : 0;
    const float width = eng::Stage::instance().getVisibleSize().width;
    if (questionLayer_) {
        if (revealAnswer) questionLayer_->showCorrectAnswer();
        questionLayer_->enableControls(false);
        questionLayer_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay),
             motion::slideBy(questionLayer_, eng::MoveBy::create(kResultSlideDuration, {-width, 0}),
                             kResultSlideDuration, {-width, 0})}));
    }
    finalLayer_ = FinalLayer::create(data_, completionSeen_, type);
    if (!finalLayer_) return;
    // Starts one screen width to the right; the slide of -width brings it to x = 0.
    finalLayer_->setPosition(width, 0);
    addChild(finalLayer_, kResultZOrder);
    // A plain pointer for the callback: the action runs on the panel itself, and a counted one
    // would have the panel hold itself. The menu is enabled after the slide, so a moving button
    // cannot be pressed.
    FinalLayer* panel = finalLayer_;
    finalLayer_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay),
         motion::slideBy(panel, eng::MoveBy::create(kResultSlideDuration, {-width, 0}),
                         kResultSlideDuration, {-width, 0}),
         eng::CallFunc::create([panel] { panel->enableMenu(); })}));
}

// --- interstitials ---

void QuizLayer::computeNextInterstitial() {
    // Counts from the questions shown so far: after 12 with an interval of 10, the next is due at
    // about 22, shifted by up to 2 so that it is less predictable.
    nextInterstitialAt_ = questionsShown_ + data_->interstitialInterval +
                          eng::randomInt(-kInterstitialJitter, kInterstitialJitter);
}

// Modes on the global counter go by a count kept in Player, which outlives this screen; the others
// go by the questions this screen has shown.
bool QuizLayer::interstitialDue() const {
    const Player* player = Player::player();
    if (data_->useGlobalCounter) {
        const bool hybrid = RemoteConfig::isGlobalInterstitialEnabled() &&
                            RemoteConfig::isHybridInterstitialEnabled();
        return (hybrid ? player->getInterstitialCounter() : player->getGlobalCounter()) <= 0;
    }
    return questionsShown_ >= nextInterstitialAt_;
}

void QuizLayer::presentInterstitial() {
    const bool global = RemoteConfig::isGlobalInterstitialEnabled();
    const bool hybrid = global && RemoteConfig::isHybridInterstitialEnabled();
    // With the global scheme alone this screen presents nothing itself.
    if (global && !hybrid) return;
    // An interval of 0 turns interstitials off for the mode; otherwise the sixth question is the
    // earliest that can bring one.
    if (data_->interstitialInterval <= 0 || questionsShown_ <= kQuestionsBeforeInterstitial) return;
    if (!interstitialDue()) return;
    // The counters stay as they are when nothing could be shown, so the next question tries again.
    if (!PlatformHelper::showInterstitial()) {
        PlatformHelper::cacheInterstitial();
        return;
    }
    computeNextInterstitial();
    Player* player = Player::player();
    if (global) player->resetInterstitialCounter();
    if (data_->useGlobalCounter) {
        // The clamp matters for short intervals: 1 with a shift of -2 would start the counter at
        // -1.
        player->setGlobalCounter(
            std::max(0, data_->interstitialInterval +
                            eng::randomInt(-kInterstitialJitter, kInterstitialJitter)));
    }
}
