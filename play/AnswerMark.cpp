/*
 * Draws a round badge with an icon and either attaches it to a node or leaves a fading copy on the
 * running scene. The two are told apart by name: kName for the mark on its target, kLastingName
 * for the copy. lastingMarks() looks for copies among the scene's direct children, so a copy must
 * not be added deeper in the tree.
 */
#include "play/AnswerMark.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

AnswerMark* AnswerMark::create(Kind kind, float diameter) {
    return eng::createAutoreleased(
        new AnswerMark, [&](AnswerMark* mark) { return mark->initWithKind(kind, diameter); });
}

bool AnswerMark::initWithKind(Kind kind, float diameter) {
    if (!init()) return false;
    kind_ = kind;
    setName(kName);
    return makeBadge(this, diameter,
                     eng::Label::createWithTTF(glyph(), kIconFont, diameter * 0.6f));
}

bool AnswerMark::makeBadge(eng::Node* node, float diameter, eng::Label* label) {
    eng::DrawNode* badge = eng::DrawNode::create();
    // Everything is checked before the node is touched, so a failure leaves it as it was.
    if (!node || !badge || !label) return false;
    node->setContentSize({diameter, diameter});
    node->setAnchorPoint({0.5f, 0.5f});
    // Lets a fade of the node, as in leaveBehind(), take the dot and the label with it.
    node->setCascadeOpacityEnabled(true);
    const eng::Vec2 middle(diameter / 2, diameter / 2);
    badge->drawDot(middle, diameter / 2, kBadgeColor);
    node->addChild(badge);
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(middle);
    node->addChild(label);
    return true;
}

AnswerMark* AnswerMark::attach(eng::Node* target, Kind kind) {
    if (!target) return nullptr;
    // Removed first, so that a target marked twice does not collect marks.
    remove(target);
    const eng::Size size = target->getContentSize();
    const float diameter = diameterFor(size.height);
    AnswerMark* mark = create(kind, diameter);
    if (!mark) return nullptr;
    // Inside the corner, so that a button at the edge of the screen shows all of it.
    const float inset = diameter * 0.15f;
    // On a target of 200 by 100, a diameter of 40 gives an inset of 6 and a centre at (174, 74).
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

float AnswerMark::diameterFor(float height) {
    const float pixelsPerPoint = eng::Stage::instance().getFrameScale();
    const float least =
        std::max(kMinDiameter, pixelsPerPoint > 0 ? kMinPixels / pixelsPerPoint : kMinDiameter);
    // The least diameter can exceed kMaxDiameter when a point covers few pixels. The upper bound
    // is raised with it, as std::clamp needs its bounds in order.
    return std::clamp(height * kRelativeDiameter, least, std::max(least, kMaxDiameter));
}

AnswerMark* AnswerMark::leaveBehind(eng::Node* target) {
    AnswerMark* own = find(target);
    eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!own || !scene) return nullptr;
    // The mark's box is in the target's coordinates, so the target's own transform takes it to
    // world space, scaling included, and its width there becomes the copy's diameter.
    const eng::Rect onScreen = target->getNodeToWorldTransform().applyToRect(own->getBoundingBox());
    AnswerMark* lasting = create(own->getKind(), onScreen.size.width);
    if (!lasting) return nullptr;
    // The target keeps its mark, hidden, so that what it was judged stays known.
    own->setVisible(false);
    lasting->setName(kLastingName);
    lasting->setPosition(scene->convertToNodeSpace({onScreen.midX(), onScreen.midY()}));
    scene->addChild(lasting, kLastingZOrder);
    lasting->runAction(
        eng::Sequence::create({eng::DelayTime::create(kLastingDuration),
                               eng::FadeOut::create(kFadeDuration), eng::RemoveSelf::create()}));
    return lasting;
}

std::vector<AnswerMark*> AnswerMark::lastingMarks() {
    std::vector<AnswerMark*> marks;
    const eng::Scene* scene = eng::Stage::instance().getRunningScene();
    if (!scene) return marks;
    for (const eng::Ptr<eng::Node>& child : scene->getChildren()) {
        auto* mark = dynamic_cast<AnswerMark*>(child.get());
        if (mark && mark->getName() == kLastingName) marks.push_back(mark);
    }
    return marks;
}

void AnswerMark::clearLastingOver(const eng::Node* target) {
    if (!target || !target->getParent()) return;
    // The target's box is in its parent's coordinates, hence the parent's transform here.
    const eng::Rect area =
        target->getParent()->getNodeToWorldTransform().applyToRect(target->getBoundingBox());
    // lastingMarks() returns a separate list, so removing marks from the scene does not disturb
    // the loop.
    for (AnswerMark* mark : lastingMarks()) {
        const eng::Vec2 middle = mark->getParent()->convertToWorldSpace(mark->getPosition());
        if (area.containsPoint(middle)) mark->removeFromParent();
    }
}
