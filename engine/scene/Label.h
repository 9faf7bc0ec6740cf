#pragma once

#include <string>
#include <vector>

#include "engine/core/Ptr.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/BitmapFont.h"
#include "engine/scene/Node.h"

namespace eng {

class RenderDevice;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// Text in a system font (by name), a TrueType file or a bitmap font. The content size comes from
// the font's real metrics: the widest line by the number of lines times the line height, or the
// dimensions when they are set. Text wraps at the dimensions' width (or the maximum line width)
// at spaces and between CJK characters. A system or TrueType label is rendered to one texture
// the first time it is drawn and again only when its text, font, size, wrap width or alignment
// change. That texture holds the text in its colour (text colour times displayed colour), so it
// is drawn without colour modulation, and with alpha modulation only when not opaque; a new
// colour renders the texture once more, without laying the text out again. A bitmap font label
// tints its glyphs. Anchored at its centre.
class Label : public Node {
  public:
    enum class FontKind { System, TrueType, Bitmap };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // A missing font file falls back to the default font, with a line on stderr.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // Null, with a line on stderr, when the font cannot be loaded.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::Left,
                                   float maxLineWidth = 0);
    bool init() override;

    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color) {
        textColor_ = color;
        noteVisualChange();
    }
    [[nodiscard]] const Color4B& getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, vAlignment_); }
    void setVerticalAlignment(TextVAlignment alignment) { setAlignment(hAlignment_, alignment); }
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // A fixed box in points; 0 for a side that follows the text.
    void setDimensions(float width, float height);
    [[nodiscard]] const Size& getDimensions() const { return dimensions_; }
    // Wraps at this width without fixing the box (0: no wrapping).
    void setMaxLineWidth(float width);
    [[nodiscard]] float getMaxLineWidth() const { return maxLineWidth_; }
    void enableItalics();
    void disableItalics();
    [[nodiscard]] bool isItalic() const { return italic_; }
    // The distance between baselines in points: the font's unless set.
    [[nodiscard]] float getLineHeight() const;
    void setLineHeight(float height);

    void setSystemFontName(const std::string& name);
    [[nodiscard]] const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    [[nodiscard]] float getSystemFontSize() const { return fontSize_; }
    // Switches to a TrueType file (resolved through the search paths).
    void setTTFFontFile(const std::string& fontFile);
    [[nodiscard]] FontKind getFontKind() const { return kind_; }
    // The language of this label's text when it differs from the stage's (empty: the stage's).
    void setTextLanguage(const std::string& code);
    [[nodiscard]] const std::string& getTextLanguage() const;
    // What the rasterizer is asked for (name or full path, size in frame pixels).
    [[nodiscard]] FontSpec getFontSpec() const;

    [[nodiscard]] std::size_t getLineCount() const { return lines_.size(); }
    [[nodiscard]] const std::vector<std::string>& getLines() const { return lines_; }
    // How many times the text was rendered to a texture (a new colour counts).
    [[nodiscard]] unsigned getRenderCount() const { return renderCount_; }

    void draw(RenderContext& context, const AffineTransform& transform) override;

  protected:
    Label();

  private:
    bool initWithFont(FontKind kind, const std::string& text, const std::string& font, float size,
                      const Size& dimensions, TextHAlignment h, TextVAlignment v);
    // Lines and content size from the current text and font; marks the texture stale.
    void relayout();
    [[nodiscard]] float measureLine(const std::string& line) const;
    [[nodiscard]] float alignedX(float lineWidth) const;
    [[nodiscard]] float blockTop(float textHeight) const;
    void renderTexture(RenderDevice& device, Color3B colour);
    void layoutGlyphs();
    void drawGlyphs(RenderContext& context, const AffineTransform& transform, Color4B tint);

    struct GlyphQuad {
        Rect target;  // in the node's space
        Rect source;
        int page;
    };

    FontKind kind_ = FontKind::System;
    std::string text_;
    std::string fontName_;  // system font name, or the TrueType file as given
    std::string fontPath_;  // the resolved TrueType file
    float fontSize_ = 12;
    bool italic_ = false;
    Size dimensions_;
    float maxLineWidth_ = 0;
    float lineHeight_ = 0;        // 0: the font's
    std::string language_;        // empty: the stage's
    std::string layoutLanguage_;  // the language the lines were laid out in
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    Ptr<BitmapFont> bitmapFont_;

    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    float layoutScale_ = 1;  // frame pixels per point when laid out
    std::vector<GlyphQuad> glyphs_;
    Ptr<Texture> texture_;
    Color3B textureColour_;  // the colour texture_ holds
    Size textureSize_;       // in points
    float textureTop_ = 0;   // the picture's top edge in the node's space
    const RenderDevice* textureDevice_ = nullptr;
    bool textureStale_ = true;
    unsigned renderCount_ = 0;
};

}  // namespace eng
