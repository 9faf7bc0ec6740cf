/*
 * Makes a button out of a stretched one-pixel picture with the content laid over it.
 * initWithContent() sets size and colours first and fits the content afterwards, so the margins
 * refer to the final size. setContentTextColor() can be called again later to recolour the texts.
 */
#include "play/AnswerButton.h"

#include <functional>

#include "engine/core/Contrast.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "ui/BlockLayout.h"
#include "ui/Settings.h"

namespace {
// One white pixel, stretched and tinted into the rectangle.
constexpr const char* kPicture = "1.png";
}  // namespace

AnswerButton* AnswerButton::createWithContent(DataEntry* entry, eng::Node* content,
                                              const eng::Size& size, const Callback& callback) {
    return eng::createAutoreleased(new AnswerButton, [&](AnswerButton* button) {
        return button->initWithContent(entry, content, size, callback);
    });
}

bool AnswerButton::initWithContent(DataEntry* answerEntry, eng::Node* content,
                                   const eng::Size& size, const Callback& callback) {
    if (!initWithImage(kPicture, Settings::settings()->buttonColor, callback)) return false;
    const float pixels = eng::Stage::instance().getContentScaleFactor();
    eng::Node* picture = getNormalImage();
    // A one-pixel picture is 1 / pixels points wide, so the scale carries that factor: a width of
    // 200 at 2 pixels a point needs a scale of 400.
    picture->setScaleX(size.width * pixels);
    picture->setScaleY(size.height * pixels);
    const eng::Color3B idle = Settings::settings()->answerPalette().idle;
    setNormalColor(idle);
    // Disabling the button leaves its colour unchanged.
    setDisabledColor(idle);
    setContentSize(size);
    centerItems();
    entry = answerEntry;
    used = false;
    content_ = content;
    if (content) {
        addChild(content);
        layout::BlockContainerNode* block = layout::BlockContainerNode::createWithContainerAndBlock(
            this, layout::BlockNode::createWithNode(content));
        block->setRelativeMargins(kContentMargin);
        block->doLayout();
        setContentTextColor(eng::contrast::readableOn(idle));
    }
    return true;
}

// Walks the whole tree below the content, as labels may be nested, and keeps each label's own
// alpha. Without content it does nothing.
void AnswerButton::setContentTextColor(const eng::Color3B& color) {
    std::function<void(eng::Node*)> paint = [&](eng::Node* node) {
        if (auto* label = dynamic_cast<eng::Label*>(node))
            label->setTextColor({color.r, color.g, color.b, label->getTextColor().a});
        for (const eng::Ptr<eng::Node>& child : node->getChildren()) paint(child.get());
    };
    if (content_) paint(content_);
}
