/*
 * Collects solid shapes as a flat list of coloured triangles and hands them to the render context
 * in one call. Shapes are broken down as they are added: dots and polygons into fans, segments
 * into two triangles. The stored vertices keep their own colours, and the node's colour and
 * opacity are applied to a copy at each draw.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/RenderContext.h"

namespace eng {
namespace {

// Values outside 0 to 1 are clamped before rounding, since they would not fit a byte; 0.5 becomes
// 128.
Color4B toBytes(const Color4F& c) {
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Enough segments that a circle looks round at its size.
int circleSegments(float radius) { return std::clamp(static_cast<int>(radius * 1.5f), 12, 64); }

}  // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased(new DrawNode, [](DrawNode* n) { return n->init(); });
}

// All shapes end up here, three vertices at a time, which triangleCount relies on.
void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    noteVisualChange();
    vertices_.push_back({a, color, {}});
    vertices_.push_back({b, color, {}});
    vertices_.push_back({c, color, {}});
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    Color4B c = toBytes(color);
    // A radius of 4 gives the minimum of 12 segments, 20 gives 30, and 100 is held at 64.
    int segments = circleSegments(radius);
    float step = 2 * std::numbers::pi_v<float> / float(segments);
    for (int i = 0; i < segments; ++i) {
        Vec2 a = center + Vec2(std::cos(step * float(i)), std::sin(step * float(i))) * radius;
        Vec2 b =
            center + Vec2(std::cos(step * float(i + 1)), std::sin(step * float(i + 1))) * radius;
        addTriangle(center, a, b, c);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    Vec2 points[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPoly(points, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* points, int count, const Color4F& color) {
    drawPolygon(points, count, color, 0, color);
}

// The fan from points[0] makes count - 2 triangles and covers the shape properly just when it is
// convex. A fully transparent fill adds no triangles, leaving the outline alone.
void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!points || count < 3) return;
    Color4B c = toBytes(fill);
    if (c.a > 0)
        for (int i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1], c);
    // The border is centred on the edge: a width of 4 reaches 2 points to either side. The modulo
    // joins the last point to the first.
    if (borderWidth > 0)
        for (int i = 0; i < count; ++i)
            drawSegment(points[i], points[(i + 1) % count], borderWidth / 2, borderColor);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, 0.5f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 along = to - from;
    float length = along.length();
    // A zero length would divide by zero below.
    if (length == 0 || radius <= 0) return;
    // The direction turned by 90 degrees and scaled to the radius: from (0, 0) to (10, 0) with
    // radius 2 it is (0, 2), so the strip runs from y = -2 to 2.
    Vec2 normal = Vec2(-along.y, along.x) * (radius / length);
    Color4B c = toBytes(color);
    addTriangle(from + normal, from - normal, to - normal, c);
    addTriangle(from + normal, to - normal, to + normal, c);
}

Rect DrawNode::getShapeBounds() const {
    if (vertices_.empty()) return Rect();
    // Starts from a real vertex, because starting from zero would pull the origin into the bounds.
    Vec2 low = vertices_.front().position, high = low;
    for (const Vertex& v : vertices_) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

void DrawNode::clear() {
    vertices_.clear();
    noteVisualChange();
}

void DrawNode::draw(RenderContext& context, const AffineTransform& transform) {
    if (vertices_.empty()) return;
    // Tinting a copy keeps the factors from piling up frame after frame; as a member, the copy can
    // reuse its memory.
    tinted_ = vertices_;
    const Color3B& color = getDisplayedColor();
    std::uint8_t opacity = getDisplayedOpacity();
    bool neutral = color == Color3B::WHITE && opacity == 255;
    if (!neutral)
        for (Vertex& v : tinted_) {
            v.color.r = static_cast<std::uint8_t>(v.color.r * color.r / 255);
            v.color.g = static_cast<std::uint8_t>(v.color.g * color.g / 255);
            v.color.b = static_cast<std::uint8_t>(v.color.b * color.b / 255);
            v.color.a = static_cast<std::uint8_t>(v.color.a * opacity / 255);
        }
    context.drawTriangles(nullptr, tinted_.data(), static_cast<int>(tinted_.size()), transform);
}

}  // namespace eng
