/*
 * Fills its content rectangle with one colour, kept as the node's own colour and opacity rather
 * than in a separate field.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/RenderContext.h"
#include "engine/scene/Stage.h"

namespace eng {

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return createAutoreleased(
        new ColorLayer, [&](ColorLayer* l) { return l->initWithColor(color, width, height); });
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    Size design = Stage::instance().getDesignResolutionSize();
    // Width and height fall back separately, and negative values count like 0.
    setContentSize({width > 0 ? width : design.width, height > 0 ? height : design.height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(RenderContext& context, const AffineTransform& transform) {
    const Size& size = getContentSize();
    // The displayed values are read at each draw, so later colour or opacity changes need no
    // rebuilding.
    context.fillRect(Rect(0, 0, size.width, size.height), transform,
                     Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace eng
