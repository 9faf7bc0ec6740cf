/*
 * Turns markup into one container node in two stages: parsing makes a list of layout objects in
 * the current style, and layout fills lines with them and stacks the lines. setString empties the
 * list, and an empty list is what makes the next createNodeWithObjects parse. LineFiller offers
 * each object the width left on the line and carries what remains to the next line.
 */
#include "ui/RichString.h"

#include <algorithm>

#include "ui/LabelConfig.h"
#include "ui/LineOfNodes.h"
#include "ui/ParameterSet.h"
#include "ui/RichStringParser.h"

namespace {

constexpr float kUnboundedWidth = 1000000;

}  // namespace

RichString* RichString::create(const std::string& text, const LabelConfig& config, float scale) {
    return eng::createAutoreleased(
        new RichString(), [&](RichString* string) { return string->init(text, config, scale); });
}

bool RichString::init(const std::string& text, const LabelConfig& config, float scale) {
    text_ = text;
    setLabelConfig(config, scale);
    lineSpacing = 0;
    centered = false;
    return true;
}

// Leaves objects_ alone: once objects exist, a new style takes effect only after setString forces
// another parse.
void RichString::setLabelConfig(const LabelConfig& config, float scale) {
    // A bitmap font is shown with the system font of that name.
    ttfFlag_ = config.type == LabelConfig::TrueTypeFont;
    fontName_ = config.fontName;
    fontSize_ = config.fontSize * scale;
    color_ = config.color;
}

void RichString::setString(const std::string& text) {
    text_ = text;
    objects_.clear();
}

eng::Node* RichString::createNodeWithObjects(const RichNodeMap* nodes, float maxWidth,
                                             float maxHeight) {
    if (objects_.empty()) parse(nodes);
    return createNodes(maxWidth, maxHeight);
}

void RichString::parse(const RichNodeMap* nodes) {
    // This set is the base of every command's own parameters, so "\text[font-size=30]{...}"
    // changes the size and inherits the font and colour.
    ParameterSet* base = ParameterSet::create();
    base->add("ttf-flag", ttfFlag_ ? 1 : 0);
    base->add("font-name", fontName_);
    base->add("font-size", fontSize_);
    base->add("color-red", static_cast<int>(color_.r));
    base->add("color-green", static_cast<int>(color_.g));
    base->add("color-blue", static_cast<int>(color_.b));
    objects_ = RichStringParser(base, nodes).parse(text_);
}

namespace {

// Fills lines object by object; `pending` is what did not fit on the line before.
class LineFiller {
  public:
    explicit LineFiller(float width) : width_(width) {}

    void run(const std::vector<eng::Ptr<BaseObject>>& objects) {
        std::size_t next = 0;
        eng::Ptr<BaseObject> pending;
        while (static_cast<int>(lines_.size()) < RichString::kMaxLines) {
            BaseObject* object = pending                 ? pending.get()
                                 : next < objects.size() ? objects[next++].get()
                                                         : nullptr;
            if (!object) break;
            // `pending` may hold the last reference to the object, so another is taken before it
            // is reset.
            eng::Ptr<BaseObject> keepAlive = object;
            pending.reset();
            // An empty line has to take something, or an object that never fits would be carried
            // from line to line until kMaxLines. keepOnLine forces a script to stay beside the
            // text before it.
            bool force = line_.size().width <= 0 || object->keepOnLine;
            // With a width of 100 and 70 used, the object is offered 30. If it returns both parts,
            // the head goes on this line and the tail is the first thing offered to the next.
            auto [head, tail] = object->splitObject(width_ - line_.size().width, force);
            if (head) place(head);
            if (head && tail) {
                closeLine();
                pending = tail;
            } else if (tail && force) {
                // Even when forced, the object gave no head, so it is placed whole and may stick
                // out; an empty next line would only force it again.
                place(tail);
            } else if (tail) {
                closeLine();
                pending = tail;
            } else if (!head) {
                // An object that yields neither part just ends the line.
                closeLine();
            }
        }
        // After kMaxLines closed lines this adds one more, so there can be 101.
        lines_.push_back(line_);  // the line being filled is always kept, even empty
    }

    [[nodiscard]] const std::vector<LineOfNodes>& lines() const { return lines_; }

  private:
    void place(BaseObject* object) {
        if (eng::Node* node = object->buildNode(true)) line_.addNode(node);
    }
    void closeLine() {
        lines_.push_back(line_);
        line_.clear();
    }

    float width_;
    LineOfNodes line_;
    std::vector<LineOfNodes> lines_;
};

}  // namespace

eng::Node* RichString::createNodes(float maxWidth, float /*maxHeight*/) {
    LineFiller filler(maxWidth > 0 ? maxWidth : kUnboundedWidth);
    filler.run(objects_);
    const std::vector<LineOfNodes>& lines = filler.lines();

    float widest = 0;
    for (const LineOfNodes& line : lines) widest = std::max(widest, line.size().width);
    eng::Node* container = eng::Node::create();
    float y = 0;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line != lines.rbegin()) y += lineSpacing;
        // Centring is against the widest line, not maxWidth: a line of 60 under a widest of 100
        // starts at x 20.
        float x = centered ? (widest - line->size().width) * 0.5f : 0;
        line->addToNode(container, {x, y});
        y += line->size().height;
    }
    container->setContentSize({widest, y});
    container->setAnchorPoint({0, 0});
    container->setCascadeOpacityEnabled(true);
    return container;
}
