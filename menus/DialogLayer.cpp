/*
 * Shows a dialog over a darkened screen and keeps touches, keys and keyboard focus to itself while
 * it is up. init() builds the content node with its menu and optional back button; entering the
 * scene registers the listeners, darkens the layer and animates the content in. Closing runs the
 * reverse animations, and the layer then removes itself, which leads through onExit() to the
 * listeners being unregistered. The layer's own actions handle the darkening and the removal,
 * while the content's actions handle scale, slide or fade.
 */
#include "menus/DialogLayer.h"

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Stage.h"
#include "ui/Constraints.h"
#include "ui/Layout.h"
#include "ui/MenuItemPicture.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

// Where the content rests: its centre on the centre of the screen.
eng::Vec2 contentHome() {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    return {visible.width / 2, visible.height / 2};
}

}  // namespace

DialogLayer::~DialogLayer() { removeEventListeners(); }

bool DialogLayer::init(bool withBackButton, bool closesWithBackKey) {
    if (!initWithColor({0, 0, 0, 0}, 0, 0)) return false;
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    // The content covers the screen with its lower left corner at (0, 0); it is anchored at its
    // centre so that the scale animation grows it from the middle of the screen.
    content = eng::Node::create();
    content->setContentSize(visible);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(contentHome());
    addChild(content);
    dialogMenu = eng::Menu::create();
    dialogMenu->setPosition({0, 0});
    content->addChild(dialogMenu);

    if (withBackButton) {
        dialogBackButton =
            MenuItemPicture::create("misc/back.png", Settings::settings()->buttonColor,
                                    [this](eng::Object*) { backButtonPressed(); });
        // Without a button the dialog still works: getStatusBarHeight() then measures from the
        // settings' status bar instead.
        if (dialogBackButton) {
            dialogMenu->addChild(dialogBackButton);
            Layout layout(content);
            layout.addExt(dialogBackButton, "back");
            layout.addConstraint(new CSUnderY("back", "status-bar-bottom", 0.01f));
            layout.addConstraint(new CSRightX("back", "left", 0.05f));
            layout.layout();
        }
    }
    backKeyCloses = closesWithBackKey;
    return true;
}

// A value outside 0 to 100 is ignored and the previous one stays. The delay is a unit the
// animations multiply: at 0.2 the screen darkens in 0.6 s and the content arrives in 0.3 s; on
// closing they take 0.4 s and 0.3 s.
void DialogLayer::setAnimationDelay(float delay) {
    if (delay >= 0 && delay <= 100) animationDelay = delay;
}

// The height taken at the top of the screen, down to the lower edge of the back button or else of
// the status bar, plus a margin of one percent. With y counted from the bottom, a height of 1000
// and an edge at 900 give 10 + 100 = 110.
float DialogLayer::getStatusBarHeight() const {
    const float height = eng::Stage::instance().getVisibleSize().height;
    const float bottom = dialogBackButton ? leftBottomCorner(dialogBackButton).y
                                          : Settings::settings()->statusBarBottom;
    return height * 0.01f + (height - bottom);
}

void DialogLayer::onEnter() {
    eng::ColorLayer::onEnter();
    addEventListeners();
    runAction(eng::FadeTo::create(3 * animationDelay, kDarkOpacity));
    startInAction();
}

void DialogLayer::onExit() {
    removeEventListeners();
    eng::ColorLayer::onExit();
}

void DialogLayer::addEventListeners() {
    // Drops an earlier set first, so that calling this twice does not leave two sets registered
    // with only the last one remembered.
    removeEventListeners();
    eng::EventDispatcher* dispatcher = eng::Stage::instance().getEventDispatcher();

    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Claims each touch offered to it; together with swallowing, this keeps touches beside the
    // buttons from reaching what lies behind the dialog.
    touches->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    touchListener = touches;

    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [](eng::KeyCode, eng::Event* event) { event->stopPropagation(); };
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher->addEventListenerWithFixedPriority(keys, -1);
    keyListener = keys;
    // The keyboard focus stays among the dialog's own buttons too.
    eng::FocusNavigator::instance().addModal(this);
}

void DialogLayer::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    // Stopped before the key is examined, so a dialog that does not close with the back key still
    // keeps it from the screen below.
    event->stopPropagation();
    // Backspace is the desktop's other back key.
    if (backKeyCloses && (key == eng::KeyCode::BACK || key == eng::KeyCode::BACKSPACE)) back();
}

// Runs from onExit(), the destructor and addEventListeners(), so it has to cope with listeners
// that are null or already unregistered. The key listener captures this and must not outlive the
// dialog.
void DialogLayer::removeEventListeners() {
    eng::FocusNavigator::instance().removeModal(this);
    eng::EventDispatcher* dispatcher = eng::Stage::instance().getEventDispatcher();
    for (eng::Ptr<eng::EventListener>* listener : {&touchListener, &keyListener}) {
        if (*listener && (*listener)->isRegistered())
            dispatcher->removeEventListener(listener->get());
        *listener = nullptr;
    }
}

void DialogLayer::closeDialog() {
    // A second request, such as a back key during the closing animation, must not restart the fade
    // and postpone the removal.
    if (closing) return;
    backKeyCloses = false;
    closing = true;
    dialogMenu->setEnabled(false);
    // Ends a darkening still under way, which would otherwise compete with the fade-out for the
    // layer's opacity.
    stopAllActions();
    // Removal comes after 2 delays while the content needs 1.5, so the content has finished
    // leaving before the layer goes.
    runAction(eng::Sequence::create(
        {eng::FadeTo::create(2 * animationDelay, 0), eng::RemoveSelf::create()}));
    startOutAction();
}

// The back key and the back button both end up here.
void DialogLayer::back() { closeDialog(); }

void DialogLayer::backButtonPressed() { back(); }

void DialogLayer::startInAction() {
    const float duration = 1.5f * animationDelay;
    content->stopAllActions();
    // Lets the children fade along with the content node, whose opacity the animations change.
    content->setCascadeOpacityEnabled(true);
    eng::Action* action = nullptr;
    // With motion reduced, a dialog that would scale or slide fades.
    switch (motion::reduced() ? Animation::Fade : animationType) {
        case Animation::Scale:
            content->setOpacity(0);
            content->setScale(0);
            action = eng::Spawn::create(
                {eng::ScaleTo::create(duration, 1), eng::FadeTo::create(duration, 255)});
            break;
        case Animation::Slide: {
            const eng::Vec2 home = contentHome();
            // Starts one full width to the right: on a screen 800 wide the centre moves from 1200
            // to 400, so the content begins just past the right edge.
            content->setPosition({home.x + content->getContentSize().width, home.y});
            action = eng::MoveTo::create(duration, home);
            break;
        }
        case Animation::Fade:
            content->setOpacity(0);
            action = eng::FadeTo::create(duration, 255);
            break;
    }
    content->runAction(action);
}

// Sets no starting values, unlike startInAction(): the content leaves from wherever it is, so
// closing a half-opened dialog does not make it jump.
void DialogLayer::startOutAction() {
    const float duration = 1.5f * animationDelay;
    // closeDialog() stopped only the layer's own actions; an opening animation still running on
    // the content has to be stopped here.
    content->stopAllActions();
    eng::Action* action = nullptr;
    // With motion reduced, a dialog that would scale or slide fades.
    switch (motion::reduced() ? Animation::Fade : animationType) {
        case Animation::Scale:
            action = eng::Spawn::create(
                {eng::ScaleTo::create(duration, 0), eng::FadeTo::create(duration, 0)});
            break;
        case Animation::Slide: {
            const eng::Vec2 home = contentHome();
            action =
                eng::MoveTo::create(duration, {home.x + content->getContentSize().width, home.y});
            break;
        }
        case Animation::Fade:
            action = eng::FadeTo::create(duration, 0);
            break;
    }
    content->runAction(action);
}
