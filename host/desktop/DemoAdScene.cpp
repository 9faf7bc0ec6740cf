/*
 * Shows a timed panel in place of an advertisement. initWithKind builds the panel and schedules a
 * tick, which counts the seconds down, refreshes the label and at zero pops the scene and tells
 * the owner. The scene must be on top of the stage when its time runs out, since popScene names no
 * scene.
 */
#include "host/desktop/DemoAdScene.h"

#include <cmath>
#include <utility>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"

namespace vexilla {

namespace {

constexpr const char* kFont = "DejaVu Sans";
const char* const kTickKey = "DemoAdScene::tick";
const char* const kCountdownName = "countdown";

}  // namespace

DemoAdScene* DemoAdScene::create(Kind kind, std::function<void()> onClosed) {
    // A false result from initWithKind becomes a null panel for the caller.
    return eng::createAutoreleased(new DemoAdScene, [&](DemoAdScene* scene) {
        return scene->initWithKind(kind, std::move(onClosed));
    });
}

std::string DemoAdScene::title(Kind kind) {
    return kind == Kind::Interstitial ? "Demo advertisement" : "Demo rewarded video";
}

bool DemoAdScene::initWithKind(Kind kind, std::function<void()> onClosed) {
    if (!eng::Scene::init()) return false;
    kind_ = kind;
    onClosed_ = std::move(onClosed);
    secondsLeft_ = kind == Kind::Interstitial ? kInterstitialSeconds : kVideoSeconds;
    const eng::Size size = eng::Stage::instance().getVisibleSize();
    const eng::Color4B colour =
        kind == Kind::Interstitial ? eng::Color4B{30, 34, 48, 255} : eng::Color4B{20, 52, 36, 255};
    addChild(eng::ColorLayer::create(colour, size.width, size.height));
    const float textSize = size.width / 16;
    // Either label may fail to be made; the panel then goes without it and still closes on time.
    if (eng::Label* heading = eng::Label::createWithSystemFont(title(kind), kFont, textSize)) {
        heading->setColor(eng::Color3B::WHITE);
        heading->setPosition(size.width / 2, size.height * 0.55f);
        heading->setName("title");
        addChild(heading);
    }
    if (eng::Label* countdown = eng::Label::createWithSystemFont("", kFont, textSize * 0.7f)) {
        countdown->setColor({200, 200, 200});
        countdown->setPosition(size.width / 2, size.height * 0.45f);
        countdown->setName(kCountdownName);
        addChild(countdown);
    }
    // Fills the label, made with empty text, before the first tick.
    updateCountdown();
    schedule([this](float dt) { tick(dt); }, kTickKey);
    return true;
}

void DemoAdScene::tick(float dt) {
    if (closed_) return;
    secondsLeft_ -= dt;
    updateCountdown();
    if (secondsLeft_ > 0) return;
    // Set before the pop and the callback, so that a further tick can neither pop a second scene
    // nor report twice. The callback is moved out of its member before it runs, which also lets go
    // of what it captured.
    closed_ = true;
    unschedule(kTickKey);
    eng::Stage::instance().popScene();
    // The owner hears of it after the pop is queued, as a host reports an ad that has gone.
    if (onClosed_) std::exchange(onClosed_, nullptr)();
}

void DemoAdScene::updateCountdown() {
    auto* countdown = dynamic_cast<eng::Label*>(getChildByName(kCountdownName));
    if (!countdown) return;
    // Rounding up keeps the label from saying 0 while time is left: 1.98 shows 2 and 0.3 shows 1.
    // The last step may overshoot to below zero, which fmax turns into 0.
    const int seconds = static_cast<int>(std::ceil(std::fmax(secondsLeft_, 0.0f)));
    countdown->setString("closes in " + std::to_string(seconds) + " s");
}

}  // namespace vexilla
