/*
 * Turns a label configuration into an engine label: the type picks the factory, the alignment is
 * translated to the engine's enum, and the colour is applied to the label that was made. The
 * overload taking a class number looks the configuration up in the settings and passes it on.
 */
#include "ui/LabelHelpers.h"

#include "engine/scene/Label.h"
#include "ui/Settings.h"

namespace {

eng::TextHAlignment horizontalAlignment(int alignment) {
    switch (alignment) {
        case LabelConfig::AlignLeft:
            return eng::TextHAlignment::Left;
        case LabelConfig::AlignRight:
            return eng::TextHAlignment::Right;
        // The configuration stores a plain int, so a value outside the enum is centred too.
        default:
            return eng::TextHAlignment::Center;
    }
}

}  // namespace

eng::Label* createLabel(const std::string& text, const LabelConfig& config, float scale) {
    const eng::TextHAlignment align = horizontalAlignment(config.alignment);
    const eng::TextVAlignment top = eng::TextVAlignment::Top;
    eng::Label* label = nullptr;
    switch (config.type) {
        case LabelConfig::SystemFont:
            label = eng::Label::createWithSystemFont(text, config.fontName, config.fontSize * scale,
                                                     eng::Size(), align, top);
            break;
        case LabelConfig::TrueTypeFont:
            label = eng::Label::createWithTTF(text, config.fontName, config.fontSize * scale,
                                              eng::Size(), align, top);
            break;
        case LabelConfig::BitmapFont:
            label = eng::Label::createWithBMFont(config.fontName, text, align);
            break;
        default:
            return nullptr;
    }
    // A factory can return null, which goes to the caller uncoloured.
    if (label) label->setColor(config.color);
    return label;
}

eng::Label* createLabel(const std::string& text, int labelClass, float scale) {
    return createLabel(text, Settings::settings()->getLabelCfg(labelClass), scale);
}
