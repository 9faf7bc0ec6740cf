/*
 * Builds answer buttons through the multiple-choice view and measures whether their names or flags
 * lie inside them, over the table of screen classes. Both tests set up a view with viewForClass,
 * which changes the stage size and the shared label config, then create one button per country and
 * measure the child that contentOf finds. The view has to come first, because hasUnbreakableWord
 * measures with the label config it leaves behind. TearDown puts back the label config and the
 * locale, which are shared through singletons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/storage/Files.h"
#include "play/AnswerButton.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "quiz/DataEntry.h"
#include "quiz/Question.h"
#include "quiz/QuizDatabase.h"
#include "tests/play/support/PlayStage.h"
#include "ui/LabelHelpers.h"
#include "ui/ScreenInfo.h"
#include "ui/TextSize.h"

namespace {

// Every country name of every language on its answer button, at every screen class (the
// smallest at every text size): the names are laid out by the multiple-choice view itself with
// the label sizes of the class, and each must lie inside its button without being shrunk below
// a readable size (at a larger text size: below what the normal size keeps readable).
class AnswerFitTest : public PlayStage {
  protected:
    // A name that wraps into lines is shrunk at most this much.
    static constexpr float kMinScale = 0.8f;
    // A single word wider than the button cannot wrap and is shrunk further, never below this.
    static constexpr float kMinWordScale = 0.65f;

    // Whether the name holds a word that alone is wider than the room in the button.
    static bool hasUnbreakableWord(const std::string& name, float room) {
        // Cuts the name at spaces and hyphens and measures the pieces unscaled. "Guinea-Bissau"
        // gives "Guinea" (0 to 6), then "Bissau" (7 to 13); start becomes 14, past the size of 13,
        // and the loop ends.
        std::size_t start = 0;
        // The bound includes size() itself: after a trailing separator start equals the size,
        // where substr still gives a valid empty piece.
        while (start <= name.size()) {
            std::size_t end = name.find_first_of(" -", start);
            if (end == std::string::npos) end = name.size();
            eng::Label* word = createLabel(name.substr(start, end - start),
                                           Settings::settings()->defaultLabelConfig, 1);
            if (word && word->getContentSize().width > room) return true;
            start = end + 1;
        }
        return false;
    }

    void TearDown() override {
        // Runs after a fatal assertion too, so a test that stops halfway does not leave its label
        // size or language to the next one.
        Settings::settings()->defaultLabelConfig = savedConfig_;
        Localization::getInstance()->setLocale("en");
        PlayStage::TearDown();
    }

    // The pointers are borrowed from the databases and must not be deleted. Entries come in
    // database order, without removing duplicates.
    static std::vector<DataEntry*> allCountries() {
        std::vector<DataEntry*> all;
        for (const auto& file : DatabaseManager::gameDatabaseFiles()) {
            QuizDatabase* database = DatabaseManager::manager()->databaseWithId(file.databaseId);
            if (!database) continue;
            for (DataEntry* entry : database->getAllDataEntries()) all.push_back(entry);
        }
        return all;
    }

    // What the button shows: its child other than the rectangle.
    static const eng::Node* contentOf(const AnswerButton* button) {
        for (const auto& child : button->getChildren())
            if (child.get() != button->getNormalImage()) return child.get();
        return nullptr;
    }

    // Lays the screen out as the class would and gives the view its label size.
    MultipleChoiceQuestionLayer* viewForClass(const ScreenInfo& info,
                                              const std::vector<DataEntry*>& entries,
                                              TextSize textSize = TextSize::Normal) {
        // Frame and design resolution get the same size, so one design unit is one frame pixel.
        eng::Stage::instance().setFrameSize({info.width, info.height});
        eng::Stage::instance().setDesignResolutionSize(info.width, info.height);
        // A local Settings works out the label sizes, and just its default label config is copied
        // to the shared one, leaving the player's other settings alone.
        Settings classSettings;
        classSettings.setupLabelCfgs(info.labelScale);
        classSettings.setTextSize(textSize);
        Settings::settings()->defaultLabelConfig = classSettings.defaultLabelConfig;
        Question* question = Question::create("name", "picture", Question::MultipleChoice);
        // Takes the first four entries as the answers, so the list must hold at least four.
        question->addDataEntries({entries.begin(), entries.begin() + 4});
        return MultipleChoiceQuestionLayer::create(nullptr, question);
    }

    // Copied when the fixture is constructed, which is before the test body can change the shared
    // config.
    LabelConfig savedConfig_ = Settings::settings()->defaultLabelConfig;
};

TEST_F(AnswerFitTest, EveryCountryNameFitsItsButtonAtEveryScreenClass) {
    const std::vector<DataEntry*> countries = allCountries();
    // Without this bound, databases skipped by allCountries would leave nothing to check and the
    // test would pass.
    ASSERT_GT(countries.size(), 190u);
    Localization* localization = Localization::getInstance();
    // Failures are gathered rather than asserted one by one, so a single run reports all names
    // that do not fit, sorted and without repeats.
    std::set<std::string> failures;
    float smallest = 1;
    std::string smallestName;
    for (const ScreenInfo& info : screenInfoTable()) {
        const bool smallestClass = info.width == 320 && info.height == 480;
        for (TextSize textSize : text_size::kSteps) {
            if (textSize != TextSize::Normal && !smallestClass) continue;
            // One pool per pass, so the many buttons made for one class and text size do not pile
            // up until the test ends.
            eng::AutoreleasePool pool;
            MultipleChoiceQuestionLayer* view = viewForClass(info, countries, textSize);
            ASSERT_NE(view, nullptr);
            const eng::Size size = MultipleChoiceQuestionLayer::getAnswerButtonSize(
                nullptr, {info.width, info.height});
            // Shrunk from a larger size, a name may keep a smaller share of it.
            const float larger = text_size::factor(textSize);
            for (const std::string& language : localization->getLanguages()) {
                // The locale must change before the buttons are created, since their names are
                // laid out in the current language.
                ASSERT_TRUE(localization->setLocale(language));
                for (DataEntry* country : countries) {
                    AnswerButton* button = view->createAnswerButton(country, "name", size);
                    ASSERT_NE(button, nullptr);
                    const eng::Node* content = contentOf(button);
                    ASSERT_NE(content, nullptr);
                    const eng::Rect box = content->getBoundingBox();
                    const float scale = content->getScaleX();
                    const std::string where = std::to_string(static_cast<int>(info.width)) + "x" +
                                              std::to_string(static_cast<int>(info.height)) + " " +
                                              text_size::name(textSize) + " " + language + " " +
                                              localization->localize(country->valueWithKey("name"));
                    EXPECT_FLOAT_EQ(content->getScaleY(), scale) << where;
                    // The box is compared with the button's own area, from 0 to its size; the
                    // hundredth of a unit absorbs float rounding.
                    const bool inside = box.minX() >= -0.01f && box.maxX() <= size.width + 0.01f &&
                                        box.minY() >= -0.01f && box.maxY() <= size.height + 0.01f;
                    // The margin is a share of the width taken off both sides: 0.05 would leave
                    // 180 of 200.
                    const float room = size.width * (1 - 2 * AnswerButton::kContentMargin);
                    // With a text factor of 1.25, a scale of 0.7 counts as 0.875 and passes
                    // outright, while 0.6 counts as 0.75 and passes only if a single word is too
                    // wide. Words are measured just for results between the two limits, as the &&
                    // stops earlier otherwise.
                    const bool readable =
                        scale * larger >= kMinScale ||
                        (scale * larger >= kMinWordScale &&
                         hasUnbreakableWord(localization->localize(country->valueWithKey("name")),
                                            room));
                    if (!inside || !readable)
                        failures.insert(where + " (scale " + std::to_string(scale) + ")");
                    // Tracks the raw scale, not multiplied by the text factor. Starting from 1,
                    // the name stays empty if nothing was shrunk.
                    if (scale < smallest) {
                        smallest = scale;
                        smallestName = where;
                    }
                }
            }
        }
    }
    std::string list;
    for (const std::string& failure : failures) list += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << failures.size() << " names do not fit:" << list;
    std::printf("smallest answer scale %.3f: %s\n", smallest, smallestName.c_str());
}

TEST_F(AnswerFitTest, FlagsKeepTheirProportionsAndAreNeverEnlarged) {
    const std::vector<DataEntry*> countries = allCountries();
    for (const ScreenInfo& info : screenInfoTable()) {
        eng::AutoreleasePool pool;
        // The search paths are set before the buttons are made, so that the pictures are looked up
        // in the folders of this class's resources.
        eng::Files::instance().setSearchPaths(searchPathsForResourceClass(info.resourceClass));
        MultipleChoiceQuestionLayer* view = viewForClass(info, countries);
        ASSERT_NE(view, nullptr);
        const eng::Size size =
            MultipleChoiceQuestionLayer::getAnswerButtonSize(nullptr, {info.width, info.height});
        for (DataEntry* country : countries) {
            AnswerButton* button = view->createAnswerButton(country, "picture", size);
            ASSERT_NE(button, nullptr);
            const eng::Node* content = contentOf(button);
            ASSERT_NE(content, nullptr) << country->valueWithKey("picture");
            // A holder without a picture in it could pass the size checks below, so it must have a
            // child.
            ASSERT_FALSE(content->getChildren().empty()) << country->valueWithKey("picture");
            const eng::Rect box = content->getBoundingBox();
            const std::string where = std::to_string(static_cast<int>(info.width)) + " " +
                                      country->valueWithKey("picture");
            // Equal scales on both axes keep the flag's proportions, and the limit of 1 below
            // means a small picture stays at its own size instead of being stretched to fill the
            // button.
            EXPECT_FLOAT_EQ(content->getScaleX(), content->getScaleY()) << where;
            EXPECT_LE(content->getScaleX(), 1.0f) << where;
            EXPECT_TRUE(box.minX() >= -0.01f && box.maxX() <= size.width + 0.01f &&
                        box.minY() >= -0.01f && box.maxY() <= size.height + 0.01f)
                << where;
        }
    }
}

}  // namespace
