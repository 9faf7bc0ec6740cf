#pragma once

#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/scene/Node.h"

namespace eng {

// Solid shapes drawn in the node's space: dots, rectangles, polygons and lines. Shapes stay
// until clear(); they are tinted by the node's displayed opacity.
class DrawNode : public Node {
  public:
    static DrawNode* create();

    void drawDot(const Vec2& center, float radius, const Color4F& color);
    // The rectangle between two opposite corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon filled with `fill` and outlined with a border of `borderWidth` points.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* points, int count, const Color4F& color);
    // A segment one point wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A segment `radius` points either side of the line.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void clear();
    [[nodiscard]] std::size_t triangleCount() const { return vertices_.size() / 3; }
    // The smallest rectangle around every shape, in the node's space; empty without shapes.
    [[nodiscard]] Rect getShapeBounds() const;

    void draw(RenderContext& context, const AffineTransform& transform) override;

  private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);

    std::vector<Vertex> vertices_;
    std::vector<Vertex> tinted_;
};

}  // namespace eng
