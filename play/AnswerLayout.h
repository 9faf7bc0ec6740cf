#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/Letters.h"
#include "ui/LabelConfig.h"

namespace eng {
class Node;
}

// The answer of a letter question as a row of typed objects: boxes to fill, text that is
// shown, spaces and the points after which the answer may break into a second line. It
// estimates widths, chooses the most even split and makes the nodes of each line.
//
// Answer texts may mark what is shown rather than guessed: letters between "{" and "}" are
// shown, doubled braces also keep their letters as written, and "|" is a space that never
// breaks. At most `maxPlaces` letters become boxes; later ones are shown.
class AnswerLayout {
  public:
    enum class ObjType { Place = 0, Fixed = 1, Break = 2, Space = 3 };
    using Object = std::pair<std::string, ObjType>;
    // One line: the objects [first, end).
    using Range = std::pair<int, int>;

    AnswerLayout(const std::string& text, const LetterSet& keep, const LetterMap& custom,
                 int maxPlaces, const LabelConfig& config);

    // The estimated width of the objects [start, end): a box counts the box width, any other
    // object the width of an "n", breaks nothing; `gap` stands between counted objects.
    [[nodiscard]] float estimateWidth(int start, int end, float gap) const;
    // One line, or two at the break or space that makes both halves most even while each
    // stays narrower than `maxWidth`. The break or space itself belongs to neither line.
    [[nodiscard]] std::vector<Range> splitObjects(int maxLines, float maxWidth, float gap) const;
    // The nodes of the objects [start, end), left to right: a `LetterPlace` for every box
    // and one label for every run of shown text between them. Autoreleased.
    [[nodiscard]] std::vector<eng::Node*> createObjects(int start, int end) const;
    // `splitObjects`, then the nodes of each line.
    [[nodiscard]] std::vector<std::vector<eng::Node*>> createLetterPlaces(int maxLines,
                                                                          float maxWidth,
                                                                          float gap) const;

    [[nodiscard]] const std::vector<Object>& getObjects() const { return objects_; }
    [[nodiscard]] float getLetterWidth() const { return letterWidth_; }

    // The marks shown as text, those after which a line may break, and the spaces.
    static const LetterSet& punctuationSet();
    static const LetterSet& breakAfterSet();
    static const LetterSet& spacesSet();

  private:
    std::vector<Object> objects_;
    LabelConfig labelConfig_;
    float letterWidth_ = 0;
};
