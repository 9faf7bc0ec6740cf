#include "play/AnswerButton.h"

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
    picture->setScaleX(size.width * pixels);
    picture->setScaleY(size.height * pixels);
    setNormalColor(kNormalColor);
    setDisabledColor(kNormalColor);
    setContentSize(size);
    centerItems();
    entry = answerEntry;
    used = false;
    if (content) {
        addChild(content);
        layout::BlockContainerNode* block = layout::BlockContainerNode::createWithContainerAndBlock(
            this, layout::BlockNode::createWithNode(content));
        block->setRelativeMargins(kContentMargin);
        block->doLayout();
    }
    return true;
}
