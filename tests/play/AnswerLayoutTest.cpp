#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "play/AnswerLayout.h"
#include "play/LetterPlace.h"
#include "services/Localization.h"
#include "support/LetterStage.h"

namespace {

using Type = AnswerLayout::ObjType;
using Objects = std::vector<AnswerLayout::Object>;
const LetterSet kNoKeep;
const LetterMap kNoCustom;

class AnswerLayoutTest : public LetterStage {
  protected:
    static AnswerLayout layout(const std::string& text, int maxPlaces = 14) {
        return AnswerLayout(text, kNoKeep, kNoCustom, maxPlaces, answerConfig());
    }
    // The objects as a compact string: a box is its letter, shown text in quotes, "|" a break
    // and "_" a space.
    static std::string shape(const AnswerLayout& answer) {
        std::string result;
        for (const auto& [key, kind] : answer.getObjects()) {
            switch (kind) {
                case Type::Place:
                    result += key;
                    break;
                case Type::Fixed:
                    result += "'" + key + "'";
                    break;
                case Type::Break:
                    result += "|";
                    break;
                case Type::Space:
                    result += "_";
                    break;
            }
        }
        return result;
    }
};

TEST_F(AnswerLayoutTest, ObjectsFollowBracesPunctuationAndTheLimit) {
    struct Case {
        std::string text;
        int maxPlaces;
        std::string expected;
    } cases[] = {
        // The first 14 letters are boxes, the rest is shown; the spaces can break.
        {"Bosnia and Herzegovina", 14, "BOSNIA_AND_HERZE'G''O''V''I''N''A'"},
        // Letters in braces are shown (capitals still), letters in double braces as written.
        {"{The} Gambia", 14, "'T''H''E'_GAMBIA"},
        {"{{x}}y{{{z}}}", 14, "xY'z'"},
        // A hyphen is shown and may break after; "|" is a space that cannot break.
        {"Guinea-Bissau", 14, "GUINEA'-'|BISSAU"},
        {"A|B", 14, "A' 'B"},
        {"a. (b)", 14, "A'.'_'('B')'"},
        {"ボスニア・ヘルツェゴビナ", 14, "ボスニア'・'|ヘルツェゴビナ"},
        {"Côte d’Ivoire", 3, "CÔT'E'_'D''’''I''V''O''I''R''E'"},
        {"", 14, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shape(layout(c.text, c.maxPlaces)), c.expected) << c.text;
}

TEST_F(AnswerLayoutTest, PunctuationAndBreakAfterSets) {
    const std::vector<std::string> punctuation = {" ", "|", "[",      "]",      "-",     "\u2014",
                                                  ",", ".", "/",      "\u2019", "'",     "\"",
                                                  "(", ")", "\u30FB", "\u00B7", "\u3001"};
    const std::vector<std::string> breakAfter = {" ",      "-",      "\u2014", ",",
                                                 "\u30FB", "\u00B7", "\u3001"};
    EXPECT_EQ(AnswerLayout::punctuationSet(), LetterSet(punctuation.begin(), punctuation.end()));
    EXPECT_EQ(AnswerLayout::breakAfterSet(), LetterSet(breakAfter.begin(), breakAfter.end()));
    EXPECT_EQ(AnswerLayout::spacesSet(), LetterSet{" "});
    for (const std::string& mark : punctuation) {
        AnswerLayout answer = layout("a" + mark + "b");
        const Objects& objects = answer.getObjects();
        const bool breaks = mark != " " && AnswerLayout::breakAfterSet().count(mark);
        ASSERT_EQ(objects.size(), breaks ? 4u : 3u) << mark;
        EXPECT_EQ(objects[1].second, mark == " " ? Type::Space : Type::Fixed) << mark;
        if (breaks) {
            EXPECT_EQ(objects[2], AnswerLayout::Object("", Type::Break)) << mark;
        }
    }
}

TEST_F(AnswerLayoutTest, TurkishAnswersAskForTheDottedCapital) {
    // The screen lays out Turkish answers while Turkish is the interface language.
    Localization* localization = Localization::getInstance();
    const std::string previous = localization->getCurrentLanguage();
    localization->loadLocaleFromText("tr", "\"Yes\" = \"Evet\";");
    ASSERT_TRUE(localization->setLocale("tr"));
    EXPECT_EQ(shape(layout("Fildişi Sahili")), "FİLDİŞİ_SAHİLİ");
    if (!previous.empty()) localization->setLocale(previous);
}

TEST_F(AnswerLayoutTest, WidthsCountBoxesLettersAndGapsButNoBreaks) {
    const float box = LetterPlace::size().width;
    ASSERT_EQ(LetterPlace::size(), eng::Size(22, 26));  // the smallest picture set's box
    AnswerLayout answer = layout("A-B C");              // A '-' | B _ C
    const float n = answer.getLetterWidth();
    ASSERT_GT(n, 0);
    EXPECT_FLOAT_EQ(answer.estimateWidth(0, 6, 2), box + 2 + n + 2 + box + 2 + n + 2 + box);
    EXPECT_FLOAT_EQ(answer.estimateWidth(2, 4, 2),
                    2 + box);  // a leading break adds no width, the gap stays
    EXPECT_FLOAT_EQ(answer.estimateWidth(3, 99, 0), box + n + box);  // stops at the end
    EXPECT_FLOAT_EQ(answer.estimateWidth(4, 4, 2), 0);
}

TEST_F(AnswerLayoutTest, SplitsAtTheMostEvenBreakThatLeavesBothLinesRoom) {
    struct Case {
        std::string text;
        int maxLines;
        float maxWidth;
        std::vector<AnswerLayout::Range> expected;
    } cases[] = {
        // The second space makes the halves nearly even (6 boxes each side).
        {"AAAA BB CCCCCC", 2, 100, {{0, 7}, {8, 14}}},
        // Two equally good spaces: the first wins.
        {"AA B AA", 2, 40, {{0, 2}, {3, 7}}},
        // A hyphen line keeps its hyphen; the break object belongs to neither line.
        {"GUINEA-BISSAU", 2, 150, {{0, 7}, {8, 14}}},
        // One line when allowed only one, or when it is at most a quarter too wide.
        {"AAAA BB CCCCCC", 1, 100, {{0, 14}}},
        {"AAAA BB CCCCCC", 2, 300, {{0, 14}}},
        {"AAAA BB CCCCCC", 5, 100, {{0, 7}, {8, 14}}},  // more than two lines are never made
        // No break point: one line however wide.
        {"ABCDEFGHIJKLMNOP", 2, 10, {{0, 16}}},
        // The only break point is the first or the last object.
        {" ABCDEFGH", 2, 10, {{0, 9}}},
        {"ABCDEFGH-", 2, 10, {{0, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layout(c.text).splitObjects(c.maxLines, c.maxWidth, 3), c.expected)
            << c.text << " " << c.maxWidth;
}

TEST_F(AnswerLayoutTest, LinesHoldBoxesAndOneLabelPerRunOfShownText) {
    AnswerLayout answer = layout("{The} Gambia");
    std::vector<eng::Node*> line =
        answer.createObjects(0, static_cast<int>(answer.getObjects().size()));
    ASSERT_EQ(line.size(), 7u);
    auto* label = dynamic_cast<eng::Label*>(line[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "THE ");
    EXPECT_EQ(label->getColor(), answerConfig().color);
    std::string boxes;
    for (std::size_t i = 1; i < line.size(); ++i) {
        auto* place = dynamic_cast<LetterPlace*>(line[i]);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->getTag(), LetterPlace::kLetterPlaceTag);
        boxes += place->getLetter();
    }
    EXPECT_EQ(boxes, "GAMBIA");

    // Shown letters past the limit make one label after the last box.
    AnswerLayout bosnia = layout("Bosnia and Herzegovina");
    std::vector<std::vector<eng::Node*>> lines = bosnia.createLetterPlaces(2, 200, 3);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].size(), 6u);  // H E R Z E, then "GOVINA"
    auto* rest = dynamic_cast<eng::Label*>(lines[1].back());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->getString(), "GOVINA");
    // The space chosen as the break is on neither line: both lines end and start with a box.
    EXPECT_NE(dynamic_cast<LetterPlace*>(lines[0].back()), nullptr);
    EXPECT_NE(dynamic_cast<LetterPlace*>(lines[1].front()), nullptr);
}

}  // namespace
