// Right and wrong answers are told apart by shape as well as colour: a screenshot of a judged
// multiple-choice question is seen through the common colour-vision deficiencies, and the marks
// of the right and the wrong button must still differ clearly. The pictures go to play-screens/
// in the test's build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "play/AnswerButton.h"
#include "play/AnswerMark.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "tests/play/support/LastingMark.h"
#include "tests/play/support/QuestionViewStage.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Full-severity simulation matrices in linear RGB (Machado, Oliveira and Fernandes 2009).
struct Vision {
    const char* name;
    Matrix matrix;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

double toLinear(std::uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The relative luminance (0..1) of a pixel as someone with `vision` sees it.
double seenLuminance(const std::uint8_t* pixel, const Matrix& m) {
    const double rgb[3] = {toLinear(pixel[0]), toLinear(pixel[1]), toLinear(pixel[2])};
    double seen[3];
    for (int row = 0; row < 3; ++row) {
        const double v = m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2];
        seen[row] = std::clamp(v, 0.0, 1.0);
    }
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

// A square of the screenshot (design points = pixels here, y up) seen through `vision`:
// which pixels are bright (the glyph), and the mean luminance of the rest.
struct Seen {
    std::vector<bool> bright;
    int brightCount = 0;
    double darkMean = 0;
};
Seen look(const eng::Image& image, const eng::Rect& square, const Matrix& vision) {
    Seen seen;
    double darkSum = 0;
    int dark = 0;
    const int x0 = static_cast<int>(std::lround(square.minX()));
    const int y0 = image.height - static_cast<int>(std::lround(square.maxY()));
    const int side = static_cast<int>(std::lround(square.size.width));
    for (int y = y0; y < y0 + side; ++y) {
        for (int x = x0; x < x0 + side; ++x) {
            const double l = seenLuminance(image.pixel(x, y), vision);
            const bool isBright = l > 0.6;
            seen.bright.push_back(isBright);
            if (isBright) {
                ++seen.brightCount;
            } else {
                darkSum += l;
                ++dark;
            }
        }
    }
    seen.darkMean = dark ? darkSum / dark : 1;
    return seen;
}

class AnswerMarkTest : public QuestionViewStage {};

TEST_F(AnswerMarkTest, RightAndWrongStayApartInEveryColourVision) {
    eng::Ptr<Question> question = makeQuestion(Question::MultipleChoice, 4, "name", "picture");
    question->setSelectedIndex(2);
    auto* view = MultipleChoiceQuestionLayer::create(&screen, question);
    ASSERT_NE(view, nullptr);
    scene_->addChild(view, 5);
    advance(1);
    tap(view->answerButton(0));
    view->showCorrectAnswer();
    advance(0.1f);

    std::filesystem::create_directories("play-screens");
    const std::string file = "play-screens/answer-marks.png";
    ASSERT_TRUE(eng::Stage::instance().saveScreenshot(file));
    const eng::Image shot = eng::loadImage(file);
    ASSERT_FALSE(shot.empty());

    const AnswerMark* wrong = AnswerMark::find(view->answerButton(0));
    const AnswerMark* right = AnswerMark::find(view->answerButton(2));
    ASSERT_NE(wrong, nullptr);
    ASSERT_NE(right, nullptr);
    const auto square = [](const AnswerMark* mark) {
        return mark->getParent()->getNodeToWorldTransform().applyToRect(mark->getBoundingBox());
    };
    ASSERT_NEAR(square(wrong).size.width, square(right).size.width, 0.01);

    for (const Vision& vision : kVisions) {
        SCOPED_TRACE(vision.name);
        const Seen w = look(shot, square(wrong), vision.matrix);
        const Seen r = look(shot, square(right), vision.matrix);
        // Each glyph stands out from its badge...
        EXPECT_GT(w.brightCount, static_cast<int>(w.bright.size()) / 20);
        EXPECT_GT(r.brightCount, static_cast<int>(r.bright.size()) / 20);
        EXPECT_LT(w.darkMean, 0.3);
        EXPECT_LT(r.darkMean, 0.3);
        // ...and the two shapes differ in a good part of what either covers.
        int differing = 0;
        int covered = 0;
        for (std::size_t i = 0; i < w.bright.size(); ++i) {
            differing += w.bright[i] != r.bright[i];
            covered += w.bright[i] || r.bright[i];
        }
        EXPECT_GT(differing, covered * 4 / 10) << differing << " of " << covered;
    }
}

TEST_F(AnswerMarkTest, AMarkReplacesTheOneBeforeAndSitsInsideTheCorner) {
    eng::Ptr<eng::Node> target = eng::Node::create();
    target->setContentSize({300, 100});
    ASSERT_NE(AnswerMark::attach(target, AnswerMark::Kind::Wrong), nullptr);
    AnswerMark* mark = AnswerMark::attach(target, AnswerMark::Kind::Right);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(target->getChildrenCount(), 1u);
    EXPECT_EQ(AnswerMark::find(target), mark);
    EXPECT_EQ(mark->getKind(), AnswerMark::Kind::Right);
    const eng::Rect box = mark->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, 36);  // 36 % of the height
    EXPECT_LE(box.maxX(), 300);
    EXPECT_LE(box.maxY(), 100);
    EXPECT_GT(box.minX(), 250);
    EXPECT_GT(box.minY(), 50);

    AnswerMark::remove(target);
    EXPECT_EQ(AnswerMark::find(target), nullptr);
    AnswerMark::remove(target);  // nothing to take off: nothing happens
    eng::Ptr<eng::Node> tiny = eng::Node::create();
    tiny->setContentSize({10, 10});
    const float least =
        AnswerMark::attach(tiny, AnswerMark::Kind::Wrong)->getBoundingBox().size.width;
    EXPECT_GE(least, AnswerMark::kMinDiameter);
    EXPECT_GE(least * eng::Stage::instance().getFrameScale(), kReadablePixels);
}

}  // namespace
