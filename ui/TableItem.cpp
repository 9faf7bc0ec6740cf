/*
 * Gives a horizontal box a thin separator line along its bottom edge. The line is a small node
 * scaled to the wanted length, and layoutLine recomputes its position and scale whenever the box
 * size or the offsets change. initWithSize creates the line before setting the size, so that first
 * size change already lays it out.
 */
#include "ui/TableItem.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"

eng::Node* createTableLine(const eng::Color3B& color) {
    eng::Node* line = eng::Sprite::create("1.png");
    if (!line) line = eng::ColorLayer::create(eng::Color4B(255, 255, 255, 255), 1, 1);
    if (line) line->setColor(color);
    return line;
}

void stretchTableLine(eng::Node* line, float width, float height) {
    if (!line) return;
    const eng::Size& size = line->getContentSize();
    // Scale is relative to the node's own size: a width of 4 stretched to 200 needs 50. A zero
    // side is left alone to avoid dividing by it.
    if (size.width > 0) line->setScaleX(width / size.width);
    if (size.height > 0) line->setScaleY(height / size.height);
}

TableItem* TableItem::create(const eng::Size& size) {
    return eng::createAutoreleased(new TableItem(),
                                   [&](TableItem* item) { return item->initWithSize(size); });
}

bool TableItem::initWithSize(const eng::Size& size) {
    if (!HBox::init()) return false;
    separator_ = createTableLine(kLineColor);
    if (separator_) {
        separator_->setAnchorPoint({0, 0});
        addChild(separator_, -2);
    }
    setContentSize(size);
    return true;
}

void TableItem::setContentSize(const eng::Size& size) {
    HBox::setContentSize(size);
    layoutLine();
}

void TableItem::setLineOffsets(float left, float right) {
    lineLeft_ = left;
    lineRight_ = right;
    layoutLine();
}

void TableItem::layoutLine() {
    if (!separator_) return;
    float length = getContentSize().width - lineRight_ - lineLeft_;
    float x = lineLeft_;
    // Offsets of 60 and 50 in a width of 100 leave -10, so the line shrinks to length 1 at the
    // left edge instead of being mirrored by a negative scale.
    if (length <= 1) {
        length = 1;
        x = 0;
    }
    separator_->setPosition(x, 0);
    stretchTableLine(separator_, length, 1);
}
