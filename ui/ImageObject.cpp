/*
 * Builds one inline piece of rich text from up to nine pictures stacked on a root sprite, which is
 * the background when one is named and otherwise the first picture. init only records names and
 * placement; sprites are loaded when width or buildNode first needs them, and are then kept for
 * later layouts. splitObject moves the piece as a whole, judged by its width.
 */
#include "ui/ImageObject.h"

#include <algorithm>
#include <cmath>

#include "ui/ParameterSet.h"

namespace {

constexpr int kMaxPictures = 9;

}  // namespace

ImageObject::image_info::image_info(std::string file, float pictureScale, float x, float y,
                                    float ax, float ay)
    : fileName(std::move(file)),
      scale(pictureScale),
      relX(std::clamp(x, -100.0f, 100.0f)),
      relY(std::clamp(y, -100.0f, 100.0f)),
      alignX(std::clamp(ax, 0.0f, 1.0f)),
      alignY(std::clamp(ay, 0.0f, 1.0f)) {}

ImageObject::image_info::image_info(const image_info& other)
    : fileName(other.fileName),
      scale(other.scale),
      relX(other.relX),
      relY(other.relY),
      alignX(other.alignX),
      alignY(other.alignY) {}

ImageObject::image_info& ImageObject::image_info::operator=(const image_info& other) {
    if (this != &other) {
        fileName = other.fileName;
        scale = other.scale;
        relX = other.relX;
        relY = other.relY;
        alignX = other.alignX;
        alignY = other.alignY;
        // The kept sprite shows the old file, so it is dropped, and a failure recorded for that
        // file must not block loading the new one.
        cachedImage.reset();
        unavailable = false;
    }
    return *this;
}

eng::Sprite* ImageObject::image_info::getImage(eng::Sprite* parentImage) {
    if (!cachedImage && !unavailable) {
        cachedImage = eng::Sprite::create(fileName);
        // A failed load is remembered, so the file is tried only once.
        unavailable = !cachedImage;
    }
    if (!cachedImage) return nullptr;
    cachedImage->setScale(scale);
    if (parentImage) {
        const eng::Size& parentSize = parentImage->getContentSize();
        cachedImage->setAnchorPoint({alignX, alignY});
        // Offsets are fractions of the parent's content size, rounded down to whole points: 0.5 of
        // a width of 101 gives 50.
        cachedImage->setPosition(std::floor(parentSize.width * relX),
                                 std::floor(parentSize.height * relY));
    }
    return cachedImage.get();
}

ImageObject* ImageObject::create(const std::string& body, ParameterSet* parameters) {
    return eng::createAutoreleased(
        new ImageObject(), [&](ImageObject* object) { return object->init(body, parameters); });
}

bool ImageObject::init(const std::string& body, ParameterSet* parameters) {
    eng::Ptr<ParameterSet> keys = parameters ? parameters : ParameterSet::create();
    for (int i = 1; i <= kMaxPictures; ++i) {
        std::string suffix = i == 1 ? "" : std::to_string(i);
        // The first picture takes the body and the plain keys, the second "image2", "scale2",
        // "rel_x2" and so on. Empty names are skipped, so the numbers may have gaps.
        std::string name = i == 1 ? body : keys->stringValue("image" + suffix);
        if (name.empty()) continue;
        images_.emplace_back(
            name, keys->floatValue("scale" + suffix, 1), keys->floatValue("rel_x" + suffix, 0),
            keys->floatValue("rel_y" + suffix, 0), keys->floatValue("align_x" + suffix, 0),
            keys->floatValue("align_y" + suffix, 0));
    }
    background_ = keys->stringValue("background");
    return true;
}

eng::Sprite* ImageObject::getBackgroundImage() {
    if (!backgroundImage_ && !background_.empty() && !backgroundUnavailable_) {
        backgroundImage_ = eng::Sprite::create(background_);
        backgroundUnavailable_ = !backgroundImage_;
    }
    return backgroundImage_.get();
}

float ImageObject::width() {
    // A named background alone decides the width, even if a picture on it is wider; −1 means that
    // nothing could be loaded.
    if (!background_.empty()) {
        eng::Sprite* backgroundImage = getBackgroundImage();
        return backgroundImage ? backgroundImage->getContentSize().width : -1;
    }
    float widest = -1;
    for (image_info& info : images_) {
        // Scale counts here but offsets do not: a sprite 100 wide at scale 0.5 counts as 50.
        if (eng::Sprite* sprite = info.getImage(nullptr))
            widest = std::max(widest, sprite->getContentSize().width * info.scale);
    }
    return widest;
}

BaseObject::Split ImageObject::splitObject(float maxWidth, bool /*force*/) {
    float pictureWidth = width();
    // With nothing to show, the piece stays on the current line and takes no room there.
    if (pictureWidth < 0 || pictureWidth <= maxWidth) return {this, nullptr};
    return {nullptr, this};
}

eng::Node* ImageObject::buildNode(bool /*force*/) {
    eng::Sprite* root = nullptr;
    std::size_t firstOnRoot = 0;
    if (!background_.empty()) {
        root = getBackgroundImage();
    } else if (!images_.empty()) {
        root = images_[0].getImage(nullptr);
        // The first picture is the root itself and must not be added as its own child.
        firstOnRoot = 1;
    }
    if (!root) return nullptr;
    root->removeFromParent();  // a second layout of the same object moves the pictures
    root->setAnchorPoint({0, 0.5f});
    for (std::size_t i = firstOnRoot; i < images_.size(); ++i) {
        eng::Sprite* sprite = images_[i].getImage(root);
        if (!sprite) continue;
        // The kept sprite may still hang on a parent from an earlier build, and must leave it
        // before being added again.
        sprite->removeFromParent();
        root->addChild(sprite);
    }
    root->setCascadeOpacityEnabled(true);
    // The caller gets a reference of its own: the object may go before the line takes the root.
    root->retain();
    root->autorelease();
    return root;
}
