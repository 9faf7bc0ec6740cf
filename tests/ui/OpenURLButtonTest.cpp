/*
 * Checks a button that hands a web address and a title to the host when pressed and then ignores
 * presses for a short time. The stage records host calls and sounds, so a press is judged by what
 * those logs hold.
 */
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "tests/services/support/ShippedResourceStage.h"
#include "ui/OpenURLButton.h"
#include "ui/Settings.h"

namespace {

using Call = RecordingHostBridge::Call;

class OpenURLButtonTest : public ShippedResourceStage {
  protected:
    // A failed create is returned as null without touching the scene, so that the tests can assert
    // on it.
    OpenURLButton* makeButton() {
        OpenURLButton* button = OpenURLButton::create(
            "Read more", "https://example.org/wiki/", "Côte d'Ivoire",
            LabelConfig("DejaVu Sans", 14, eng::Color3B::BLACK), "letters/new-open-button2.png");
        if (button) scene_->addChild(button);
        return button;
    }
};

TEST_F(OpenURLButtonTest, CarriesItsTextInTheButtonColour) {
    OpenURLButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->getTextLabel(), nullptr);
    EXPECT_EQ(button->getTextLabel()->getString(), "Read more");
    EXPECT_EQ(button->getSelectedColor(), Settings::settings()->buttonColor);
    EXPECT_EQ(button->getUrl(), "https://example.org/wiki/");
    EXPECT_EQ(button->getTitle(), "Côte d'Ivoire");
    // A picture that cannot be found makes create return null.
    EXPECT_EQ(OpenURLButton::create("x", "https://example.org/", "", LabelConfig(),
                                    "no/such-picture.png"),
              nullptr);
}

TEST_F(OpenURLButtonTest, PressOpensAddressAndTitleThenLocksForAFifthOfASecond) {
    OpenURLButton* button = makeButton();
    ASSERT_NE(button, nullptr);
    const Call opened{"openLinkURL", {"https://example.org/wiki/", "Côte d'Ivoire"}};

    button->activate();
    EXPECT_EQ(host->callsOf("openLinkURL"), std::vector<Call>{opened});
    EXPECT_EQ(*sounds, RecordingAudioPlayer::Log{"playEffect button.mp3 1 0 1"});
    EXPECT_FALSE(button->isEnabled());

    button->activate();  // a double tap while locked opens nothing more
    EXPECT_EQ(host->callsOf("openLinkURL").size(), 1u);

    // The lock is bracketed from both sides: at 0.1 s it still holds, at 0.25 s it is over and a
    // new press opens the link again.
    advance(0.1f);
    EXPECT_FALSE(button->isEnabled());
    advance(0.15f);
    EXPECT_TRUE(button->isEnabled());
    button->activate();
    EXPECT_EQ(host->callsOf("openLinkURL"), (std::vector<Call>{opened, opened}));
}

}  // namespace
