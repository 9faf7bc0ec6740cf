/*
 * Starts a DesktopHost in headless mode inside the test process and checks what it sets up in the
 * shared stage, file, settings and platform objects. The host gets its first scene from a function
 * passed to its constructor, and its destructor takes the scene and the bridge away again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "host/desktop/DesktopHost.h"
#include "services/PlatformHelper.h"
#include "tests/support/SavedFileLocations.h"

namespace vexilla {
namespace {

namespace fs = std::filesystem;

class DesktopHostTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Reset by hand, so that this happens before the folder is deleted; left to the member's
        // destructor, it would come afterwards.
        savedFiles.reset();
        fs::remove_all(folder);
    }
    fs::path folder = fs::temp_directory_path() / ("vexilla-host-" + std::to_string(::getpid()));
    // Built together with the fixture, and so before a test starts a host that changes the file
    // locations.
    std::optional<SavedFileLocations> savedFiles{std::in_place};
};

TEST_F(DesktopHostTest, StartsTheFirstSceneWithTheDataFolderAndTheBridge) {
    DesktopOptions options;
    options.headless = true;
    options.resourcesDir = VEXILLA_RESOURCE_DIR;
    options.frameSize = eng::Size(300, 500);
    options.dataDir = (folder / "data").string();
    options.language = "fr_CA.UTF-8";
    const DesktopOptions* seen = nullptr;
    {
        // The inner scope destroys the host, so that the checks after it see what remains.
        DesktopHost host([&](const DesktopOptions& given) {
            seen = &given;
            return eng::Scene::create();
        });
        ASSERT_TRUE(host.start(options));
        // The addresses are compared: the function receives the caller's own options, not a copy.
        EXPECT_EQ(seen, &options);
        eng::Stage& stage = eng::Stage::instance();
        ASSERT_NE(stage.getRunningScene(), nullptr);
        EXPECT_EQ(stage.getFrameSize(), eng::Size(300, 500));
        EXPECT_TRUE(fs::is_directory(folder / "data"));
        // Joining with "" adds a trailing separator, which the writable path is expected to end
        // with.
        EXPECT_EQ(fs::path(eng::Files::instance().getWritablePath()),
                  fs::path(options.dataDir) / "");
        EXPECT_EQ(eng::KeyValueStore::instance().getFilePath(),
                  (fs::path(options.dataDir) / "settings.plist").string());
        EXPECT_EQ(PlatformHelper::getCurrentLanguageCode(), "fr-CA");
    }
    // The host takes its bridge and its scenes away with it.
    EXPECT_EQ(PlatformHelper::getHostBridge(), nullptr);
    EXPECT_EQ(eng::Stage::instance().getRunningScene(), nullptr);
}

TEST_F(DesktopHostTest, AFirstSceneThatCannotBeMadeStopsTheStart) {
    DesktopOptions options;
    options.headless = true;
    options.resourcesDir = VEXILLA_RESOURCE_DIR;
    DesktopHost host([](const DesktopOptions&) { return static_cast<eng::Scene*>(nullptr); });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host.start(options));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("first scene"), std::string::npos);
    // Running after a failed start returns 1.
    EXPECT_EQ(host.run(options), 1);
}

}  // namespace
}  // namespace vexilla
