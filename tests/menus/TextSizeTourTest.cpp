// Every screen of the tour (menus, the quit line, the settings and their dialogs, each kind of
// question before and after it is judged, the race's penalty, both sides of a flashcard, the
// results, the table and its card, the review) at 320 x 480, the smallest class, at every text
// size, by touch and, where the keyboard brings texts of its own, by keys: no two texts closer
// than the minimum gap, none cut by the screen's edge. Texts too long for their room at a large
// size shrink by the screens' own fitting rules.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "play/AnswerMark.h"
#include "tests/menus/support/ScreenTour.h"
#include "tests/support/ScreenSizeName.h"
#include "tests/ui/support/TextGaps.h"
#include "ui/LabelHelpers.h"
#include "ui/Settings.h"
#include "ui/TextSize.h"

namespace {

using Param = std::tuple<TourCase, TextSize>;

class TextSizeTourTest : public ScreenTourStage, public ::testing::WithParamInterface<Param> {
  protected:
    [[nodiscard]] eng::Size frameSize() const override { return kSmallestScreen; }
    [[nodiscard]] TextSize textSize() const override { return std::get<1>(GetParam()); }
};

// The table's rows scroll under its header and its foot, where the table clips them.
bool scrolls(const TourScreen& screen) { return std::string(screen.name) == "flag_table"; }

// The badges drawn over what they mark on purpose (a judged answer's check or cross at its
// corner, the race's penalty over the answer) are not texts set beside others: hidden for the
// count, with everything under them.
void hideBadges(eng::Node* node) {
    const std::string& name = node->getName();
    if (name == AnswerMark::kName || name == AnswerMark::kLastingName ||
        name == QuizLayer::kFlyingTextName) {
        node->setVisible(false);
        return;
    }
    for (const auto& child : node->getChildren()) hideBadges(child.get());
}

TEST_P(TextSizeTourTest, TextsKeepApartAndWhole) {
    const TourCase& tour = std::get<0>(GetParam());
    ASSERT_EQ(Settings::settings()->textSize, std::get<1>(GetParam()));
    eng::Node* root = showTourCase(*this, tour);
    ASSERT_NE(root, nullptr);
    if (eng::Scene* running = eng::Stage::instance().getRunningScene()) hideBadges(running);
    text_gaps::expectTextsApartAndWhole(root, !scrolls(*tour.screen));
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    const TourCase& tour = std::get<0>(info.param);
    return testName(std::string(tour.screen->name) + (tour.keyboard ? "_keys_" : "_") +
                    text_size::name(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Tour, TextSizeTourTest,
                         ::testing::Combine(::testing::ValuesIn(tourCases()),
                                            ::testing::ValuesIn(text_size::kSteps)),
                         caseName);

}  // namespace
