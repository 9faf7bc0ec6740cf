/*
 * Turns node-space geometry into frame pixels and passes it to the device. Each draw combines the
 * node's transform with the design-to-frame one, so nodes never handle pixels. Opacity enters in
 * two ways: quads expect a colour already faded by tint(), while triangles and solid rectangles
 * are faded here.
 */
#include "engine/render/RenderContext.h"

#include <cmath>
#include <utility>

namespace eng {
namespace {

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to the nearest value: 128 times 129 gives 65, where plain division would
    // give 64. 255 leaves the other factor unchanged.
    return static_cast<std::uint8_t>((unsigned(a) * unsigned(b) + 127) / 255);
}

}  // namespace

RenderContext::RenderContext(RenderDevice& device, const AffineTransform& designToFrame)
    : device_(device),
      designToFrame_(designToFrame),
      pixelScale_(std::sqrt(
          std::fabs(designToFrame.a * designToFrame.d - designToFrame.b * designToFrame.c))) {}

Color4B RenderContext::tint(const Color3B& color, std::uint8_t opacity) const {
    return {color.r, color.g, color.b, multiply(opacity, opacity_)};
}

Color4B RenderContext::tint(const Color4B& color) const {
    return {color.r, color.g, color.b, multiply(color.a, opacity_)};
}

void RenderContext::drawQuad(const Texture* texture, const Rect& source, const Rect& nodeRect,
                             const AffineTransform& nodeToWorld, Color4B tint, bool flipX,
                             bool flipY) {
    if (!texture || tint.a == 0) return;
    AffineTransform toFrame = designToFrame_ * nodeToWorld;
    // Node space has y upwards, so minY is the picture's bottom edge.
    float x0 = nodeRect.minX(), x1 = nodeRect.maxX(), y0 = nodeRect.minY(), y1 = nodeRect.maxY();
    if (flipX) std::swap(x0, x1);
    if (flipY) std::swap(y0, y1);
    // Picture corners: bottom-left, bottom-right, top-right, top-left.
    Vec2 corners[4] = {toFrame.apply({x0, y0}), toFrame.apply({x1, y0}), toFrame.apply({x1, y1}),
                       toFrame.apply({x0, y1})};
    device_.drawQuad(texture, source, corners, tint);
    ++draws_;
}

void RenderContext::drawTriangles(const Texture* texture, const Vertex* vertices, int count,
                                  const AffineTransform& nodeToWorld) {
    if (count < 3) return;
    AffineTransform toFrame = designToFrame_ * nodeToWorld;
    // The caller's vertices stay untouched, and the member vector keeps its memory between calls.
    scratch_.assign(vertices, vertices + count);
    bool visible = false;
    for (Vertex& v : scratch_) {
        v.position = toFrame.apply(v.position);
        v.color.a = multiply(v.color.a, opacity_);
        visible = visible || v.color.a > 0;
    }
    // A run whose vertices are all fully transparent is neither sent nor counted.
    if (!visible) return;
    device_.drawTriangles(texture, scratch_.data(), count - count % 3);
    ++draws_;
}

Rect RenderContext::toFrameRect(const Rect& worldRect) const {
    return designToFrame_.applyToRect(worldRect);
}

void RenderContext::fillRect(const Rect& r, const AffineTransform& nodeToWorld, Color4B c) {
    // FrameRecorder::exactlyCut recognises solid rectangles by this order, with the fourth vertex
    // repeating the first and the fifth the third, so change both together.
    Vertex v[6] = {{{r.minX(), r.minY()}, c, {}}, {{r.maxX(), r.minY()}, c, {}},
                   {{r.maxX(), r.maxY()}, c, {}}, {{r.minX(), r.minY()}, c, {}},
                   {{r.maxX(), r.maxY()}, c, {}}, {{r.minX(), r.maxY()}, c, {}}};
    drawTriangles(nullptr, v, 6, nodeToWorld);
}

void RenderContext::pushClip(const Rect& worldRect) { device_.pushClip(toFrameRect(worldRect)); }

void RenderContext::pushClip(const Rect& nodeRect, const AffineTransform& nodeToWorld) {
    pushClip(nodeToWorld.applyToRect(nodeRect));
}

void RenderContext::popClip() { device_.popClip(); }

}  // namespace eng
