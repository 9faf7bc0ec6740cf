#pragma once

#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/scene/Sprite.h"
#include "ui/BaseObject.h"

class ParameterSet;

// An inline picture of rich text, or a stack of up to nine pictures, optionally laid on a
// background picture ("\image[background=b.png,image2=c.png,rel_x2=0.5]{a.png}").
class ImageObject : public BaseObject {
  public:
    // One picture of the stack and where it sits on the picture below it.
    struct image_info {
        std::string fileName;
        float scale = 1;
        float relX = 0, relY = 0;      // fractions of the parent's content size, in [−100, 100]
        float alignX = 0, alignY = 0;  // the sprite's anchor point, in [0, 1]
        eng::Ptr<eng::Sprite> cachedImage;
        // The picture could not be made: not looked for again (nor reported again).
        bool unavailable = false;

        image_info() = default;
        image_info(std::string file, float pictureScale, float x, float y, float ax, float ay);
        // A copy makes its own sprite; a move takes the sprite over.
        image_info(const image_info& other);
        image_info& operator=(const image_info& other);
        image_info(image_info&&) noexcept = default;
        image_info& operator=(image_info&&) noexcept = default;

        // The sprite (made on first use, null when the picture cannot be made), scaled; with a
        // parent it is anchored and placed on the parent by the fractions above.
        eng::Sprite* getImage(eng::Sprite* parentImage);
    };

    // The body names the first picture; "image2" … "image9" the others.
    static ImageObject* create(const std::string& body, ParameterSet* parameters);
    bool init(const std::string& body, ParameterSet* parameters);

    // Fits when its width (the background's, else the widest scaled picture) is within
    // `maxWidth`, or when no picture can be made at all.
    Split splitObject(float maxWidth, bool force) override;
    // The background (or the first picture) as root, anchored at (0, 0.5), the others on it.
    eng::Node* buildNode(bool force) override;

    [[nodiscard]] const std::vector<image_info>& images() const { return images_; }
    [[nodiscard]] const std::string& background() const { return background_; }

  private:
    ImageObject() = default;
    eng::Sprite* getBackgroundImage();
    // −1 when nothing can be made.
    float width();

    std::vector<image_info> images_;
    eng::Ptr<eng::Sprite> backgroundImage_;
    std::string background_;
    bool backgroundUnavailable_ = false;
};
