/*
 * Lays out text in points and draws it either as glyph quads from a bitmap font or as one texture
 * from the rasterizer. Setters that change something call relayout, which wraps and measures the
 * lines, sets the content size, and then builds the quads or marks the texture stale. The texture
 * itself is made in draw, when the device and the final colour are known. Sizes for the rasterizer
 * are multiplied by layoutScale_ and its measurements divided by it, while bitmap fonts use the
 * stage's content scale factor instead.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Utf8.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Stage.h"
#include "engine/scene/TextLayout.h"
#include "engine/storage/Files.h"

namespace eng {
namespace {

// May return null, which callers must check; the warning is printed once per run, not once per
// label.
TextRasterizer* rasterizer() {
    TextRasterizer* r = Stage::instance().getTextRasterizer();
    if (!r) {
        static bool warned = false;
        if (!warned)
            std::fprintf(stderr, "Label: no text rasterizer is set; labels measure as empty\n");
        warned = true;
    }
    return r;
}

// A system font given as a font file of the content ("fonts/Icons.ttf") is used from its full
// path; any other name goes to the rasterizer as a family name.
std::string systemFontFile(const std::string& name) {
    // Case counts, and the name must be longer than the suffix itself.
    auto endsWith = [&](const char* suffix) {
        std::string s(suffix);
        return name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (!endsWith(".ttf") && !endsWith(".otf") && !endsWith(".ttc")) return {};
    return Files::instance().fullPathForFilename(name);
}

}  // namespace

Label::Label() = default;

Label* Label::create() {
    return createAutoreleased(new Label, [](Label* l) { return l->init(); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions, TextHAlignment h,
                                   TextVAlignment v) {
    return createAutoreleased(new Label, [&](Label* l) {
        return l->initWithFont(FontKind::System, text, fontName, fontSize, dimensions, h, v);
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    return createAutoreleased(new Label, [&](Label* l) {
        return l->initWithFont(FontKind::TrueType, text, fontFile, fontSize, dimensions, h, v);
    });
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment h, float maxLineWidth) {
    return createAutoreleased(new Label, [&](Label* l) {
        // Set before initWithFont, whose relayout already wraps to this width.
        l->maxLineWidth_ = maxLineWidth;
        return l->initWithFont(FontKind::Bitmap, text, fntFile, 0, Size(), h, TextVAlignment::Top);
    });
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

// Stores all settings before the first layout, since relayout reads them. A bitmap font that
// cannot be loaded fails the label, whereas a missing TrueType file falls back to the default
// font.
bool Label::initWithFont(FontKind kind, const std::string& text, const std::string& font,
                         float size, const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!init()) return false;
    kind_ = kind;
    text_ = text;
    fontName_ = font;
    fontSize_ = size;
    dimensions_ = dimensions;
    hAlignment_ = h;
    vAlignment_ = v;
    if (kind == FontKind::Bitmap) {
        bitmapFont_ = BitmapFont::fontForFile(font);
        if (!bitmapFont_) return false;
    } else if (kind == FontKind::TrueType) {
        // Runs relayout itself, hence the early return instead of laying out twice.
        setTTFFontFile(font);
        return true;
    } else {
        fontPath_ = systemFontFile(font);
    }
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text again every frame costs neither a layout nor a new texture.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (dimensions_ == Size(width, height)) return;
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    relayout();
}

void Label::enableItalics() {
    if (italic_) return;
    italic_ = true;
    relayout();
}

void Label::disableItalics() {
    if (!italic_) return;
    italic_ = false;
    relayout();
}

// A height of 0 or less brings back the font's own line height.
void Label::setLineHeight(float height) {
    if (height == lineHeight_) return;
    lineHeight_ = height;
    relayout();
}

void Label::setSystemFontName(const std::string& name) {
    // The kind is compared too, because the same name may have been set as a TrueType file or a
    // bitmap font.
    if (kind_ == FontKind::System && name == fontName_) return;
    kind_ = FontKind::System;
    fontName_ = name;
    fontPath_ = systemFontFile(name);
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setTTFFontFile(const std::string& fontFile) {
    kind_ = FontKind::TrueType;
    fontName_ = fontFile;
    fontPath_ = Files::instance().fullPathForFilename(fontFile);
    if (fontPath_.empty())
        std::fprintf(stderr, "Label: font file not found: %s (using the default font)\n",
                     fontFile.c_str());
    relayout();
}

// Describes the font in pixels: size 20 at a layout scale of 2 asks for 40. A TrueType label
// passes its path even when that is empty, which selects the default font; a system font passes a
// resolved file path if it has one and its family name otherwise.
FontSpec Label::getFontSpec() const {
    FontSpec fontSpec;
    fontSpec.name = kind_ == FontKind::TrueType || !fontPath_.empty() ? fontPath_ : fontName_;
    fontSpec.size = fontSize_ * layoutScale_;
    fontSpec.italic = italic_;
    fontSpec.language = getTextLanguage();
    return fontSpec;
}

void Label::setTextLanguage(const std::string& code) {
    if (code == language_) return;
    language_ = code;
    relayout();
}

// The label's own language wins over the stage's. Since the stage's can change without a call
// here, draw compares the result with layoutLanguage_.
const std::string& Label::getTextLanguage() const {
    return language_.empty() ? Stage::instance().getTextLanguage() : language_;
}

// Returns points for every kind of font: bitmap widths come in page pixels, rasterizer widths in
// pixels at the layout scale. Without a font or rasterizer the width is 0.
float Label::measureLine(const std::string& line) const {
    if (kind_ == FontKind::Bitmap)
        return bitmapFont_ ? bitmapFont_->measure(line) / Stage::instance().getContentScaleFactor()
                           : 0;
    TextRasterizer* r = rasterizer();
    return r ? r->measure(getFontSpec(), line).width / layoutScale_ : 0;
}

float Label::getLineHeight() const {
    if (lineHeight_ > 0) return lineHeight_;
    if (kind_ == FontKind::Bitmap)
        return bitmapFont_
                   ? bitmapFont_->getLineHeight() / Stage::instance().getContentScaleFactor()
                   : 0;
    TextRasterizer* r = rasterizer();
    // Line height belongs to the font, so empty text is enough to measure it.
    return r ? r->measure(getFontSpec(), "").lineHeight / layoutScale_ : 0;
}

void Label::relayout() {
    noteVisualChange();
    // Must come before any measuring, because getFontSpec and measureLine read the scale. The
    // lower bound of 0.01 keeps the divisions by it away from zero.
    layoutScale_ =
        kind_ == FontKind::Bitmap ? 1.0f : std::max(Stage::instance().getFrameScale(), 0.01f);
    layoutLanguage_ = getTextLanguage();
    // A fixed box width takes precedence over the maximum line width.
    float wrapWidth = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    lines_ = text::wrap(text_, wrapWidth, [this](const std::string& s) { return measureLine(s); });
    lineWidths_.clear();
    float widest = 0;
    for (const std::string& line : lines_) {
        lineWidths_.push_back(measureLine(line));
        widest = std::max(widest, lineWidths_.back());
    }
    // Empty text gets no height, however many lines the wrapping returns.
    float textHeight = text_.empty() ? 0 : getLineHeight() * float(lines_.size());
    // Each fixed dimension replaces the measured one on its own, so a label can have a set width
    // and a height that follows its text.
    setContentSize({dimensions_.width > 0 ? dimensions_.width : widest,
                    dimensions_.height > 0 ? dimensions_.height : textHeight});
    // Merely marked here: several setters called before the next draw lead to one rendering.
    textureStale_ = true;
    // Comes last, as the alignment helpers read the content size and line widths set above.
    if (kind_ == FontKind::Bitmap) layoutGlyphs();
}

// Gives the left edge of a line: 60 points wide in a content width of 100, it starts at 0, 20 or
// 40.
float Label::alignedX(float lineWidth) const {
    float room = getContentSize().width - lineWidth;
    switch (hAlignment_) {
        case TextHAlignment::Left:
            return 0;
        case TextHAlignment::Center:
            return room / 2;
        case TextHAlignment::Right:
            return room;
    }
    return 0;
}

// Distance from the content's top to the first line's top.
float Label::blockTop(float textHeight) const {
    // Negative when the text is taller than the box: 30 points of text in a box of 20 give -5 for
    // Center and -10 for Bottom.
    float room = getContentSize().height - textHeight;
    switch (vAlignment_) {
        case TextVAlignment::Top:
            return 0;
        case TextVAlignment::Center:
            return room / 2;
        case TextVAlignment::Bottom:
            return room;
    }
    return 0;
}

// Rasterizes all lines into one texture with the colour baked in, and records where its top lies
// in the node's space.
void Label::renderTexture(RenderDevice& device, Color3B colour) {
    // This state is recorded before the early returns, so text that yields no picture is not tried
    // again at every draw.
    textureStale_ = false;
    textureDevice_ = &device.textureOwner();
    texture_ = nullptr;
    textureColour_ = colour;
    TextRasterizer* r = rasterizer();
    if (!r || text_.empty()) return;
    float scale = layoutScale_;
    float lineHeight = getLineHeight();
    int width = static_cast<int>(std::ceil(getContentSize().width * scale));
    // A line wider than a fixed box widens the picture (a hair of float error does not).
    for (float lineWidth : lineWidths_)
        width = std::max(width, static_cast<int>(std::ceil(lineWidth * scale - 0.01f)));
    // Text taller than a fixed box overflows it on the side its vertical alignment leaves open.
    float textHeight = lineHeight * float(lines_.size());
    float top = blockTop(textHeight);
    // The node's y axis points up, so a negative top raises the texture above the box. With 30
    // points of text centred in a box of 20, top is -5 and the texture spans y = 25 down to -5;
    // inside the picture the text then starts at 0.
    textureTop_ = getContentSize().height - std::min(top, 0.0f);
    top = std::max(top, 0.0f);
    int height = static_cast<int>(std::ceil(std::max(getContentSize().height, textHeight) * scale));
    if (width <= 0 || height <= 0) return;
    // The lines were measured when they were laid out; the rasterizer draws them all at once.
    std::vector<PlacedLine> placed;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // A blank line needs no drawing, but its index still counts, so the lines below keep their
        // distance.
        if (lines_[i].empty()) continue;
        placed.push_back({lines_[i],
                          static_cast<float>(std::lround(alignedX(lineWidths_[i]) * scale)),
                          (top + lineHeight * float(i)) * scale, lineHeight * scale});
    }
    Image picture = r->renderLines(getFontSpec(), placed, width, height, colour);
    texture_ = device.createTexture(picture);
    // Taken from the rounded-up pixel size, not from the content size: 33.3 points at scale 2 need
    // 67 pixels, which is 33.5 points. Using 33.3 would squeeze the texture slightly when drawn.
    textureSize_ = Size(float(width) / scale, float(height) / scale);
    ++renderCount_;
}

// Places one quad per visible glyph, in points with y upwards, while the font's offsets are page
// pixels with y downwards.
void Label::layoutGlyphs() {
    glyphs_.clear();
    if (!bitmapFont_) return;
    float points = 1 / Stage::instance().getContentScaleFactor();
    float lineHeight = getLineHeight();
    float top = getContentSize().height - blockTop(lineHeight * float(lines_.size()));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        float lineTop = top - lineHeight * float(i);
        float pen = alignedX(lineWidths_[i]);
        char32_t previous = 0;
        for (char32_t c : utf8::decode(lines_[i])) {
            const BitmapFont::Glyph* g = bitmapFont_->glyph(c);
            // Skipping and kerning follow BitmapFont::measure, so the pen ends where the measured
            // width says, and the alignment fits.
            if (!g) continue;
            pen += bitmapFont_->kerning(previous, c) * points;
            previous = c;
            // The rectangle starts at the glyph's bottom: with lineTop 40, yOffset 3, height 10
            // and one point per pixel, that is y = 27.
            Rect target(pen + g->xOffset * points,
                        lineTop - (g->yOffset + g->source.size.height) * points,
                        g->source.size.width * points, g->source.size.height * points);
            // Glyphs without an area, such as a space, add no quad but still move the pen.
            if (target.size.width > 0 && target.size.height > 0)
                glyphs_.push_back({target, g->source, g->page});
            pen += g->xAdvance * points;
        }
    }
}

void Label::drawGlyphs(RenderContext& context, const AffineTransform& transform, Color4B tint) {
    AffineTransform slanted = transform;
    // Bitmap fonts have no italic face, so the quads are sheared: a point 10 above the node's
    // bottom moves 2 to the right. Layout and content size stay as they were.
    if (italic_) slanted = transform * AffineTransform{1, 0, 0.2f, 1, 0, 0};
    for (const GlyphQuad& glyph : glyphs_)
        context.drawQuad(bitmapFont_->page(glyph.page), glyph.source, glyph.target, slanted, tint);
}

// Combines the text colour with the node's displayed colour and opacity, then draws the stored
// quads or the texture, refreshing the latter first if needed.
void Label::draw(RenderContext& context, const AffineTransform& transform) {
    const Color3B& displayed = getDisplayedColor();
    Color3B colour{static_cast<std::uint8_t>(textColor_.r * displayed.r / 255),
                   static_cast<std::uint8_t>(textColor_.g * displayed.g / 255),
                   static_cast<std::uint8_t>(textColor_.b * displayed.b / 255)};
    Color4B tint =
        context.tint(colour, static_cast<std::uint8_t>(textColor_.a * getDisplayedOpacity() / 255));
    // An invisible label returns before any layout or rendering work.
    if (tint.a == 0) return;
    if (kind_ == FontKind::Bitmap) {
        drawGlyphs(context, transform, tint);
        return;
    }
    // A new view scale, language or device means new pixels; otherwise the texture stays as it is.
    if (std::max(Stage::instance().getFrameScale(), 0.01f) != layoutScale_ ||
        getTextLanguage() != layoutLanguage_)
        relayout();
    // Checked after the relayout above, which sets textureStale_. The colour is part of the test
    // because it is baked into the pixels; opacity is not, so fading a label reuses its texture.
    if (textureStale_ || textureDevice_ != &context.device().textureOwner() ||
        colour != textureColour_)
        renderTexture(context.device(), colour);
    if (!texture_) return;
    Rect target(0, textureTop_ - textureSize_.height, textureSize_.width, textureSize_.height);
    // The colour is in the texture: only the opacity is left to the draw.
    context.drawQuad(texture_,
                     Rect(0, 0, float(texture_->pixelWidth()), float(texture_->pixelHeight())),
                     target, transform, Color4B(Color3B::WHITE, tint.a));
}

}  // namespace eng
