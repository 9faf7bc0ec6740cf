// The question screens keep their texts apart: every question mode of a continent, opened in every
// interface language at the common screen classes (the smallest at every text size), shows no two
// labels closer than the minimum text gap (the pieces of one rich text aside) and none cut by the
// screen's edge; so does the learning screen.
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
                            public ::testing::WithParamInterface<ScreenRun> {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return GetParam().size; }
    [[nodiscard]] TextSize textSize() const override { return GetParam().textSize; }
};

TEST_P(QuestionTextGapTest, EveryModeOfAContinentInEveryLanguage) {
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
            text_gaps::expectTextsApartAndWhole(screen);
        }
    }
}

TEST_P(QuestionTextGapTest, TheLearningScreenInEveryLanguage) {
    for (const std::string& language : Localization::getInstance()->getLanguages()) {
        SCOPED_TRACE(language);
        Settings::settings()->setLanguage(language, false);
        BaseScene* scene = ReviewLayer::scene();
        ASSERT_NE(scene, nullptr);
        eng::Stage::instance().replaceScene(scene);
        advance(1.0f);
        text_gaps::expectTextsApartAndWhole(scene);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, QuestionTextGapTest,
                         ::testing::ValuesIn(withEveryTextSizeAtTheSmallest(
                             {{320, 480}, {480, 800}, {720, 1280}, {1440, 2560}})),
                         screenRunName);

}  // namespace
