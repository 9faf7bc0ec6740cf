// Every country name of every language must be playable as a letter question: its letters to
// guess all lie on the keyboard, and its answer rows fit the screen of every screen class.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "play/AnswerLayout.h"
#include "play/AnswerPlacement.h"
#include "play/KeyboardLetters.h"
#include "play/LetterPlace.h"
#include "services/Localization.h"
#include "support/LetterStage.h"
#include "ui/NodeGeometry.h"
#include "ui/ScreenInfo.h"
#include "ui/Settings.h"

namespace {

// Loads every language and the name keys of all six continents, then runs one large test over each
// distinct screen class, language and name. For each name an AnswerLayout makes the answer rows,
// the boxes' letters are matched against the keys keyboardLetters gives, and placeAnswerLines
// positions the rows so that their bounds can be measured. Order matters: the screen class is
// applied before boxes and labels are sized, and the language is set before its alphabet and names
// are read.
const LetterSet kNoKeep;
const LetterMap kNoCustom;
const char* const kContinents[] = {"africa",    "europe",       "asia",
                                   "australia", "northamerica", "southamerica"};

class AnswerLayoutNamesTest : public LetterStage {
  protected:
    // The current language is noted before any locale is loaded, so TearDown can go back to it.
    // Each language takes two string files, both loaded under the same code.
    void SetUp() override {
        LetterStage::SetUp();
        previousLanguage_ = Localization::getInstance()->getCurrentLanguage();
        for (const std::string& language : Settings::languageCodes()) {
            Localization::getInstance()->loadLocale(language,
                                                    "localization/" + language + ".strings");
            Localization::getInstance()->loadLocale(language,
                                                    "localization/" + language + "-var.strings");
        }
        for (const char* continent : kContinents) {
            for (const eng::Variant& record : eng::Files::instance().readVariantVector(
                     std::string("data/") + continent + ".plist"))
                nameKeys_.push_back(record.asVariantMap().at("name").asString());
        }
    }
    // Localization is shared by the whole process, so the language the test switched to must not
    // leak into later tests. An empty code means none was set before, and there is nothing to
    // restore.
    void TearDown() override {
        if (!previousLanguage_.empty()) Localization::getInstance()->setLocale(previousLanguage_);
        LetterStage::TearDown();
    }

    std::string previousLanguage_;
    std::vector<std::string> nameKeys_;
};

// The letters the boxes of an answer expect, in order.
std::vector<std::string> expectedLetters(const std::vector<std::vector<eng::Node*>>& lines) {
    // Rows also hold labels for shown text; the tag picks out the boxes, and only that check makes
    // the static_cast valid.
    std::vector<std::string> letters;
    for (const auto& line : lines)
        for (eng::Node* node : line)
            if (node->getTag() == LetterPlace::kLetterPlaceTag)
                letters.push_back(static_cast<LetterPlace*>(node)->getLetter());
    return letters;
}

TEST_F(AnswerLayoutNamesTest, EveryNameFitsAndCanBeSpeltAtEveryScreenClass) {
    // Without a minimum count, data that read as empty would let the loops below pass without
    // checking a name.
    ASSERT_GT(nameKeys_.size(), 190u);
    ASSERT_EQ(Localization::getInstance()->getLanguages(), Settings::languageCodes());
    // Each screen class once: its design size, picture set and label sizes.
    std::set<std::tuple<float, float, int, float>> classes;
    // Table rows equal in all four values collapse into one entry, so no layout is measured twice.
    for (const ScreenInfo& info : screenInfoTable())
        classes.insert({info.width, info.height, info.resourceClass, info.labelScale});
    for (const auto& [width, height, resourceClass, labelScale] : classes) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        eng::Stage::instance().setFrameSize({width, height});
        eng::Stage::instance().setDesignResolutionSize(width, height);
        useResourceClass(resourceClass);
        Settings sizes;
        sizes.setupLabelCfgs(labelScale);
        LabelConfig config = sizes.getLabelCfg(3);
        // On a 1000 x 600 screen the rows get the band from 192 to 258, with gaps of 10.
        config.color = {0, 50, 150};
        // The letter screen's rows: keyboard top 0.32 H, answer top 0.43 H, gaps of 0.01 W.
        const float keyboardTop = 0.32f * height, answerTop = 0.43f * height, gap = 0.01f * width;
        const float boxHeight = LetterPlace::size().height;
        ASSERT_GT(boxHeight, 0);

        for (const std::string& language : Localization::getInstance()->getLanguages()) {
            SCOPED_TRACE(language);
            ASSERT_TRUE(Localization::getInstance()->setLocale(language));
            const std::vector<std::string> alphabet =
                utf8_letters(Localization::getInstance()->localize("letters"));
            for (const std::string& key : nameKeys_) {
                // A pool per name frees its nodes at the end of each pass instead of piling them
                // up over all names, languages and classes. The rows hold plain pointers, so they
                // must not be used beyond this pass.
                eng::AutoreleasePool pool;
                const std::string& name = Localization::getInstance()->localize(key);
                ASSERT_TRUE(Localization::getInstance()->isLocalized(key)) << key;
                // At most 14 letters become boxes and the rest is shown: "Bosnia and Herzegovina"
                // has 20 letters, so "GOVINA" is a label and needs no keys.
                AnswerLayout answer(name, kNoKeep, kNoCustom, 14, config);
                std::vector<std::vector<eng::Node*>> lines =
                    answer.createLetterPlaces(2, 0.98f * width, gap);
                ASSERT_LE(lines.size(), 2u) << name;

                std::vector<std::string> expected = expectedLetters(lines);
                ASSERT_FALSE(expected.empty()) << name;
                ASSERT_LE(expected.size(), 14u) << name;
                // A multiset, because each key can be used once: PANAMA needs three separate A
                // keys. Erasing by iterator takes away one copy, where erasing by value would drop
                // them all.
                std::multiset<std::string> keys;
                for (const std::string& letter :
                     keyboardLetters(expected, alphabet, 14, kNoKeep, kNoCustom))
                    keys.insert(letter);
                for (const std::string& letter : expected) {
                    auto it = keys.find(letter);
                    ASSERT_NE(it, keys.end()) << name << ": no button offers " << letter;
                    keys.erase(it);
                }

                AnswerPlacement placed =
                    placeAnswerLines(lines, width, gap, boxHeight, answerTop, keyboardTop);
                // The longest names without a good break shrink most; below half size the
                // letters would be hard to read.
                EXPECT_GE(placed.scale, 0.5f) << name;
                // Labels are measured as well as boxes, since shown text can also run off the
                // screen. The top bound is the one the placement returned, not the one asked for;
                // only the vertical checks allow half a point of rounding.
                for (const auto& line : lines) {
                    for (eng::Node* node : line) {
                        const eng::Vec2 corner = leftBottomCorner(node);
                        const eng::Size shown = scaledSize(node);
                        EXPECT_GE(corner.x, 0) << name;
                        EXPECT_LE(corner.x + shown.width, width) << name;
                        EXPECT_GE(corner.y, keyboardTop - 0.5f) << name;
                        EXPECT_LE(corner.y + shown.height, placed.answerTop + 0.5f) << name;
                    }
                }
            }
        }
    }
}

}  // namespace
