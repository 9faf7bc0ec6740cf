/*
 * Builds a hidden panel with one line of text and, at each show(), runs a timed sequence over it.
 * The sequence keeps the line up, ends the wait for a second press, then fades the line and hides
 * it. The flag waiting_ is shared between show() and that sequence, and isWaiting() reports it.
 */
#include "menus/QuitNote.h"

#include "engine/actions/Actions.h"
#include "engine/scene/DrawNode.h"
#include "services/Localization.h"
#include "ui/LabelHelpers.h"
#include "ui/NodeGeometry.h"
#include "ui/Settings.h"

namespace {

constexpr int kLabelConfig = 3;
constexpr float kPadding = 10;
constexpr eng::Color4F kPanelColor{0.08f, 0.08f, 0.08f, 0.92f};
constexpr int kActionTag = 0x7117;

}  // namespace

QuitNote* QuitNote::create(float width) {
    return eng::createAutoreleased(new QuitNote,
                                   [width](QuitNote* note) { return note->initWithWidth(width); });
}

bool QuitNote::initWithWidth(float width) {
    if (!init()) return false;
    setName(kName);
    // Lets the fade in show(), which changes this node's opacity, reach the panel and the label.
    setCascadeOpacityEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    LabelConfig config = Settings::settings()->getLabelCfg(kLabelConfig);
    config.color = {255, 255, 255};
    eng::Label* label = createLabel(Localization::getInstance()->localize(kTextKey), config, 1.0f);
    eng::DrawNode* panel = eng::DrawNode::create();
    if (!label || !panel) return false;
    // At a width of 300 the text gets 280, and the padding added again below brings the panel to
    // 300.
    scaleNode(label, width - 2 * kPadding);
    const eng::Size text = scaledSize(label);
    const eng::Size size(text.width + 2 * kPadding, text.height + 2 * kPadding);
    setContentSize(size);
    panel->drawSolidRect({0, 0}, {size.width, size.height}, kPanelColor);
    addChild(panel);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({size.width / 2, size.height / 2});
    addChild(label);
    setVisible(false);
    return true;
}

void QuitNote::show() {
    // A sequence left from an earlier show() would end the new wait too soon.
    stopActionByTag(kActionTag);
    waiting_ = true;
    setVisible(true);
    // The last fade leaves the node transparent, and showing it again does not undo that.
    setOpacity(255);
    // The wait ends after 3 seconds, before the 0.2 second fade, so a key during the fade counts
    // as a first press.
    eng::Action* wait =
        eng::Sequence::create({eng::DelayTime::create(kShownDuration),
                               eng::CallFunc::create([this] { waiting_ = false; }),
                               eng::FadeOut::create(kFadeDuration), eng::Hide::create()});
    wait->setTag(kActionTag);
    runAction(wait);
}
