/*
 * Keeps the state of one answer box: the letter it expects and a link to the tile that occupies
 * it. Questions about the tile, and requests to confirm it or send it back, are passed on to that
 * tile, and an empty box answers no or does nothing. Pressing and releasing the box also shift a
 * tile that has arrived, without touching the link.
 */
#include "play/LetterPlace.h"

#include "engine/scene/Sprite.h"
#include "play/Letter.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

// How far a pressed box lifts its tile, as fractions of the box's width and height.
constexpr float kLiftX = -0.1f;
constexpr float kLiftY = 0.1f;

// Zero stands for "not measured yet", which is also how `forgetSize` resets it.
eng::Size& measuredSize() {
    static eng::Size size;
    return size;
}

}  // namespace

LetterPlace* LetterPlace::create(const std::string& letter) {
    return eng::createAutoreleased(
        new LetterPlace, [&](LetterPlace* place) { return place->initWithLetter(letter); });
}

bool LetterPlace::initWithLetter(const std::string& letter) {
    if (!initWithImage(kPicture, Settings::settings()->buttonColor,
                       [this](eng::Object*) { placePressed(); }))
        return false;
    setTag(kLetterPlaceTag);
    setDisabledColor(eng::Color3B::WHITE);
    setEnabled(false);
    letter_ = letter;
    return true;
}

eng::Size LetterPlace::size() {
    eng::Size& size = measuredSize();
    if (size.width > 0 && size.height > 0) return size;
    // A picture that cannot be loaded leaves the size zero, so the next call tries again.
    if (eng::Sprite* box = eng::Sprite::create(kPicture)) size = box->getContentSize();
    return size;
}

void LetterPlace::forgetSize() { measuredSize() = eng::Size(); }

bool LetterPlace::validated() const {
    return occupant_ && occupant_->isInPlace() && occupant_->getLetter() == letter_;
}

bool LetterPlace::confirmed() const { return occupant_ && occupant_->isConfirmed(); }

void LetterPlace::confirmLetter(float duration) {
    if (occupant_) occupant_->confirm(duration);
}

void LetterPlace::removeLetter() {
    if (occupant_) occupant_->removeFromPlace();
}

void LetterPlace::placePressed() { removeLetter(); }

void LetterPlace::selected() {
    MenuItemPicture::selected();
    const eng::Size shown = scaledSize(this);
    // A box shown 100 wide and 120 high moves its tile 10 to the left and 12 up.
    placeOccupant({kLiftX * shown.width, kLiftY * shown.height});
}

void LetterPlace::unselected() {
    MenuItemPicture::unselected();
    placeOccupant({0, 0});
}

void LetterPlace::placeOccupant(eng::Vec2 offset) {
    // A tile still flying in keeps its course.
    if (!occupant_ || !occupant_->isInPlace()) return;
    // Worked out afresh from the box each time, so repeated presses do not add up their offsets.
    const eng::Vec2 home = positionInParentOf(this, occupant_);
    occupant_->setPosition({home.x + offset.x, home.y + offset.y});
}
