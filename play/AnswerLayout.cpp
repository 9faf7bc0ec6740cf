/*
 * Turns an answer text into typed objects once, in the constructor; the other methods only read
 * that list. splitObjects() compares estimated widths to choose one or two index ranges, and
 * createObjects() turns a range into boxes and labels. Breaks are objects without text or width,
 * kept so that a split point can be named by its index.
 */
#include "play/AnswerLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Label.h"
#include "play/LetterPlace.h"
#include "ui/LabelHelpers.h"

namespace {

// Two lines at most: a third would leave the flag no room.
constexpr int kMaxSplitLines = 2;
// An answer up to a quarter wider than the room stays on one line and is shrunk a little.
constexpr float kOneLineShare = 0.8f;

}  // namespace

const LetterSet& AnswerLayout::punctuationSet() {
    static const LetterSet set = {" ",      "|", "[",  "]", "-", "\u2014", ",",      ".",     "/",
                                  "\u2019", "'", "\"", "(", ")", "\u30FB", "\u00B7", "\u3001"};
    return set;
}

const LetterSet& AnswerLayout::breakAfterSet() {
    static const LetterSet set = {" ", "-", "\u2014", ",", "\u30FB", "\u00B7", "\u3001"};
    return set;
}

const LetterSet& AnswerLayout::spacesSet() {
    static const LetterSet set = {" "};
    return set;
}

AnswerLayout::AnswerLayout(const std::string& text, const LetterSet& keep, const LetterMap& custom,
                           int maxPlaces, const LabelConfig& config)
    : labelConfig_(config) {
    if (eng::Label* n = createLabel("n", labelConfig_, 1.0f))
        letterWidth_ = n->getContentSize().width;

    int depth = 0;
    int guessed = 0;
    for (const std::string& letter : utf8_letters(text)) {
        if (letter == "{") {
            ++depth;
            continue;
        }
        if (letter == "}") {
            --depth;
            continue;
        }
        const std::string key = depth <= 1 ? upper_letter(letter, keep, custom) : letter;
        ObjType kind;
        // Spaces are tested first, so they stay possible split points even inside braces. "|" is
        // classed as punctuation before it is stored as a space, which is why no line breaks
        // there.
        if (spacesSet().count(key)) {
            kind = ObjType::Space;
        } else if (depth % 2 != 0 || punctuationSet().count(key)) {
            kind = ObjType::Fixed;
        } else {
            // With maxPlaces 3, "ABCD" gives three boxes and a shown D.
            kind = guessed < maxPlaces ? ObjType::Place : ObjType::Fixed;
            ++guessed;
        }
        objects_.emplace_back(key == "|" ? " " : key, kind);
        // "A-B" becomes box, "-", break, box. A space needs no break after it, as splitObjects()
        // accepts the space itself.
        if (kind != ObjType::Space && breakAfterSet().count(key))
            objects_.emplace_back("", ObjType::Break);
    }
}

// With boxes of 40, an "n" of 20 and a gap of 5, "A-B" comes to 40 + 5 + 20 + 5 + 40 = 110.
float AnswerLayout::estimateWidth(int start, int end, float gap) const {
    const int last = std::min(end, static_cast<int>(objects_.size()));
    float width = 0;
    for (int i = std::max(start, 0); i < last; ++i) {
        const ObjType kind = objects_[static_cast<std::size_t>(i)].second;
        if (kind == ObjType::Break) continue;
        if (i > start) width += gap;
        width += kind == ObjType::Place ? LetterPlace::size().width : letterWidth_;
    }
    return width;
}

std::vector<AnswerLayout::Range> AnswerLayout::splitObjects(int maxLines, float maxWidth,
                                                            float gap) const {
    maxLines = std::clamp(maxLines, 1, kMaxSplitLines);
    const int n = static_cast<int>(objects_.size());
    const float total = estimateWidth(0, n, gap);
    // In a room of 100, a total of 120 stays on one line, since 0.8 * 120 = 96.
    if (maxLines == 1 || kOneLineShare * total <= maxWidth) return {{0, n}};

    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < n; ++i) {
        const ObjType kind = objects_[static_cast<std::size_t>(i)].second;
        if (kind != ObjType::Break && kind != ObjType::Space) continue;
        const float left = estimateWidth(0, i, gap);
        const float right = estimateWidth(i + 1, n, gap);
        float score = std::fabs(left - right);
        // The two halves cannot differ by more than the total, so this surcharge ranks a split
        // that overflows behind those that fit. If none fits, the most even one is still taken.
        if (left >= maxWidth || right >= maxWidth) score += total;
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    // A split at the first or last object would leave an empty line, so the text then stays on
    // one.
    if (best > 0 && best < n - 1) return {{0, best}, {best + 1, n}};
    return {{0, n}};
}

std::vector<eng::Node*> AnswerLayout::createObjects(int start, int end) const {
    std::vector<eng::Node*> nodes;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        if (eng::Label* label = createLabel(pending, labelConfig_, 1.0f)) nodes.push_back(label);
        pending.clear();
    };
    const int last = std::min(end, static_cast<int>(objects_.size()));
    for (int i = std::max(start, 0); i < last; ++i) {
        const auto& [key, kind] = objects_[static_cast<std::size_t>(i)];
        if (kind == ObjType::Break) continue;
        if (kind != ObjType::Place) {
            pending += key;
            continue;
        }
        // Text gathered so far goes out before the box, which keeps the nodes in reading order.
        flush();
        if (LetterPlace* place = LetterPlace::create(key)) nodes.push_back(place);
    }
    flush();
    return nodes;
}

std::vector<std::vector<eng::Node*>> AnswerLayout::createLetterPlaces(int maxLines, float maxWidth,
                                                                      float gap) const {
    std::vector<std::vector<eng::Node*>> lines;
    for (const auto& [first, end] : splitObjects(maxLines, maxWidth, gap))
        lines.push_back(createObjects(first, end));
    return lines;
}
