#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"
#include "engine/core/Types.h"
#include "ui/BaseObject.h"
#include "ui/NodeObject.h"

struct LabelConfig;
namespace eng {
class Node;
}

// Rich text: markup that mixes plain text, sub- and superscripts, coloured or italic runs,
// inline pictures, the caller's nodes and line breaks, laid out in lines no wider than a given
// width into one container node. Questions, answers, table cells and result messages use it.
//
// Layout consumes the parsed objects (a split text keeps only what went on its line), so a
// RichString is laid out once after each setString.
class RichString : public eng::Object {
  public:
    static RichString* create(const std::string& text, const LabelConfig& config, float scale);
    bool init(const std::string& text, const LabelConfig& config, float scale);

    // The style of plain text: font kind and name, size × scale, colour.
    void setLabelConfig(const LabelConfig& config, float scale);
    // New markup; the next layout parses it again.
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return text_; }

    // Parses if needed and lays the text out in lines of at most `maxWidth` (0 or less:
    // unbounded). `nodes` (may be null) supplies the nodes named by "\node{...}"; `maxHeight`
    // is not used. The container's anchor is (0, 0) and its size that of the text.
    eng::Node* createNodeWithObjects(const RichNodeMap* nodes, float maxWidth, float maxHeight);

    // Centre each line within the widest one.
    bool centered = false;
    // Extra space between consecutive lines.
    float lineSpacing = 0;

    [[nodiscard]] const std::vector<eng::Ptr<BaseObject>>& objects() const { return objects_; }
    [[nodiscard]] bool ttfFlag() const { return ttfFlag_; }
    [[nodiscard]] const std::string& fontName() const { return fontName_; }
    [[nodiscard]] float fontSize() const { return fontSize_; }
    [[nodiscard]] const eng::Color3B& color() const { return color_; }

    // Lines closed before the rest of a text is dropped.
    static constexpr int kMaxLines = 100;

  private:
    RichString() = default;
    void parse(const RichNodeMap* nodes);
    eng::Node* createNodes(float maxWidth, float maxHeight);

    std::string text_;
    std::vector<eng::Ptr<BaseObject>> objects_;
    bool ttfFlag_ = false;
    std::string fontName_;
    eng::Color3B color_;
    float fontSize_ = 20;
};
