/*
 * Checks the navigation state that BaseLayer keeps in statics, the tag of the current screen and
 * the stack of screens left behind, and then what a layer builds for itself: background, menu,
 * buttons and back key. The statics outlive a test, so the fixture resets them before and after
 * each one. Scenes made from nothing but a tag stand in for real screens, and advance() moves the
 * clock past a fade before the running scene is looked at. Calls to the host land in a recorder,
 * from which the interstitial tests read what was asked for.
 */
#include <gtest/gtest.h>

#include "app/BaseLayer.h"
#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "quiz/Player.h"
#include "services/RemoteConfig.h"
#include "tests/app/support/TestEnvironment.h"
#include "tests/services/support/RecordingHostBridge.h"
#include "tests/ui/support/UiStage.h"
#include "ui/ParameterSet.h"
#include "ui/Settings.h"

namespace {

// A screen that counts its back key presses.
class ProbeLayer : public BaseLayer {
  public:
    // The zero size makes the layer take the design size: the background tests read back 200 × 400
    // from it.
    static ProbeLayer* createWithBackground(const std::string& image) {
        return eng::createAutoreleased(new ProbeLayer, [&](ProbeLayer* layer) {
            return layer->initWithBackground(image, eng::Size(0, 0));
        });
    }
    void onBackPressed() override { ++backPresses; }
    int backPresses = 0;
};

BaseScene* sceneWith(LayerTag tag) { return BaseScene::createWithTag(tag); }

// Each call makes a new set, so a test can tell by pointer whether a stack entry holds the very
// set it was given.
ParameterSet* groupParameters(const std::string& group) {
    ParameterSet* parameters = ParameterSet::create();
    parameters->add("group", group);
    return parameters;
}

// Tags from the bottom of the stack to the top, so one comparison checks both what is on it and in
// which order.
std::vector<LayerTag> stackTags() {
    std::vector<LayerTag> tags;
    for (const SceneInfo& info : BaseLayer::m_sceneInfoStack) tags.push_back(info.tag);
    return tags;
}

class BaseLayerTest : public UiStage {
  protected:
    // The expected numbers below follow from this size: the middle is (100, 200), and a background
    // has to cover 200 × 400.
    [[nodiscard]] eng::Size designSize() const override { return {200, 400}; }

    void SetUp() override {
        UiStage::SetUp();
        resetNavigation();
    }
    // The reverse of SetUp: the stack lets go of its parameter sets and the player is destroyed
    // while the stage is still up.
    void TearDown() override {
        resetNavigation();
        Player::destroyInstance();
        UiStage::TearDown();
    }
    static void resetNavigation() {
        BaseLayer::m_sceneInfoStack.clear();
        // With NoLayer as the current tag the next switch counts as the first one and pushes
        // nothing.
        BaseLayer::m_currentLayerTag = LayerTag::NoLayer;
    }

    // As members these two exist before SetUp and go after TearDown, so the player is created and
    // destroyed with the test's own storage and host in place.
    ScopedStorage storage;
    ScopedRecordingHostBridge host;
};

// There is no screen to come back to yet, so the switch only records the new tag; the parameters
// handed in do not reach the stack.
TEST_F(BaseLayerTest, FirstSwitchPushesNothing) {
    BaseLayer::addTagToStack(sceneWith(LayerTag::MainMenu), groupParameters("Asia"));
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
    EXPECT_EQ(BaseLayer::m_currentLayerTag, LayerTag::MainMenu);
}

// The parameters passed to a switch belong to the screen being left, not to the one arriving.
// Going from MainMenu to QuizScreen with the "Asia" set therefore stores MainMenu together with
// "Asia".
TEST_F(BaseLayerTest, MovesPushTheScreenLeftAndReturnsCutTheStackBack) {
    BaseLayer::addTagToStack(sceneWith(LayerTag::MainMenu), nullptr);
    ParameterSet* asia = groupParameters("Asia");
    BaseLayer::addTagToStack(sceneWith(LayerTag::QuizScreen), asia);
    ASSERT_EQ(stackTags(), std::vector<LayerTag>{LayerTag::MainMenu});
    EXPECT_EQ(BaseLayer::m_sceneInfoStack[0].parameters.get(), asia);
    EXPECT_EQ(BaseLayer::m_currentLayerTag, LayerTag::QuizScreen);

    BaseLayer::addTagToStack(sceneWith(LayerTag::SettingsScreen), nullptr);
    EXPECT_EQ(stackTags(), (std::vector<LayerTag>{LayerTag::MainMenu, LayerTag::QuizScreen}));

    // Arriving at a screen that is on the stack cuts the stack back to below it.
    BaseLayer::addTagToStack(sceneWith(LayerTag::MainMenu), nullptr);
    // MainMenu is entry 0, so the cut removes both entries, and SettingsScreen, the screen just
    // left, is not pushed either.
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
    EXPECT_EQ(BaseLayer::m_currentLayerTag, LayerTag::MainMenu);
}

TEST_F(BaseLayerTest, StackEntriesHoldOneReferenceToTheirParameters) {
    ParameterSet* parameters = groupParameters("Europe");
    // The test's own reference keeps the set alive after the last SceneInfo is gone, so that its
    // count can still be read.
    parameters->retain();
    const int before = parameters->referenceCount();
    {
        SceneInfo info(LayerTag::MainMenu, parameters);
        EXPECT_EQ(parameters->referenceCount(), before + 1);
        SceneInfo copy = info;
        EXPECT_EQ(parameters->referenceCount(), before + 2);
        // A move hands the reference over instead of taking another: info and moved hold one each,
        // and copy holds none.
        SceneInfo moved = std::move(copy);
        EXPECT_EQ(parameters->referenceCount(), before + 2);
    }
    // Three destructors have run but only two references were held. If the moved-from copy
    // released one as well, the count would end at before - 1.
    EXPECT_EQ(parameters->referenceCount(), before);
    parameters->release();
}

TEST_F(BaseLayerTest, ChangeSceneFadesToTheNewScreen) {
    // Set by hand, as no switch has happened in this test; without it the change would push
    // nothing.
    BaseLayer::m_currentLayerTag = LayerTag::MainMenu;
    BaseScene* quiz = sceneWith(LayerTag::QuizScreen);
    BaseLayer::changeSceneAndSaveParameters(quiz, groupParameters("Asia"), 0.5f);
    // The clock goes past the 0.5 second fade, so that the transition is over and the quiz itself
    // is the running scene.
    advance(0.6f);
    EXPECT_EQ(eng::Stage::instance().getRunningScene(), quiz);
    EXPECT_EQ(stackTags(), std::vector<LayerTag>{LayerTag::MainMenu});
    // No interstitial on the way into a quiz.
    EXPECT_TRUE(host->callsOf("showInterstitial").empty());

    // A null scene makes the call do nothing: the quiz keeps running and its tag stays current.
    BaseLayer::changeSceneAndSaveParameters(nullptr, nullptr, 0.5f);
    advance(0.6f);
    EXPECT_EQ(eng::Stage::instance().getRunningScene(), quiz);
    EXPECT_EQ(BaseLayer::m_currentLayerTag, LayerTag::QuizScreen);
}

TEST_F(BaseLayerTest, ArrivingAtTheMainMenuMayShowAnInterstitial) {
    // At zero an interstitial is due; the next test shows that at 3 the host is not even asked.
    Player::player()->setInterstitialCounter(0);
    host->interstitialShown = true;
    // Main menu → quiz → main menu: the stack ends empty.
    BaseLayer::m_sceneInfoStack.emplace_back(LayerTag::MainMenu, groupParameters("Asia"));
    BaseLayer::m_currentLayerTag = LayerTag::QuizScreen;
    // The clock is not advanced before the checks: the stack, the screen name and the
    // advertisement are all dealt with inside the call, not when the fade ends.
    BaseLayer::changeSceneAndSaveParameters(sceneWith(LayerTag::MainMenu), nullptr, 0.5f);
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
    const std::vector<RecordingHostBridge::Call> exit{{"appendScreenName", {"-exit"}}};
    EXPECT_EQ(host->callsOf("appendScreenName"), exit);
    EXPECT_EQ(host->callsOf("showInterstitial").size(), 1u);
    // A shown advertisement starts a new countdown.
    EXPECT_GE(Player::player()->getInterstitialCounter(),
              RemoteConfig::getGlobalInterstitialMinimumInitValue());
}

TEST_F(BaseLayerTest, InterstitialWaitsForTheCounterAndRequestsOneWhenNoneIsLoaded) {
    Player::player()->setInterstitialCounter(3);
    // Drops whatever was recorded before this point, so that the empty list below speaks for
    // showInterstitial() alone.
    host->clear();
    EXPECT_FALSE(BaseLayer::showInterstitial());
    EXPECT_TRUE(host->calls.empty());

    Player::player()->setInterstitialCounter(0);
    host->interstitialShown = false;
    // The counter allows an advertisement but the host has none to show. The result is false as
    // before, yet this time the host was asked, and one is requested for later.
    EXPECT_FALSE(BaseLayer::showInterstitial());
    EXPECT_EQ(host->callsOf("showInterstitial").size(), 1u);
    EXPECT_EQ(host->callsOf("cacheInterstitial").size(), 1u);
    // The countdown starts again even though nothing was shown, so the host is not asked again at
    // the very next chance.
    EXPECT_EQ(Player::player()->getInterstitialCounter(),
              RemoteConfig::getGlobalInterstitialMinimumInitValue());
}

TEST_F(BaseLayerTest, PreviousSceneOnAnEmptyStackOrAnUnbuildableScreenChangesNothing) {
    eng::Scene* running = eng::Stage::instance().getRunningScene();
    EXPECT_FALSE(BaseLayer::previousScene(0.5f));

    // Only the main menu is rebuilt from the stack; any other entry is consumed.
    BaseLayer::m_currentLayerTag = LayerTag::SettingsScreen;
    BaseLayer::m_sceneInfoStack.emplace_back(LayerTag::QuizScreen, nullptr);
    // The entry is taken off the stack although the call fails, so calling again would find the
    // stack empty. The current tag stays, because no screen was left.
    EXPECT_FALSE(BaseLayer::previousScene(0.5f));
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
    EXPECT_EQ(BaseLayer::m_currentLayerTag, LayerTag::SettingsScreen);
    // Waits as long as a fade would take, to show that no transition was started in spite of the
    // false result.
    advance(0.6f);
    EXPECT_EQ(eng::Stage::instance().getRunningScene(), running);
}

// A picture and the one scale, the same for width and height, that it must end up with.
struct BackgroundCase {
    const char* picture;
    float scale;
};

// Because the scale is uniform, a picture may hang over the edges: the wide one at scale 4 is 1600
// × 400 on a layer 200 wide. The large one keeps scale 1 instead of being shrunk to fit.
TEST_F(BaseLayerTest, BackgroundsAreCentredAndOnlyEverEnlarged) {
    const BackgroundCase cases[] = {
        {"background-small.png", 4},  // 100 × 100: to the width (2), then to the height (× 2)
        {"background-large.png", 1},  // 300 × 500 covers the 200 × 400 layer already
        {"background-wide.png", 4},   // 400 × 100: wide enough, four times too low
    };
    for (const BackgroundCase& test : cases) {
        SCOPED_TRACE(test.picture);
        ProbeLayer* layer = ProbeLayer::createWithBackground(test.picture);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getContentSize(), eng::Size(200, 400));
        // The background has to be the first child; the cast also fails if a plain colour was put
        // there instead of the picture.
        auto* background = dynamic_cast<eng::Sprite*>(layer->getChildren().front().get());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getLocalZOrder(), BaseLayer::kBackgroundZOrder);
        EXPECT_FLOAT_EQ(background->getScale(), test.scale);
        EXPECT_EQ(background->getPosition(), eng::Vec2(100, 200));
    }
}

TEST_F(BaseLayerTest, WithoutAPictureTheBackgroundIsTheSettingsColour) {
    ProbeLayer* layer = ProbeLayer::createWithBackground("");
    ASSERT_NE(layer, nullptr);
    auto* background = dynamic_cast<eng::ColorLayer*>(layer->getChildren().front().get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), eng::Size(200, 400));
    EXPECT_EQ(layer->baseMenu->getLocalZOrder(), BaseLayer::kMenuZOrder);
    // With the menu at the origin, a button's position in the menu is also its position on the
    // layer, which the button test relies on.
    EXPECT_EQ(layer->baseMenu->getPosition(), eng::Vec2(0, 0));
    // A missing picture leaves the screen without a background, not without a screen.
    EXPECT_NE(ProbeLayer::createWithBackground("no-such-background.png"), nullptr);
}

// The first button sits in the middle of the layer, and the next one lower by the height of the
// first. If the first were 60 high, the second would be at 200 - 60 = 140. buttonStackHeight grows
// by the height of each button added.
TEST_F(BaseLayerTest, ButtonsStackDownFromTheMiddle) {
    ProbeLayer* layer = ProbeLayer::createWithBackground("");
    MenuItemPicture* first = layer->button("One", "", {}, nullptr);
    MenuItemPicture* second = layer->button("Two", "button_on.png", {}, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getParent(), layer->baseMenu.get());
    EXPECT_EQ(first->getPosition(), eng::Vec2(100, 200));
    EXPECT_FLOAT_EQ(second->getPositionY(), 200 - first->getContentSize().height);
    EXPECT_FLOAT_EQ(layer->buttonStackHeight,
                    first->getContentSize().height + second->getContentSize().height);
    ASSERT_NE(first->getTextLabel(), nullptr);
    EXPECT_EQ(first->getTextLabel()->getString(), "One");
    // A picture that cannot be loaded gives no button at all, so a caller has to be ready for
    // null.
    EXPECT_EQ(layer->button("Three", "no-such-button.png", {}, nullptr), nullptr);
}

TEST_F(BaseLayerTest, TheBackKeyIsDeadWhileTheControlsAreOff) {
    ProbeLayer* layer = ProbeLayer::createWithBackground("");
    scene_->addChild(layer);
    eng::EventDispatcher* dispatcher = eng::Stage::instance().getEventDispatcher();
    dispatcher->dispatchKey(eng::KeyCode::BACK, true);
    EXPECT_EQ(layer->backPresses, 0);  // presses do nothing, releases go back
    dispatcher->dispatchKey(eng::KeyCode::BACK, false);
    dispatcher->dispatchKey(eng::KeyCode::ENTER, false);
    EXPECT_EQ(layer->backPresses, 1);

    // One switch turns off both ways of input, the menu and the back key.
    layer->setControlsEnabled(false);
    EXPECT_FALSE(layer->baseMenu->isEnabled());
    dispatcher->dispatchKey(eng::KeyCode::BACK, false);
    EXPECT_EQ(layer->backPresses, 1);

    // The release sent while the controls were off is lost, not kept for later: the count goes
    // from 1 to 2, not to 3.
    layer->setControlsEnabled(true);
    dispatcher->dispatchKey(eng::KeyCode::BACK, false);
    EXPECT_EQ(layer->backPresses, 2);
}

}  // namespace
