#pragma once

#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/core/Ptr.h"
#include "engine/scene/Sprite.h"
#include "play/FinalLayer.h"
#include "play/QuestionLayer.h"
#include "play/QuestionLayerDelegate.h"
#include "quiz/QuizData.h"
#include "services/IntValue.h"
#include "ui/NumberLabel.h"
#include "ui/TimerNode.h"

class BaseScene;
class Layout;

// The screen a game is played on: a header (back, question number or title, timer, bulbs,
// lives, settings) over a separator line, and the view of the mode's current question. It
// applies the rules that hold for every kind of question: lives, the time limit and its
// penalty, a newly completed mode, the cadence of interstitials, and the hand-over to the
// result panel that slides in over it.
class QuizLayer : public BaseLayer, public QuestionLayerDelegate, public TimerDelegate {
  public:
    // A scene (tag QuizScreen) holding a new screen for the mode; null when either fails.
    static BaseScene* sceneWithQuizData(QuizData* data);
    ~QuizLayer() override;

    using BaseLayer::init;
    bool init(QuizData* data);

    void back();
    void settings();
    void onBackPressed() override;
    void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
    void onTextInput(const std::string& text, eng::Event* event) override;
    // The countdown runs only while the screen is fully shown.
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // What the question views tell the screen.
    void enableControls(bool enabled) override;
    void onQuestionDone() override;
    void onUpdateScore(bool correct, int rating, eng::Vec2 position) override;
    eng::Node* getLineNode() override;
    eng::Node* getBackButtonNode() override;
    eng::Node* getSettingsButtonNode() override;
    // The countdown has run out.
    void onTimerEvent() override;

    void nextQuestion(bool first);
    void onNextQuestionEvent(float dt);
    // A hook for screens whose games end by a rule of their own; never here.
    virtual bool checkEndGameConditions();
    void newScore(bool correct, int rating, eng::Vec2 position);
    void removeLife();
    void showResultLayer(bool revealAnswer, bool gameOver, FinalLayer::Type type);
    void showFlyingEffectWithString(const std::string& text, eng::Vec2 position);
    void computeNextInterstitial();
    void presentInterstitial();

    // The penalty as the player sees it: "-5" on a countdown, "+5" on a stopwatch, "-2.5".
    [[nodiscard]] static std::string penaltyText(float seconds, bool countDown);

    static constexpr int kQuestionZOrder = 5;
    static constexpr int kResultZOrder = 20;
    static constexpr int kFlyingTextZOrder = 25;
    static constexpr float kTimerInterval = 0.1f;
    static constexpr float kRevealDelay = 1.5f;
    static constexpr float kResultSlideDuration = 0.4f;
    static constexpr float kFlyingTextDuration = 0.8f;
    // The penalty flies as white text on a dark badge of this name.
    static constexpr const char* kFlyingTextName = "penalty";
    static constexpr float kFlyingTextPadding = 6;
    static constexpr eng::Color4F kFlyingTextBadge{0.1f, 0.1f, 0.1f, 0.9f};
    static constexpr float kBackDuration = 0.5f;
    static constexpr float kSettingsDuration = 0.3f;
    // Question views of a screen before the first interstitial may come.
    static constexpr int kQuestionsBeforeInterstitial = 5;
    static constexpr int kInterstitialJitter = 2;

    [[nodiscard]] QuizData* getQuizData() const { return data_; }
    [[nodiscard]] QuestionLayer* getQuestionLayer() const { return questionLayer_; }
    [[nodiscard]] FinalLayer* getFinalLayer() const { return finalLayer_; }
    [[nodiscard]] TimerNode* getTimer() const { return timer_; }
    [[nodiscard]] const std::vector<eng::Ptr<eng::Sprite>>& getHearts() const { return hearts_; }
    [[nodiscard]] IntValue* getQuestionNumber() const { return questionNumber_; }
    [[nodiscard]] int getQuestionsShown() const { return questionsShown_; }
    [[nodiscard]] int getNextInterstitialAt() const { return nextInterstitialAt_; }
    [[nodiscard]] bool isTimeUp() const { return timeIsUp_; }
    [[nodiscard]] bool isResultShown() const { return resultShown_; }
    [[nodiscard]] bool isCompletionSeen() const { return completionSeen_; }

  protected:
    QuizLayer() = default;

    void createGUI();
    void createLives();

  private:
    void addHeaderButtons(Layout& layout);
    void addHeaderTitle(Layout& layout);
    void addBulbCounter(Layout& layout);
    void stretchLine();
    void centreIndex();
    [[nodiscard]] bool interstitialDue() const;

    eng::Ptr<QuizData> data_;
    eng::Ptr<MenuItemPicture> backButton_;
    eng::Ptr<MenuItemPicture> settingsButton_;
    eng::Ptr<eng::Sprite> line_;
    eng::Ptr<TimerNode> timer_;
    eng::Ptr<QuestionLayer> questionLayer_;
    eng::Ptr<FinalLayer> finalLayer_;
    eng::Ptr<NumberLabel> indexLabel_;
    eng::Ptr<NumberLabel> bulbLabel_;
    std::vector<eng::Ptr<eng::Sprite>> hearts_;
    eng::Ptr<IntValue> questionNumber_;
    int questionsShown_ = 0;
    int nextInterstitialAt_ = 0;
    bool timeIsUp_ = false;
    bool resultShown_ = false;
    bool answered_ = false;
    bool completionSeen_ = false;
};
