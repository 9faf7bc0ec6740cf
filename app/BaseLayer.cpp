/*
 * Builds the parts common to all screens and moves between them. Forward moves go through
 * changeSceneAndSaveParameters, which records the screen being left before fading; previousScene
 * takes such a record back and rebuilds the screen from it. Both end in fadeTo. The stack and the
 * current tag are static, so they outlive the layers that a fade replaces. For each layer,
 * initWithBackground makes the menu and key listener that button and setControlsEnabled later work
 * on.
 */
#include "app/BaseLayer.h"

#include <algorithm>

#include "app/BaseLayerFactory.h"
#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TransitionFade.h"
#include "quiz/Player.h"
#include "services/PlatformHelper.h"
#include "services/RemoteConfig.h"
#include "ui/Settings.h"

std::vector<SceneInfo> BaseLayer::m_sceneInfoStack;
LayerTag BaseLayer::m_currentLayerTag = LayerTag::NoLayer;

void BaseLayer::addTagToStack(BaseScene* scene, ParameterSet* parameters) {
    if (m_currentLayerTag == LayerTag::NoLayer) {
        m_currentLayerTag = scene->tag;
        return;
    }
    m_sceneInfoStack.emplace_back(m_currentLayerTag, parameters);
    m_currentLayerTag = scene->tag;
    // The current screen is pushed before this search, so a move to the same screen finds the
    // entry just pushed and removes it again. With MainMenu on the stack and QuizScreen current, a
    // move to MainMenu first gives MainMenu, QuizScreen; the match at index 0 then empties the
    // stack. Without a match the erase does nothing.
    const auto found =
        std::find_if(m_sceneInfoStack.begin(), m_sceneInfoStack.end(),
                     [](const SceneInfo& info) { return info.tag == m_currentLayerTag; });
    m_sceneInfoStack.erase(found, m_sceneInfoStack.end());
}

void BaseLayer::changeSceneAndSaveParameters(BaseScene* scene, ParameterSet* parameters,
                                             float duration) {
    if (!scene) return;
    addTagToStack(scene, parameters);
    fadeTo(scene, scene->tag, duration);
}

bool BaseLayer::previousScene(float duration) {
    if (m_sceneInfoStack.empty()) return false;
    // A copy, because pop_back destroys the stack's own entry while its tag is still needed below.
    const SceneInfo entry = m_sceneInfoStack.back();
    BaseScene* scene =
        BaseLayerFactory::createFromTagAndParameter(entry.tag, entry.parameters.get());
    m_sceneInfoStack.pop_back();
    if (!scene) return false;
    // Set directly, since addTagToStack would push the screen being left and make it the next one
    // to go back to.
    m_currentLayerTag = entry.tag;
    fadeTo(scene, entry.tag, duration);
    return true;
}

void BaseLayer::fadeTo(BaseScene* scene, LayerTag tag, float duration) {
    eng::Stage::instance().replaceScene(eng::TransitionFade::create(duration, scene));
    if (tag == LayerTag::MainMenu) showInterstitial();
}

bool BaseLayer::showInterstitial() {
    Player* player = Player::player();
    if (!RemoteConfig::isGlobalInterstitialEnabled() || player->getInterstitialCounter() > 0) {
        return false;
    }
    PlatformHelper::appendScreenForStats("-exit");
    const bool shown = PlatformHelper::showInterstitial();
    if (shown) {
        player->resetInterstitialCounter();
    } else {
        // None was loaded: ask for one and try again after the minimum number of steps.
        PlatformHelper::cacheInterstitial();
        // With a positive start value, later calls return early until the counter is down to zero
        // again.
        player->setInterstitialCounter(RemoteConfig::getGlobalInterstitialMinimumInitValue());
    }
    return shown;
}

bool BaseLayer::init() {
    return initWithBackground(Settings::settings()->backgroundImage, eng::Size(0, 0));
}

bool BaseLayer::initWithSize(const eng::Size& size) {
    return initWithBackground(Settings::settings()->backgroundImage, size);
}

bool BaseLayer::initWithParameters(ParameterSet* /*parameters*/) { return init(); }

bool BaseLayer::initWithBackground(const std::string& image, eng::Size size) {
    if (!eng::Layer::init()) return false;
    // One non-positive dimension discards both; init() passes 0 x 0 to get this fallback.
    if (size.width <= 0 || size.height <= 0) size = getContentSize();
    // Must come before addBackground, which fits the picture to getContentSize().
    setContentSize(size);
    addBackground(image);
    baseMenu = eng::Menu::create();
    baseMenu->setPosition(0, 0);
    addChild(baseMenu, kMenuZOrder);
    initKeyboard();
    return true;
}

void BaseLayer::addBackground(const std::string& image) {
    const eng::Size size = getContentSize();
    if (image.empty()) {
        const eng::Color4B& color = Settings::settings()->backgroundColor;
        addChild(eng::ColorLayer::create(color, size.width, size.height), kBackgroundZOrder);
        return;
    }
    eng::Sprite* background = eng::Sprite::create(image);
    if (!background) return;
    background->setPosition(size.width / 2, size.height / 2);
    const eng::Size picture = background->getContentSize();
    // A background is only ever enlarged: first to the layer's width, then to its height.
    float scale = 1;
    if (picture.width > 0 && picture.width < size.width) scale = size.width / picture.width;
    if (picture.height > 0 && picture.height * scale < size.height) {
        // The divisor is the height after the width step. A 400 x 300 picture on an 800 x 1200
        // layer gets scale 2 from the width, is then 600 high, and ends at scale 4: 1600 x 1200,
        // with its proportions kept.
        scale *= size.height / (picture.height * scale);
    }
    background->setScale(scale);
    addChild(background, kBackgroundZOrder);
}

MenuItemPicture* BaseLayer::button(const std::string& text, const std::string& image,
                                   const MenuItemPicture::Callback& callback, eng::Menu* menu) {
    MenuItemPicture* item = MenuItemPicture::create(image.empty() ? buttonImage : image,
                                                    Settings::settings()->buttonColor, callback);
    if (!item) return nullptr;
    item->setText(text, Settings::settings()->getLabelCfg(2));
    (menu ? menu : baseMenu.get())->addChild(item);
    const eng::Size size = getContentSize();
    // Buttons 60 and 40 high land 0 and 60 below the middle, and a third lands 100 below it. The
    // sum belongs to the layer, not to a menu, so a button put in another menu also moves the next
    // one down.
    item->setPosition(size.width / 2, size.height / 2 - buttonStackHeight);
    buttonStackHeight += item->getContentSize().height;
    return item;
}

void BaseLayer::setControlsEnabled(bool enabled) {
    if (baseMenu) baseMenu->setEnabled(enabled);
    if (enabled && !keyboardListener) {
        initKeyboard();
    } else if (!enabled && keyboardListener) {
        eng::Stage::instance().getEventDispatcher()->removeEventListener(keyboardListener);
        // Cleared so that enabling again makes a new listener; initKeyboard returns early while
        // one is set.
        keyboardListener = nullptr;
    }
}

void BaseLayer::onBackPressed() {}

void BaseLayer::initKeyboard() {
    if (keyboardListener) return;
    keyboardListener = eng::EventListenerKeyboard::create();
    // The handlers forward to virtual methods, so a screen reacts to keys by overriding those,
    // without a listener of its own.
    keyboardListener->onKeyPressed = [this](eng::KeyCode key, eng::Event* event) {
        onKeyPressed(key, event);
    };
    keyboardListener->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        onKeyReleased(key, event);
    };
    keyboardListener->onTextInput = [this](const std::string& text, eng::Event* event) {
        onTextInput(text, event);
    };
    eng::Stage::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keyboardListener, this);
}

void BaseLayer::onKeyPressed(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

void BaseLayer::onTextInput(const std::string& /*text*/, eng::Event* /*event*/) {}

void BaseLayer::onKeyReleased(eng::KeyCode key, eng::Event* /*event*/) {
    // An override of onKeyReleased that does not call this one loses onBackPressed.
    if (key == eng::KeyCode::BACK) onBackPressed();
}
