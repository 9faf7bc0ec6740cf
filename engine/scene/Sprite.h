#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

// A picture (or a region of one). Its content size is the region's size in design points:
// pixels divided by the stage's content scale factor. Drawn tinted with its displayed colour
// and opacity; anchored at its centre.
class Sprite : public Node {
  public:
    // Null, with a line on stderr, when the picture cannot be found or decoded.
    static Sprite* create(const std::string& filename);
    // A sprite without a picture (draws nothing until it gets one).
    static Sprite* create();
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& pixelRect);
    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture* texture, const Rect& pixelRect);

    // Shows the whole texture and takes its size.
    void setTexture(Texture* texture);
    void setTexture(const std::string& filename);
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }
    // The region in texture pixels; the content size follows it.
    void setTextureRect(const Rect& pixelRect);
    [[nodiscard]] const Rect& getTextureRect() const { return textureRect_; }
    void setFlippedX(bool flipped) {
        flippedX_ = flipped;
        noteVisualChange();
    }
    void setFlippedY(bool flipped) {
        flippedY_ = flipped;
        noteVisualChange();
    }
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }

    void draw(RenderContext& context, const AffineTransform& transform) override;

  protected:
    Sprite();

  private:
    Ptr<Texture> texture_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace eng
