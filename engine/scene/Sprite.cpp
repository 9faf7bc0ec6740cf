/*
 * Turns a pixel region of a texture into one tinted quad in the node tree. The creators that take
 * a picture end in initWithTexture, which runs init before it stores the texture and its region.
 * setTextureRect derives the content size from the stage's content scale factor at that moment, so
 * sprites made before a change of the factor keep their size until their region is set again.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/RenderContext.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Stage.h"

namespace eng {

Sprite::Sprite() = default;

Sprite* Sprite::create(const std::string& filename) {
    return createAutoreleased(new Sprite, [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create() {
    return createAutoreleased(new Sprite, [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(
        texture, Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& pixelRect) {
    return createAutoreleased(new Sprite,
                              [&](Sprite* s) { return s->initWithTexture(texture, pixelRect); });
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture* texture = Stage::instance().getTextureCache()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture,
                           Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& pixelRect) {
    // A null texture fails before init has touched the node.
    if (!texture || !init()) return false;
    texture_ = texture;
    setTextureRect(pixelRect);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    noteVisualChange();  // another picture of the same size changes no geometry
    // Null keeps the old region and content size: the node's layout stays while draw shows
    // nothing.
    if (texture)
        setTextureRect(Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
}

void Sprite::setTexture(const std::string& filename) {
    // A picture that cannot be loaded leaves the current one in place.
    if (Texture* texture = Stage::instance().getTextureCache()->addImage(filename))
        setTexture(texture);
}

void Sprite::setTextureRect(const Rect& pixelRect) {
    textureRect_ = pixelRect;
    noteVisualChange();
    float scale = Stage::instance().getContentScaleFactor();
    // A region of 200x100 pixels at a scale factor of 2 becomes 100x50 design points.
    setContentSize({pixelRect.size.width / scale, pixelRect.size.height / scale});
}

void Sprite::draw(RenderContext& context, const AffineTransform& transform) {
    if (!texture_) return;
    const Size& size = getContentSize();
    context.drawQuad(texture_, textureRect_, Rect(0, 0, size.width, size.height), transform,
                     context.tint(getDisplayedColor(), getDisplayedOpacity()), flippedX_,
                     flippedY_);
}

}  // namespace eng
