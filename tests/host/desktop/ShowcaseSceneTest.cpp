/*
 * Runs the showcase scene in a headless host and drives it with small text scripts, as a user
 * would with taps, drags and keys. Each test starts a fresh host, plays one or more scripts, and
 * then reads the scene's tap count, its labels, the rendered frame or the stage's ended flag.
 * Scripts within one test act on the same scene, so counts carry over from one to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/RenderDevice.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScriptRunner.h"
#include "host/desktop/ShowcaseScene.h"
#include "host/desktop/StageScriptTarget.h"

namespace vexilla {
namespace {

// The showcase on a headless 720x1280 frame, started the way the program starts it.
class ShowcaseSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DesktopOptions options;
        options.headless = true;
        options.resourcesDir = VEXILLA_RESOURCE_DIR;
        options.language = "de";
        ASSERT_TRUE(host.start(options));
        // Valid only after a successful start. The cast gives null for any other scene type, and a
        // fatal failure in SetUp keeps the test body from running with that null.
        scene = dynamic_cast<ShowcaseScene*>(eng::Stage::instance().getRunningScene());
        ASSERT_NE(scene, nullptr);
    }
    bool play(const std::string& script) {
        ScriptRunner runner;
        // A script that does not load counts as a failed play, so a typing error in a test's
        // script shows up at its ASSERT_TRUE.
        if (!runner.load(script)) return false;
        StageScriptTarget target("");
        return runner.run(target);
    }
    std::string labelText(const char* name) const {
        auto* label = dynamic_cast<eng::Label*>(scene->getChildByName(name));
        // A missing child and a child that is not a label both give an empty string, which fails
        // the comparison instead of crashing.
        return label ? label->getString() : "";
    }
    DesktopHost host{ShowcaseScene::createFirstScene};
    // A plain pointer to the stage's running scene; it owns nothing.
    ShowcaseScene* scene = nullptr;
};

TEST_F(ShowcaseSceneTest, FrameIsNotBlank) {
    ASSERT_TRUE(play("wait 0.1\n"));
    eng::Image frame = eng::Stage::instance().getRenderDevice()->readPixels();
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 1280);
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into one number, so (1, 2, 3) becomes 0x010203, and leaves alpha
    // out. A frame of one flat colour would give a set of size 1.
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(frame.pixels[i] << 16 | frame.pixels[i + 1] << 8 |
                                                  frame.pixels[i + 2]));
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(ShowcaseSceneTest, TappingTheButtonCountsAndTappingBesideItDoesNot) {
    eng::Vec2 button = ShowcaseScene::kButtonPosition;
    ASSERT_TRUE(play("wait 0.1\ntap " + std::to_string(button.x) + " " + std::to_string(button.y) +
                     "\nwait 0.1\n"));
    EXPECT_EQ(scene->getTapCount(), 1);
    EXPECT_EQ(labelText(ShowcaseScene::kCounterName), "Taps: 1");
    // Same height as the button but at x = 10, so only the horizontal distance makes this a miss.
    // The count is still 1 from the first tap.
    ASSERT_TRUE(play("tap 10 " + std::to_string(button.y) + "\nwait 0.1\n"));
    EXPECT_EQ(scene->getTapCount(), 1);
    // A press that slides off the button before it is released does not count either.
    ASSERT_TRUE(play("drag " + std::to_string(button.x) + " " + std::to_string(button.y) +
                     " 180 400 0.2\n"));
    EXPECT_EQ(scene->getTapCount(), 1);
}

TEST_F(ShowcaseSceneTest, ShowsTheDeviceLanguageOfTheHostBridge) {
    // No script is needed: the label is already filled when the host has started, with the
    // language set in SetUp.
    EXPECT_EQ(labelText(ShowcaseScene::kLanguageName), "Device language: de");
}

TEST_F(ShowcaseSceneTest, BackKeyEndsTheProgram) {
    ASSERT_TRUE(play("wait 0.1\nkey back\nwait 0.1\n"));
    EXPECT_TRUE(eng::Stage::instance().isEnded());
}

}  // namespace
}  // namespace vexilla
