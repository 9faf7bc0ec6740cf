#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace eng {
class Label;
}

// The shape that tells a judged answer apart without its colour: a check mark on a right
// answer, a cross on a wrong one, white on a dark round badge in the top right corner of what it
// marks. The glyphs come from the game's icon font. A mark is never smaller than kMinPixels on
// the screen, and when what it marks leaves (slides out, shrinks, flies home) the mark stays
// behind, still, for kLastingDuration before it fades.
class AnswerMark : public eng::Node {
  public:
    enum class Kind { Right, Wrong };

    static constexpr const char* kName = "answer-mark";
    static constexpr const char* kIconFont = "fonts/FontAwesomeReduced.ttf";
    static constexpr const char* kCheckGlyph = "\xEF\x80\x8C";  // U+F00C
    static constexpr const char* kCrossGlyph = "\xEF\x80\x8D";  // U+F00D
    // The badge's diameter: a share of the marked node's height, within these bounds in points.
    static constexpr float kRelativeDiameter = 0.36f;
    static constexpr float kMinDiameter = 16;
    static constexpr float kMaxDiameter = 44;
    static constexpr eng::Color4F kBadgeColor{0.1f, 0.1f, 0.1f, 0.9f};
    // The smallest badge on the screen, in pixels, at every screen class.
    static constexpr float kMinPixels = 24;
    // A mark left behind stays this long at full opacity, then fades.
    static constexpr float kLastingDuration = 0.8f;
    static constexpr float kFadeDuration = 0.2f;
    // Above the screens, below the keyboard focus ring.
    static constexpr int kLastingZOrder = 1 << 20;
    static constexpr const char* kLastingName = "answer-mark-lasting";

    // Makes `node` a dark round badge `diameter` points wide with `label` white in its middle
    // (the answer marks, the digit keys); false when `label` is null.
    static bool makeBadge(eng::Node* node, float diameter, eng::Label* label);
    // The badge's diameter in points for a marked node `height` points high.
    [[nodiscard]] static float diameterFor(float height);

    // A badge `diameter` points wide; null when the icon font cannot be loaded.
    static AnswerMark* create(Kind kind, float diameter);
    bool initWithKind(Kind kind, float diameter);

    // Gives `target` the mark of `kind` at its top right corner, replacing the one it had.
    static AnswerMark* attach(eng::Node* target, Kind kind);
    // Takes the mark off `target`, if it has one.
    static void remove(eng::Node* target);
    // The mark `target` shows, or null.
    [[nodiscard]] static AnswerMark* find(const eng::Node* target);
    // `target` is about to move away: a copy of its mark stays in the running scene where the
    // mark is on the screen now, still, while `target` goes (its own mark is hidden but kept, so
    // find still tells its judgement). The copy, or null when `target` had no mark.
    static AnswerMark* leaveBehind(eng::Node* target);
    // The marks left behind in the running scene, oldest first.
    [[nodiscard]] static std::vector<AnswerMark*> lastingMarks();
    // Takes away the marks left behind over `target` (a new letter came into the box).
    static void clearLastingOver(const eng::Node* target);

    [[nodiscard]] Kind getKind() const { return kind_; }
    [[nodiscard]] const char* glyph() const {
        return kind_ == Kind::Right ? kCheckGlyph : kCrossGlyph;
    }

  private:
    AnswerMark() = default;

    Kind kind_ = Kind::Right;
};
