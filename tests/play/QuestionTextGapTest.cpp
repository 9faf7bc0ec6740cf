// The question screens keep their texts apart: every question mode of a continent, opened in every
// interface language at the common screen classes, shows no two labels closer than the minimum
// text gap (the pieces of one rich text aside); so does the learning screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseScene.h"
#include "play/ReviewLayer.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/TableData.h"
#include "tests/play/support/QuizScreenStage.h"
#include "tests/support/ScreenSizeName.h"
#include "tests/ui/support/TextGaps.h"
#include "ui/LabelHelpers.h"
#include "ui/Settings.h"

namespace {

class QuestionTextGapTest : public QuizScreenStage,
                            public ::testing::WithParamInterface<eng::Size> {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return GetParam(); }
};

TEST_P(QuestionTextGapTest, EveryModeOfAContinentInEveryLanguage) {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    const float minimum = kMinimumTextGap * visible.width;
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        Settings::settings()->setLanguage(language, false);
        for (const eng::Ptr<QuizData>& mode : Player::player()->quizModesInGroup("Europe")) {
            // The table of flags is a screen of its own, not a question.
            if (dynamic_cast<TableData*>(mode.get())) continue;
            SCOPED_TRACE(mode->name);
            QuizLayer* screen = openMode(mode.get());
            ASSERT_NE(screen, nullptr);
            advance(1.0f);
            std::size_t count = 0;
            const std::vector<std::string> crowded = text_gaps::crowdedTexts(
                screen, {0, 0, visible.width, visible.height}, minimum, count);
            EXPECT_GT(count, 0u);
            EXPECT_TRUE(crowded.empty()) << crowded.size() << " pairs, the first "
                                         << (crowded.empty() ? std::string() : crowded.front());
        }
    }
}

TEST_P(QuestionTextGapTest, TheLearningScreenInEveryLanguage) {
    const eng::Size visible = eng::Stage::instance().getVisibleSize();
    const float minimum = kMinimumTextGap * visible.width;
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        Settings::settings()->setLanguage(language, false);
        BaseScene* scene = ReviewLayer::scene();
        ASSERT_NE(scene, nullptr);
        eng::Stage::instance().replaceScene(scene);
        advance(1.0f);
        std::size_t count = 0;
        const std::vector<std::string> crowded =
            text_gaps::crowdedTexts(scene, {0, 0, visible.width, visible.height}, minimum, count);
        EXPECT_GT(count, 0u);
        EXPECT_TRUE(crowded.empty()) << crowded.size() << " pairs, the first "
                                     << (crowded.empty() ? std::string() : crowded.front());
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, QuestionTextGapTest,
                         ::testing::Values(eng::Size{320, 480}, eng::Size{480, 800},
                                           eng::Size{720, 1280}, eng::Size{1440, 2560}),
                         screenSizeName);

}  // namespace
