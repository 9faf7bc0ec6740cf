/*
 * Moves a letter tile between its button and an answer box. moveToPlace claims the box before the
 * flight, and letterInPlace decides on arrival whether the tile stays, is locked or goes back.
 * Both ways home, after a wrong test and through removeFromPlace, end in letterIsBack, which frees
 * the button. inPlace_ turns true on arrival, so a tile in flight cannot be sent back.
 */
#include "play/Letter.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/menus/MenuItem.h"
#include "play/AnswerMark.h"
#include "play/LetterDelegate.h"
#include "play/LetterPlace.h"
#include "ui/LabelHelpers.h"
#include "ui/Motion.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

Letter* Letter::create(const std::string& letter, const LabelConfig& config, eng::MenuItem* home) {
    return eng::createAutoreleased(
        new Letter, [&](Letter* tile) { return tile->initWithLetter(letter, config, home); });
}

bool Letter::initWithLetter(const std::string& letter, const LabelConfig& config,
                            eng::MenuItem* home) {
    if (!init()) return false;
    letter_ = letter;
    labelConfig_ = config;
    home_ = home;
    label_ = createLabel(letter, config, 1.0f);
    if (!label_) return false;
    setContentSize(label_->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(center(this));
    addChild(label_);
    // The base version suffices because the label already has this colour; the tile's own has to
    // match it, since letterInPlace later reads it back.
    Node::setColor(label_->getColor());
    if (home_) setPosition(home_->getPosition());
    return true;
}

void Letter::setColor(const eng::Color3B& color) {
    Node::setColor(color);
    if (label_) label_->setColor(color);
}

void Letter::moveToPlace(LetterPlace* place, bool test) {
    if (!place) return;
    place_ = place;
    place->setOccupant(this);
    const eng::Vec2 target = positionInParentOf(place, this);
    runAction(
        eng::Sequence::create({motion::slideTo(this, eng::MoveTo::create(kFlightDuration, target),
                                               kFlightDuration, target),
                               eng::CallFunc::create([this, test] { letterInPlace(test); })}));
    // Runs beside the flight so the tile arrives at the size of a shrunken box; flightHome brings
    // the scale back to 1.
    if (place->getScale() < 1) runAction(eng::ScaleTo::create(kFlightDuration, place->getScale()));
}

void Letter::letterInPlace(bool test) {
    if (!place_) return;
    const int index = place_->getIndex();
    AnswerMark::clearLastingOver(place_);  // a cross left by the letter before is not for this one
    if (!test) {
        inPlace_ = true;
        // An untested letter may be taken back, so its box can be pressed; confirm turns this off
        // for a right one.
        place_->setEnabled(true);
        setColor(kPlacedColor);
        if (delegate_) delegate_->onLetterPlaced(false, index);
        return;
    }
    if (letter_ == place_->getLetter()) {
        inPlace_ = true;
        confirm(0);
        if (delegate_) delegate_->onLetterPlaced(true, index);
        return;
    }
    // Read before the tile is recoloured, because the flight home tints back to it.
    const eng::Color3B previous = getColor();
    setColor(Settings::settings()->answerPalette().letterWrong);
    AnswerMark::attach(this, AnswerMark::Kind::Wrong);
    // The cross stays over the box while the tile flies home.
    AnswerMark::leaveBehind(this);
    if (delegate_) delegate_->onLetterWrong();
    // The box stays taken a moment, so the wrong letter is seen in it.
    LetterPlace* place = place_;
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kFlightDuration), eng::CallFunc::create([this, place] {
             // The box is freed only if this tile still holds it, so another tile's claim is not
             // wiped. With the pause of 0.15 and the flight of 0.15, the button is usable again
             // about 0.3 seconds after the arrival.
             if (place->getOccupant() == this) place->setOccupant(nullptr);
         }),
         flightHome(previous), eng::CallFunc::create([this] { letterIsBack(); })}));
}

void Letter::confirm(float duration) {
    confirmed_ = true;
    if (place_) place_->setEnabled(false);
    const eng::Color3B confirmedColor = Settings::settings()->answerPalette().letterRight;
    if (duration > 0) {
        runAction(eng::TintTo::create(duration, confirmedColor));
    } else {
        setColor(confirmedColor);
    }
}

bool Letter::removeFromPlace() {
    if (!inPlace_) return false;
    // Cleared before the flight, so a second press on the way home returns false.
    inPlace_ = false;
    confirmed_ = false;
    if (place_) {
        if (place_->getOccupant() == this) place_->setOccupant(nullptr);
        place_->setEnabled(false);
    }
    // A tint started by confirm could still be running and would work against the tint of the
    // flight home.
    stopAllActions();
    // The configured colour is used, not the current one, which is still that of a placed or
    // confirmed letter.
    runAction(eng::Sequence::create(
        {flightHome(labelConfig_.color), eng::CallFunc::create([this] { letterIsBack(); })}));
    return true;
}

void Letter::letterIsBack() {
    // The box is forgotten on landing, not at the start, so getPlace still names it during the
    // flight.
    place_ = nullptr;
    AnswerMark::remove(this);
    if (home_) home_->setEnabled(true);
}

// The parts run together for the same time and end at once. The target is worked out when the
// action is built, which after a wrong letter is before the pause.
eng::FiniteTimeAction* Letter::flightHome(const eng::Color3B& color) const {
    std::vector<eng::FiniteTimeAction*> together = {
        eng::TintTo::create(kFlightDuration, color),
        motion::slideTo(const_cast<Letter*>(this),
                        eng::MoveTo::create(kFlightDuration, homePosition()), kFlightDuration,
                        homePosition())};
    if (getScale() != 1) together.push_back(eng::ScaleTo::create(kFlightDuration, 1));
    return eng::Spawn::create(together);
}

eng::Vec2 Letter::homePosition() const {
    // Without a button the tile's own position is the target, so it stays where it is and just
    // changes colour and scale.
    return home_ ? positionInParentOf(home_, this) : getPosition();
}
