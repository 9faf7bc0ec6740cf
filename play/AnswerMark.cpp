#include "play/AnswerMark.h"

#include <algorithm>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

AnswerMark* AnswerMark::create(Kind kind, float diameter) {
    return eng::createAutoreleased(
        new AnswerMark, [&](AnswerMark* mark) { return mark->initWithKind(kind, diameter); });
}

bool AnswerMark::initWithKind(Kind kind, float diameter) {
    if (!init()) return false;
    kind_ = kind;
    setName(kName);
    setContentSize({diameter, diameter});
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    const eng::Vec2 middle(diameter / 2, diameter / 2);

    eng::DrawNode* badge = eng::DrawNode::create();
    eng::Label* label = eng::Label::createWithTTF(glyph(), kIconFont, diameter * 0.6f);
    if (!badge || !label) return false;
    badge->drawDot(middle, diameter / 2, kBadgeColor);
    addChild(badge);
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(middle);
    addChild(label);
    return true;
}

AnswerMark* AnswerMark::attach(eng::Node* target, Kind kind) {
    if (!target) return nullptr;
    remove(target);
    const eng::Size size = target->getContentSize();
    const float diameter = std::clamp(size.height * kRelativeDiameter, kMinDiameter, kMaxDiameter);
    AnswerMark* mark = create(kind, diameter);
    if (!mark) return nullptr;
    // Inside the corner, so that a button at the edge of the screen shows all of it.
    const float inset = diameter * 0.15f;
    mark->setPosition(size.width - diameter / 2 - inset, size.height - diameter / 2 - inset);
    target->addChild(mark, 100);
    return mark;
}

void AnswerMark::remove(eng::Node* target) {
    if (target) target->removeChildByName(kName);
}

AnswerMark* AnswerMark::find(const eng::Node* target) {
    return target ? dynamic_cast<AnswerMark*>(target->getChildByName(kName)) : nullptr;
}
