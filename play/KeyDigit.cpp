/*
 * Puts a numbered badge on a node and finds it again by its child name, so no caller has to keep a
 * pointer to it. attach works out the corner place and hands over to attachAt, which removes the
 * old badge before adding a new one, so a node holds one at a time.
 */
#include "play/KeyDigit.h"

#include <string>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "play/AnswerMark.h"
#include "ui/LabelHelpers.h"
#include "ui/Settings.h"

KeyDigit* KeyDigit::attach(eng::Node* target, int digit) {
    if (!target) return nullptr;
    remove(target);
    const eng::Size size = target->getContentSize();
    // As large as the answer marks, which are made to be read at every screen class.
    const float diameter = AnswerMark::diameterFor(size.height);
    // On a button 100 high with a diameter of 40, the inset is 6 and the centre is (26, 74), which
    // leaves 6 points free to the left and above.
    const float inset = diameter * 0.15f;
    return attachAt(target, digit, {inset + diameter / 2, size.height - inset - diameter / 2},
                    diameter);
}

KeyDigit* KeyDigit::attachAt(eng::Node* target, int digit, eng::Vec2 centre, float diameter) {
    if (!target) return nullptr;
    remove(target);
    auto* badge = eng::createAutoreleased(
        new KeyDigit, [&](KeyDigit* node) { return node->initWithDigit(digit, diameter); });
    // The former badge is already gone at this point, so a failure leaves the target without one.
    if (!badge) return nullptr;
    badge->setPosition(centre);
    target->addChild(badge, 1);
    return badge;
}

void KeyDigit::remove(eng::Node* target) {
    if (KeyDigit* badge = find(target)) badge->removeFromParent();
}

KeyDigit* KeyDigit::find(const eng::Node* target) {
    // A child with this name but of another type gives null, as does a null target, which lets
    // remove take either.
    return target ? dynamic_cast<KeyDigit*>(target->getChildByName(kName)) : nullptr;
}

bool KeyDigit::initWithDigit(int digit, float diameter) {
    if (!init()) return false;
    digit_ = digit;
    // find depends on this name; without it old badges would pile up.
    setName(kName);
    return AnswerMark::makeBadge(this, diameter,
                                 createLabel(std::to_string(digit),
                                             LabelConfig(Settings::settings()->fontName,
                                                         diameter * 0.7f, eng::Color3B::WHITE),
                                             1.0f));
}
