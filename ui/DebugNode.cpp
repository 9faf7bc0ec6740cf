/*
 * Draws an overlay on a target node from two draw nodes, one for the outline and one for the
 * anchor dot. The overlay remembers the anchor and size it last drew, and each visit compares them
 * with the target's, so the shapes are rebuilt only after a change.
 */
#include "ui/DebugNode.h"

#include "engine/scene/DrawNode.h"

namespace {

constexpr int kDebugZOrder = 1000;
constexpr float kDotRadius = 8;
const eng::Color4F kFill(0, 0, 1, 0.2f);
const eng::Color4F kBlue(0, 0, 1, 1);

}  // namespace

DebugNode* DebugNode::create(eng::Node* target) {
    return eng::createAutoreleased(
        new DebugNode, [target](DebugNode* node) { return node->initWithTarget(target); });
}

bool DebugNode::initWithTarget(eng::Node* target) {
    if (!target || !Node::init()) return false;
    outline_ = eng::DrawNode::create();
    dot_ = eng::DrawNode::create();
    if (!outline_ || !dot_) return false;
    addChild(outline_);
    addChild(dot_);
    target_ = target;
    setPosition(0, 0);
    // The target's child list now holds the overlay. target_ is set by this point because redraw
    // reads it.
    target->addChild(this, kDebugZOrder);
    redraw();
    return true;
}

void DebugNode::visit(eng::RenderContext& context, const eng::AffineTransform& parentTransform) {
    // Checked before the children are visited, so a change shows in the same frame.
    if (target_->getAnchorPoint() != drawnAnchor_ || target_->getContentSize() != drawnSize_)
        redraw();
    Node::visit(context, parentTransform);
}

void DebugNode::redraw() {
    drawnAnchor_ = target_->getAnchorPoint();
    drawnSize_ = target_->getContentSize();
    eng::Vec2 corners[4] = {{0, 0},
                            {drawnSize_.width, 0},
                            {drawnSize_.width, drawnSize_.height},
                            {0, drawnSize_.height}};
    outline_->clear();
    outline_->drawPolygon(corners, 4, kFill, 1, kBlue);
    dot_->clear();
    // The anchor is a fraction of the size: (0.5, 0.5) on 200 × 100 puts the dot at (100, 50).
    dot_->drawDot({drawnAnchor_.x * drawnSize_.width, drawnAnchor_.y * drawnSize_.height},
                  kDotRadius, kBlue);
}
