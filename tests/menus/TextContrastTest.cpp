// Every text the player reads stands out from what is drawn behind it, as the web's
// accessibility guidelines ask (4.5:1, 3:1 for large text): the main menu, a continent's
// submenu, the settings, a multiple-choice question, a spelling question and the flag table are
// rendered headless, and each label's colour is compared with the picture behind it, read back
// from the same screen drawn without that label.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/BaseScene.h"
#include "engine/core/Contrast.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Label.h"
#include "menus/MainMenuLayer.h"
#include "menus/SettingsLayer.h"
#include "menus/TableLayer.h"
#include "play/LetterPlace.h"
#include "play/LetterQuestionLayer.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/QuizLayer.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/TableData.h"
#include "tests/play/support/PlayStage.h"
#include "ui/ParameterSet.h"

namespace {

// Text at least this many frame pixels high counts as large (18 points at 96 dots an inch).
constexpr float kLargeTextPixels = 24;

struct Seen {
    std::string text;
    double ratio;
    double needed;
};

class TextContrastTest : public PlayStage {
  protected:
    eng::Node* showScreen(BaseScene* scene, float settle = 1.0f) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Stage::instance().replaceScene(scene);
        advance(settle);
        return scene;
    }

    static void collect(eng::Node* node, std::vector<eng::Label*>& out) {
        if (!node->isVisible()) return;
        if (auto* label = dynamic_cast<eng::Label*>(node)) {
            if (!label->getString().empty() && label->getDisplayedOpacity() > 200) {
                out.push_back(label);
            }
        }
        for (const auto& child : node->getChildren()) collect(child.get(), out);
    }

    static eng::Image picture() {
        eng::Stage::instance().tick(kStep);
        return eng::Stage::instance().getRenderDevice()->readPixels();
    }

    // The median luminance of the picture under `label`'s rectangle, drawn without it.
    static double backgroundLuminance(eng::Label* label, eng::Rect& pixels) {
        const eng::Rect world =
            label->getParent()->getNodeToWorldTransform().applyToRect(label->getBoundingBox());
        const eng::AffineTransform toFrame = eng::Stage::instance().getDesignToFrameTransform();
        pixels = toFrame.applyToRect(world);
        label->setVisible(false);
        const eng::Image behind = picture();
        label->setVisible(true);
        std::vector<double> values;
        const int x0 = std::max(0, static_cast<int>(pixels.minX()));
        const int y0 = std::max(0, static_cast<int>(pixels.minY()));
        const int x1 = std::min(behind.width, static_cast<int>(pixels.maxX()));
        const int y1 = std::min(behind.height, static_cast<int>(pixels.maxY()));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = behind.pixel(x, y);
                values.push_back(eng::contrast::luminance({p[0], p[1], p[2]}));
            }
        }
        if (values.empty()) return -1;
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    // Every label under `root` whose colour does not stand out enough from what is behind it.
    static std::vector<Seen> unreadable(eng::Node* root) {
        std::vector<eng::Label*> labels;
        collect(root, labels);
        EXPECT_FALSE(labels.empty());
        std::vector<Seen> found;
        for (eng::Label* label : labels) {
            eng::Rect pixels;
            const double behind = backgroundLuminance(label, pixels);
            if (behind < 0) continue;  // off the screen
            const eng::Color4B& own = label->getTextColor();
            const eng::Color3B& tint = label->getDisplayedColor();
            const eng::Color3B colour{static_cast<std::uint8_t>(own.r * tint.r / 255),
                                      static_cast<std::uint8_t>(own.g * tint.g / 255),
                                      static_cast<std::uint8_t>(own.b * tint.b / 255)};
            const double text = eng::contrast::luminance(colour);
            const double ratio = (std::max(text, behind) + 0.05) / (std::min(text, behind) + 0.05);
            const double needed = pixels.size.height >= kLargeTextPixels ? eng::contrast::kLargeText
                                                                         : eng::contrast::kText;
            if (ratio < needed) found.push_back({label->getString(), ratio, needed});
        }
        return found;
    }

    static std::string describe(const std::vector<Seen>& seen) {
        std::string out;
        for (const Seen& s : seen) {
            out += "\"" + s.text + "\" " + std::to_string(s.ratio) + " < " +
                   std::to_string(s.needed) + "\n";
        }
        return out;
    }
};

TEST_F(TextContrastTest, EveryTextOfTheMenusAndTheQuestionsReads) {
    for (ColourScheme scheme : palette::kSchemes) {
        SCOPED_TRACE(palette::textKey(scheme));
        Settings::settings()->colours = scheme;
        struct Screen {
            const char* name;
            std::function<BaseScene*()> make;
        };
        const Screen screens[] = {
            {"main menu", [] { return MainMenuLayer::scene(nullptr); }},
            {"submenu",
             [] {
                 ParameterSet* europe = ParameterSet::create();
                 europe->add("group", "Europe");
                 return MainMenuLayer::scene(europe);
             }},
            {"settings", [] { return SettingsLayer::scene(false); }},
            {"multiple choice",
             [] {
                 return QuizLayer::sceneWithQuizData(
                     Player::player()->quizModeWithName("EuropeMultiple"));
             }},
            {"spelling",
             [] {
                 return QuizLayer::sceneWithQuizData(
                     Player::player()->quizModeWithName("EuropeEasy"));
             }},
            {"flag table",
             [] {
                 return TableLayer::sceneWithTableData(
                     dynamic_cast<TableData*>(Player::player()->quizModeWithName("EuropeTable")));
             }},
        };
        for (const Screen& screen : screens) {
            SCOPED_TRACE(screen.name);
            eng::Node* root = showScreen(screen.make());
            ASSERT_NE(root, nullptr);
            const std::vector<Seen> seen = unreadable(root);
            EXPECT_TRUE(seen.empty()) << describe(seen);
        }
        // The judged answers of a question, and a name spelt.
        eng::Node* root = showScreen(screens[3].make());
        auto* quiz = dynamic_cast<QuizLayer*>(root->getChildren().front().get());
        ASSERT_NE(quiz, nullptr);
        auto* choice = dynamic_cast<MultipleChoiceQuestionLayer*>(quiz->getQuestionLayer());
        ASSERT_NE(choice, nullptr);
        for (int i = 0; i < 4; ++i) {
            if (choice->answerButton(i)->entry != choice->getCorrectEntry()) {
                tap(choice->answerButton(i));
                break;
            }
        }
        choice->showCorrectAnswer();
        advance(0.1f);
        {
            SCOPED_TRACE("judged answers");
            const std::vector<Seen> seen = unreadable(root);
            EXPECT_TRUE(seen.empty()) << describe(seen);
        }
        root = showScreen(screens[4].make());
        quiz = dynamic_cast<QuizLayer*>(root->getChildren().front().get());
        ASSERT_NE(quiz, nullptr);
        auto* spelling = dynamic_cast<LetterQuestionLayer*>(quiz->getQuestionLayer());
        ASSERT_NE(spelling, nullptr);
        for (const eng::Ptr<LetterPlace>& box : spelling->getBoxes()) {
            spelling->onTextInput(box->getLetter(), nullptr);
            advance(0.2f);
        }
        advance(0.5f);
        ASSERT_TRUE(spelling->isDone());
        {
            SCOPED_TRACE("name spelt");
            const std::vector<Seen> seen = unreadable(root);
            EXPECT_TRUE(seen.empty()) << describe(seen);
        }
        // The hard mode places letters untested until the name is complete.
        root = showScreen(
            QuizLayer::sceneWithQuizData(Player::player()->quizModeWithName("EuropeHard")));
        quiz = dynamic_cast<QuizLayer*>(root->getChildren().front().get());
        ASSERT_NE(quiz, nullptr);
        spelling = dynamic_cast<LetterQuestionLayer*>(quiz->getQuestionLayer());
        ASSERT_NE(spelling, nullptr);
        ASSERT_GT(spelling->getBoxes().size(), 1u);
        spelling->onTextInput(spelling->getBoxes().front()->getLetter(), nullptr);
        advance(0.5f);
        {
            SCOPED_TRACE("a letter placed untested");
            const std::vector<Seen> seen = unreadable(root);
            EXPECT_TRUE(seen.empty()) << describe(seen);
        }
    }
    Settings::settings()->colours = ColourScheme::Normal;
}

}  // namespace
