/*
 * Builds one fixed screen that exercises the engine's drawing, text, menus and key input without
 * the game's own screens. createFirstScene sets up the stage's coordinates and then makes the
 * scene, whose initWithLanguage adds the parts from back to front. Button faces and the fallback
 * flag are computed pixel by pixel in an eng::Image and become sprites through the stage's render
 * device, so they are absent when there is none. From then on only input changes the scene: a tap
 * raises taps_ and rewrites the counter label, and the back key ends the stage.
 */
#include "host/desktop/ShowcaseScene.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "services/PlatformHelper.h"

namespace vexilla {
namespace {

const char* const kFont = "Futura";  // the game's interface font
const char* const kFlagPicture = "flags/br.png";
// Pictures are made at twice the design size (the content scale factor): the default frame has
// two pixels a point.
constexpr int kPixelsPerPoint = 2;

// Paints from x0, y0 up to but not including x1, y1, cut to the image, so bounds may lie outside
// it and an empty range paints nothing. All four channels are replaced without blending: the last
// fill over a pixel wins, which is how makeFlag lays its bands and sun over the border colour.
void fill(eng::Image& image, int x0, int y0, int x1, int y1, eng::Color4B c) {
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
}

// An imaginary flag: three bands and a sun, with a thin border.
eng::Image makeFlag(int w, int h) {
    eng::Image image(w, h);
    // At the 300 by 200 pixels addPicture asks for, the bands take rows 2 to 65, 66 to 132 and 133
    // to 197. A band ends where the next begins, so the rounding in h / 3 leaves no gap, and the
    // outermost 2 pixels keep this first colour.
    fill(image, 0, 0, w, h, {30, 30, 30, 255});
    fill(image, 2, 2, w - 2, h / 3, {0, 122, 94, 255});
    fill(image, 2, h / 3, w - 2, 2 * h / 3, {250, 250, 245, 255});
    fill(image, 2, 2 * h / 3, w - 2, h - 2, {206, 17, 38, 255});
    float cx = w * 0.5f, cy = h * 0.5f, r = h * 0.14f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x - cx, y - cy) <= r)
                fill(image, x, y, x + 1, y + 1, {252, 209, 22, 255});
    return image;
}

// A rounded button face with soft (translucent) corners.
eng::Image makeButtonFace(int w, int h, eng::Color3B color) {
    eng::Image image(w, h);
    float radius = h * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy measure how far the pixel lies beyond the straight middle part, and are
            // zero inside it. With w = 400 and h = 104 the radius is 52, so dx is positive only
            // left of x = 52 and right of x = 347, which makes both ends half circles.
            float dx = std::max({radius - x, 0.0f, x - (w - 1 - radius)});
            float dy = std::max({radius - y, 0.0f, y - (h - 1 - radius)});
            // Coverage drops from 1 to 0 across one pixel at the rim to smooth it. With a radius
            // of 52, a distance up to 51.5 gives alpha 255, exactly 52 gives 127, and 52.5 or more
            // gives 0.
            float edge = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            fill(image, x, y, x + 1, y + 1,
                 eng::Color4B(color, static_cast<std::uint8_t>(edge * 255)));
        }
    return image;
}

// Answers null when the stage has no render device or the texture cannot be made, so callers check
// the result before using it.
eng::Sprite* spriteOf(const eng::Image& image) {
    eng::RenderDevice* device = eng::Stage::instance().getRenderDevice();
    if (!device) return nullptr;
    eng::Ptr<eng::Texture> texture = device->createTexture(image);
    return texture ? eng::Sprite::createWithTexture(texture) : nullptr;
}

}  // namespace

ShowcaseScene* ShowcaseScene::create(const std::string& language) {
    return eng::createAutoreleased(new ShowcaseScene(),
                                   [&](ShowcaseScene* s) { return s->initWithLanguage(language); });
}

eng::Scene* ShowcaseScene::createFirstScene(const DesktopOptions& /*options*/) {
    eng::Stage& stage = eng::Stage::instance();
    // The scale factor has to be set before create, because the scene's pictures are measured by
    // it: at 2, a face 400 pixels wide counts as 200 points.
    stage.setDesignResolutionSize(kDesignSize.width, kDesignSize.height);
    stage.setContentScaleFactor(kPixelsPerPoint);
    // The device language as the game's services see it (--lang or the environment).
    return create(PlatformHelper::getCurrentLanguageCode());
}

bool ShowcaseScene::initWithLanguage(const std::string& language) {
    if (!Scene::init()) return false;
    // The opaque background goes in first, or it would cover the rest. A picture or button that
    // cannot be made is left out without failing the scene.
    addBackground();
    addPicture();
    addScripts();
    addButton();
    std::string device = language.empty() ? "not set" : language;
    eng::Label* footer = eng::Label::createWithSystemFont("Device language: " + device, kFont, 12);
    footer->setName(kLanguageName);
    footer->setPosition(kDesignSize.width / 2, 24);
    footer->setTextColor({170, 190, 220, 255});
    addChild(footer);
    listenForBack();
    return true;
}

void ShowcaseScene::addBackground() {
    addChild(eng::ColorLayer::create({18, 32, 64, 255}, kDesignSize.width, kDesignSize.height));
    eng::DrawNode* shapes = eng::DrawNode::create();
    shapes->drawSolidRect({0, 440}, {kDesignSize.width, 640}, {0.11f, 0.22f, 0.42f, 1});
    shapes->drawDot({40, 600}, 70, {1, 1, 1, 0.12f});
    shapes->drawDot({330, 470}, 40, {0.4f, 0.8f, 1.0f, 0.3f});
    shapes->drawLine({20, 440}, {340, 440}, {1, 1, 1, 0.5f});
    addChild(shapes);
    eng::Label* title = eng::Label::createWithSystemFont("Vexilla", kFont, 40);
    title->setPosition(kDesignSize.width / 2, 595);
    addChild(title);
}

void ShowcaseScene::addPicture() {
    // A real flag from the game's pictures when they are there, else one drawn here.
    eng::Sprite* flag = eng::Sprite::create(kFlagPicture);
    // A picture without height counts as missing, which also keeps the division below from
    // dividing by zero. Others are scaled to 100 points high whatever their resolution, the same
    // height as the drawn flag's 200 pixels at two a point.
    if (flag && flag->getContentSize().height > 0) {
        flag->setScale(100 / flag->getContentSize().height);
    } else {
        flag = spriteOf(makeFlag(150 * kPixelsPerPoint, 100 * kPixelsPerPoint));
    }
    if (!flag) return;
    flag->setPosition(kDesignSize.width / 2, 500);
    addChild(flag);
}

void ShowcaseScene::addScripts() {
    struct Line {
        const char* language;  // so that each line takes its script's regional forms
        const char* text;
    };
    static const std::array<Line, 6> kLines = {{
        {"en", "Latin: Flags of the world"},
        {"el", "Ελληνικά: Σημαίες του κόσμου"},
        {"ru", "Русский: Флаги мира"},
        {"ja", "日本語: 世界の国旗"},
        {"zh", "中文: 世界各国的国旗"},
        {"ko", "한국어: 세계의 국기"},
    }};
    float y = 405;
    for (const Line& line : kLines) {
        eng::Label* label = eng::Label::createWithSystemFont(line.text, kFont, 20);
        label->setTextLanguage(line.language);
        label->setPosition(kDesignSize.width / 2, y);
        addChild(label);
        // The six lines run from y = 405 down to 240, clear of the button, whose top edge is at
        // 130 + 26 = 156.
        y -= 33;
    }
}

void ShowcaseScene::addButton() {
    const int w = 200 * kPixelsPerPoint, h = 52 * kPixelsPerPoint;
    eng::Sprite* normal = spriteOf(makeButtonFace(w, h, {242, 140, 40}));
    eng::Sprite* selected = spriteOf(makeButtonFace(w, h, {190, 95, 20}));
    // Leaving here skips the counter too, so counter_ stays null. countTap uses it unchecked,
    // which holds because its one caller is the item created below.
    if (!normal || !selected) return;
    auto* item = eng::MenuItemSprite::create(normal, selected, nullptr,
                                             [this](eng::Object*) { countTap(); });
    eng::Label* caption = eng::Label::createWithSystemFont("Tap me", kFont, 22);
    // As a child of the item, the caption is placed in the item's own coordinates, so half the
    // size is its middle.
    caption->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    item->addChild(caption);
    eng::Menu* menu = eng::Menu::create();
    // With the menu at the scene's origin, kButtonPosition means the same point in both.
    menu->setPosition(0, 0);
    item->setPosition(kButtonPosition);
    menu->addChild(item);
    addChild(menu);

    counter_ = eng::Label::createWithSystemFont("Taps: 0", kFont, 20);
    counter_->setName(kCounterName);
    counter_->setPosition(kDesignSize.width / 2, 75);
    counter_->setTextColor({255, 230, 150, 255});
    addChild(counter_);
}

void ShowcaseScene::countTap() {
    ++taps_;
    counter_->setString("Taps: " + std::to_string(taps_));
}

void ShowcaseScene::listenForBack() {
    auto* keys = eng::EventListenerKeyboard::create();
    // Acts on the release; a press alone does nothing.
    keys->onKeyReleased = [](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::BACK) eng::Stage::instance().end();
    };
    eng::Stage::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

}  // namespace vexilla
