#pragma once

#include "engine/scene/Node.h"

// The shape that tells a judged answer apart without its colour: a check mark on a right
// answer, a cross on a wrong one, white on a dark round badge in the top right corner of what it
// marks. The glyphs come from the game's icon font.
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

    // A badge `diameter` points wide; null when the icon font cannot be loaded.
    static AnswerMark* create(Kind kind, float diameter);
    bool initWithKind(Kind kind, float diameter);

    // Gives `target` the mark of `kind` at its top right corner, replacing the one it had.
    static AnswerMark* attach(eng::Node* target, Kind kind);
    // Takes the mark off `target`, if it has one.
    static void remove(eng::Node* target);
    // The mark `target` shows, or null.
    [[nodiscard]] static AnswerMark* find(const eng::Node* target);

    [[nodiscard]] Kind getKind() const { return kind_; }
    [[nodiscard]] const char* glyph() const {
        return kind_ == Kind::Right ? kCheckGlyph : kCrossGlyph;
    }

  private:
    AnswerMark() = default;

    Kind kind_ = Kind::Right;
};
