#pragma once
// Where the texts of a screen stand: every shown label with its rectangle on the screen, and the
// gap between two rectangles, for the tests that keep texts apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "ui/LabelHelpers.h"

namespace text_gaps {

// Float rounding of positions computed from a gap.
inline constexpr float kRounding = 0.01f;

struct PlacedText {
    std::string text;
    eng::Rect rect;
    const eng::Node* parent = nullptr;
};

inline bool shown(const eng::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Every label with text that is shown on the screen, with its rectangle there.
inline void collectTexts(const eng::Node* node, const eng::Rect& screen,
                         std::vector<PlacedText>& out) {
    if (!node->isVisible()) return;
    for (const auto& child : node->getChildren()) collectTexts(child.get(), screen, out);
    auto* label = dynamic_cast<const eng::Label*>(node);
    if (!label || label->getString().empty() || !node->getParent() || !shown(node)) return;
    const eng::Rect rect =
        node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
    if (rect.intersects(screen)) out.push_back({label->getString(), rect, node->getParent()});
}

// The gap between two rectangles: negative when they overlap on both axes, else the larger of
// the horizontal and vertical distances between their edges.
inline float gapBetween(const eng::Rect& a, const eng::Rect& b) {
    const float dx = std::max(b.minX() - a.maxX(), a.minX() - b.maxX());
    const float dy = std::max(b.minY() - a.maxY(), a.minY() - b.maxY());
    return std::max(dx, dy);
}

// Rich text lays its pieces out as labels under one node: side by side on one line, and its lines
// stacked edge to edge. Such pieces touch without overlapping and are one text.
inline bool piecesOfOneText(const PlacedText& a, const PlacedText& b) {
    if (a.parent != b.parent) return false;
    const float dx = std::max(b.rect.minX() - a.rect.maxX(), a.rect.minX() - b.rect.maxX());
    const float dy = std::max(b.rect.minY() - a.rect.maxY(), a.rect.minY() - b.rect.maxY());
    const bool oneLine = std::fabs(a.rect.minY() - b.rect.minY()) < 0.5f && std::fabs(dx) < 0.5f;
    const bool stackedLines = std::fabs(dy) < 0.5f && dx < 0;
    return oneLine || stackedLines;
}

// The pairs of shown texts under `root` that come closer than `minimum` points, described with
// their places; empty when every text keeps its distance. `count` receives how many texts were
// seen.
inline std::vector<std::string> crowdedTexts(const eng::Node* root, const eng::Rect& screen,
                                             float minimum, std::size_t& count) {
    std::vector<PlacedText> texts;
    collectTexts(root, screen, texts);
    count = texts.size();
    std::vector<std::string> crowded;
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const float gap = gapBetween(texts[i].rect, texts[j].rect);
            if (gap >= minimum - kRounding || piecesOfOneText(texts[i], texts[j])) continue;
            crowded.push_back("\"" + texts[i].text + "\" at x " +
                              std::to_string(texts[i].rect.minX()) + " and \"" + texts[j].text +
                              "\" at x " + std::to_string(texts[j].rect.minX()) + ", " +
                              std::to_string(gap) + " points apart");
        }
    return crowded;
}

// The shown texts under `root` that the screen's edge cuts (partly on it, partly off it, by more
// than the rounding), described with their places; empty when every text is whole on the screen.
inline std::vector<std::string> textsCutByTheEdge(const eng::Node* root, const eng::Rect& screen) {
    std::vector<PlacedText> texts;
    collectTexts(root, screen, texts);
    std::vector<std::string> cut;
    for (const PlacedText& text : texts) {
        const eng::Rect& r = text.rect;
        if (r.minX() >= screen.minX() - kRounding && r.maxX() <= screen.maxX() + kRounding &&
            r.minY() >= screen.minY() - kRounding && r.maxY() <= screen.maxY() + kRounding)
            continue;
        cut.push_back("\"" + text.text + "\" at x " + std::to_string(r.minX()) + "-" +
                      std::to_string(r.maxX()) + ", y " + std::to_string(r.minY()) + "-" +
                      std::to_string(r.maxY()));
    }
    return cut;
}

// Expects at least one text under `root` on the running stage, no two of them closer than the
// minimum text gap and, with `edges`, none cut by the screen's edge.
inline void expectTextsApartAndWhole(const eng::Node* root, bool edges = true) {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    const eng::Rect screen{0, 0, visible.width, visible.height};
    std::size_t count = 0;
    const std::vector<std::string> crowded =
        crowdedTexts(root, screen, kMinimumTextGap * visible.width, count);
    EXPECT_GT(count, 0u);
    EXPECT_TRUE(crowded.empty()) << crowded.size() << " pairs, the first "
                                 << (crowded.empty() ? std::string() : crowded.front());
    if (!edges) return;
    const std::vector<std::string> cut = textsCutByTheEdge(root, screen);
    EXPECT_TRUE(cut.empty()) << cut.size() << " texts cut, the first "
                             << (cut.empty() ? std::string() : cut.front());
}

}  // namespace text_gaps
