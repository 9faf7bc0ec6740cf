#pragma once

#include <vector>

#include "engine/core/Ptr.h"
#include "engine/menus/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "quiz/QuizData.h"
#include "ui/MenuItemPicture.h"

// The panel that ends a game on the quiz screen, sliding in over the last question. The
// game-over form shows the result and the best result, what a star needs, and offers to
// continue for bulbs, to earn bulbs with a video, to try again or to go to the main menu; the
// mode-complete form congratulates with a big star. While shown it looks at the player's bulbs
// and the host's videos every kHostPollInterval to enable the continue offer and to show or
// hide the video offer.
class FinalLayer : public eng::Layer {
  public:
    enum class Type { GameOver = 0, ModeComplete = 1 };

    // Null when `data` is null or the layer cannot be made. `completedBefore`: the mode was
    // complete before this game (the quiz screen's completion-seen flag).
    static FinalLayer* create(QuizData* data, bool completedBefore, Type type);
    ~FinalLayer() override;

    using eng::Layer::init;
    bool init(QuizData* data, bool completedBefore, Type type);
    // The slide-in has finished: the buttons work from now on. A player on the keyboard finds
    // the ring on the offer that costs nothing.
    void enableMenu();

    void onContinueButton();
    void onWatchVideoAdButton();
    void onTryAgainButton();
    void onMainMenuButton();
    // Enter before the ring shows: puts it on the offer that costs nothing (trying again, or on
    // a completed mode the other levels), so that Enter only takes what the ring shows. False
    // when that offer cannot take the focus yet.
    bool focusFreeOffer();
    // That offer: the first to take the keyboard focus.
    [[nodiscard]] eng::MenuItem* getFreeOffer() const { return freeOffer_; }

    // One look at the bulbs and the host's videos, `dt` seconds after the last.
    void update(float dt) override;
    static constexpr float kHostPollInterval = 0.25f;
    static constexpr const char* kHostPollKey = "FinalLayer::poll";

    // Seconds between two requests for a video while none is loaded.
    static constexpr float kVideoRetryInterval = 3;
    // Seconds after a started video before its button may show again.
    static constexpr float kVideoShowDelay = 1;
    static constexpr float kVideoFadeDuration = 0.5f;
    static constexpr float kSceneChangeDuration = 0.5f;

    [[nodiscard]] Type getType() const { return type_; }
    [[nodiscard]] QuizData* getQuizData() const { return data_; }
    [[nodiscard]] eng::Menu* getMenu() const { return menu_; }
    [[nodiscard]] MenuItemPicture* getContinueButton() const { return continueButton_; }
    [[nodiscard]] MenuItemPicture* getVideoButton() const { return videoButton_; }
    [[nodiscard]] bool isVideoOffered() const { return videoOffered_; }
    [[nodiscard]] bool isVideoFaded() const { return videoFaded_; }
    // The element laid out under `name` ("result", "best", "star-conditions", "again", ...).
    [[nodiscard]] eng::Node* element(const std::string& name) const;

  private:
    FinalLayer() = default;

    void createGameOverGUI();
    void createModeCompleteGUI();
    [[nodiscard]] MenuItemPicture* makeButton(const std::string& picture,
                                              void (FinalLayer::*handler)());
    [[nodiscard]] MenuItemPicture* makeOfferButton(const std::string& markup,
                                                   void (FinalLayer::*handler)());
    void setFreeOffer(eng::MenuItem* item);
    void creditVideoRewards();
    void updateVideoButton(float dt);
    void restartQuiz();
    // Each price in its colour while its offer can be taken, in the button's text colour while
    // the offer is greyed.
    void paintPrices();

    eng::Ptr<QuizData> data_;
    Type type_ = Type::GameOver;
    eng::Ptr<eng::Menu> menu_;
    eng::Ptr<MenuItemPicture> continueButton_;
    eng::Ptr<MenuItemPicture> videoButton_;
    eng::Ptr<eng::MenuItem> freeOffer_;
    struct Price {
        eng::Ptr<MenuItemPicture> offer;
        eng::Ptr<eng::Label> label;
        eng::Color4B shown;
        eng::Color4B greyed;
    };
    std::vector<Price> prices_;
    bool videoOffered_ = false;
    bool videoFaded_ = false;
    int bulbsAtStart_ = 0;
    float retryTimer_ = 0;
    float showDelay_ = 0;
};
