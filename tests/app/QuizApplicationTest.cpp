/*
 * Takes the application through its life: start, launch, background and foreground, saving, memory
 * warning, shutdown and a second start. Most tests hand start() a factory for an empty scene, so
 * launching needs no real screen. Sound goes to a recorder, and files go to the test's own
 * storage, so effects are read from the log and from disk. The application owns the end of several
 * singletons, which is why the last tests look at those after it is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/QuizApplication.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/QuizDatabase.h"
#include "services/Cache.h"
#include "services/CacheManager.h"
#include "services/SoundEngine.h"
#include "tests/app/support/TestEnvironment.h"
#include "tests/engine/support/RecordingRenderDevice.h"
#include "tests/services/support/RecordingAudioPlayer.h"
#include "tests/services/support/RecordingHostBridge.h"
#include "ui/Settings.h"

namespace {

using Log = RecordingAudioPlayer::Log;

bool contains(const Log& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

class QuizApplicationTest : public testing::Test {
  protected:
    void SetUp() override {
        eng::Stage::instance().reset();
        // The launch test expects this size back as the design resolution, so it has to be set
        // before the application launches.
        eng::Stage::instance().setFrameSize({720, 1280});
        SoundEngine::resetInstance(std::make_unique<RecordingAudioPlayer>(audioLog));
    }
    // The application is shut down first, while the sound engine and the stage it works with still
    // exist.
    void TearDown() override {
        QuizApplication::shutdown();
        SoundEngine::destroyInstance();
        eng::Stage::instance().reset();
    }

    static QuizApplication* startWithEmptyScene() {
        return QuizApplication::start([] { return eng::Scene::create(); });
    }

    eng::AutoreleasePool pool;
    ScopedStorage storage;
    ScopedRecordingHostBridge host;
    // Shared with the audio player, so the log can still be read after the sound engine and its
    // player have been destroyed.
    std::shared_ptr<Log> audioLog = std::make_shared<Log>();
};

TEST_F(QuizApplicationTest, AsksForAFullColourSurface) {
    EXPECT_EQ(QuizApplication::getSurfaceAttributes(),
              (QuizApplication::SurfaceAttributes{8, 8, 8, 8, 24, 8}));
}

TEST_F(QuizApplicationTest, LaunchSetsUpTheGameAndRunsTheFirstScene) {
    eng::Stage& stage = eng::Stage::instance();
    // A value the launch must overwrite; without it, an interval that was already right would pass
    // the check below.
    stage.setAnimationInterval(0.5f);
    QuizApplication* application = startWithEmptyScene();
    // Both sizes are zero until the launch has worked them out.
    EXPECT_EQ(application->getDesignSize(), (eng::Size{0, 0}));
    EXPECT_EQ(application->getWindowSize(), (eng::Size{0, 0}));

    ASSERT_TRUE(application->applicationDidFinishLaunching());
    EXPECT_TRUE(application->hasLaunched());
    EXPECT_NE(stage.getRunningScene(), nullptr);
    // One sixtieth of a second as a float.
    EXPECT_FLOAT_EQ(stage.getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(stage.getDesignResolutionSize(), (eng::Size{720, 1280}));
    EXPECT_EQ(Settings::settings()->getLabelCfg(3).fontSize, 40);
    EXPECT_TRUE(SoundEngine::getInstance()->isSoundEnabled());
}

// The second argument of start() is asked for a render device when the stage has none. Here it
// notes what it was asked and returns null, and the launch still succeeds, only without a device.
TEST_F(QuizApplicationTest, WithoutAViewTheHostIsAskedForOneNamedQuizApp) {
    std::string askedName;
    QuizApplication::SurfaceAttributes askedSurface{};
    QuizApplication::start([] { return eng::Scene::create(); },
                           [&](const std::string& name,
                               const QuizApplication::SurfaceAttributes& s) -> eng::RenderDevice* {
                               askedName = name;
                               askedSurface = s;
                               return nullptr;
                           });
    ASSERT_TRUE(QuizApplication::getInstance()->applicationDidFinishLaunching());
    EXPECT_EQ(askedName, "QuizApp");
    EXPECT_EQ(askedSurface, QuizApplication::getSurfaceAttributes());
    EXPECT_EQ(eng::Stage::instance().getRenderDevice(), nullptr);
}

// A factory that returns null fails the launch, and the application must not count as launched
// afterwards.
TEST_F(QuizApplicationTest, LaunchFailsWithoutAFirstScene) {
    QuizApplication* application = QuizApplication::start([] { return nullptr; });
    EXPECT_FALSE(application->applicationDidFinishLaunching());
    EXPECT_FALSE(application->hasLaunched());
    EXPECT_EQ(eng::Stage::instance().getRunningScene(), nullptr);
}

TEST_F(QuizApplicationTest, BackgroundSavesEverythingAndPausesSound) {
    QuizApplication* application = startWithEmptyScene();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    // Forgets the sounds of the launch, so that the calls found below come from the change to the
    // background and back.
    audioLog->clear();

    application->applicationDidEnterBackground();
    EXPECT_FALSE(eng::Stage::instance().isAnimating());
    EXPECT_TRUE(std::filesystem::exists(storage.writableFile("data2.dat")));
    ASSERT_TRUE(std::filesystem::exists(storage.storePath()));
    eng::KeyValueStore::instance().setFilePath(storage.storePath());  // read back what was written
    // The default of -1 would show that the key was never written; 1 is sound switched on, as it
    // is after the launch.
    EXPECT_EQ(eng::KeyValueStore::instance().getIntegerForKey("sound", -1), 1);
    EXPECT_TRUE(contains(*audioLog, "pauseAllEffects"));

    application->applicationWillEnterForeground();
    EXPECT_TRUE(eng::Stage::instance().isAnimating());
    EXPECT_TRUE(contains(*audioLog, "resumeAllEffects"));
}

// A save that cannot write the progress or the settings says so; the next good one clears it.
TEST_F(QuizApplicationTest, AFailedSaveIsReported) {
    QuizApplication* application = startWithEmptyScene();
    ASSERT_TRUE(application->applicationDidFinishLaunching());
    // Starts from a good save, so the flag seen later can only come from the failing one.
    ASSERT_TRUE(application->saveData());
    EXPECT_FALSE(application->lastSaveFailed());

    const std::string goodStore = storage.storePath();
    // A plain file now has the name that the settings path uses as a folder, so nothing can be
    // written beneath it.
    std::ofstream(storage.writableFile("in-the-way")) << "a file";
    eng::KeyValueStore::instance().setFilePath(storage.writableFile("in-the-way/settings.plist"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(application->saveData());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings were not saved"),
              std::string::npos);
    EXPECT_TRUE(application->lastSaveFailed());

    // Back to the path that worked: the next save succeeds and takes the failure flag away again.
    eng::KeyValueStore::instance().setFilePath(goodStore);
    EXPECT_TRUE(application->saveData());
    EXPECT_FALSE(application->lastSaveFailed());
}

// Reports when it is destroyed.
class Watched : public eng::Object {
  public:
    // Keeps a reference, so the flag has to outlive the object.
    explicit Watched(bool& destroyed) : destroyed_(destroyed) {}
    ~Watched() override { destroyed_ = true; }

  private:
    bool& destroyed_;
};

// Two kinds of cache must be emptied by one warning: the game's own Cache and the engine's texture
// cache. Each gets one entry that nobody else holds, since an object still in use elsewhere would
// not be destroyed by leaving its cache.
TEST_F(QuizApplicationTest, MemoryWarningEmptiesTheCachesAndTheEngines) {
    QuizApplication* application = startWithEmptyScene();
    eng::Ptr<Cache> cache = Cache::create(1);
    bool destroyed = false;
    cache->addObject(1, (new Watched(destroyed))->autorelease());
    eng::test::RecordingRenderDevice device;
    eng::Stage& stage = eng::Stage::instance();
    stage.setRenderDevice(&device);
    eng::TextureCache* textures = stage.getTextureCache();
    ASSERT_NE(textures->addImage("sd/button.png"), nullptr);  // held by nothing else
    // Gives up the pool's references, which would otherwise keep the watched object and the
    // texture alive through the warning.
    pool.drain();

    application->applicationDidReceiveMemoryWarning();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(cache->findObject(1), nullptr);
    EXPECT_EQ(textures->size(), 0u);
    // The device is local to this test while the stage lives on, so the stage must let go of it
    // before it disappears.
    stage.setRenderDevice(nullptr);
}

TEST_F(QuizApplicationTest, DestructionReleasesTheSingletons) {
    startWithEmptyScene();
    // Called only to create the instance, so that there is something for shutdown to release.
    CacheManager::getInstance();
    Player::player()->getHints()->setValue(5);  // never saved
    DatabaseManager::manager()->registerDatabase("TestData", std::make_unique<QuizDatabase>());
    QuizApplication::shutdown();
    EXPECT_EQ(QuizApplication::getInstance(), nullptr);
    // existingInstance() does not create one, so asking cannot bring back what it is looking for.
    EXPECT_EQ(CacheManager::existingInstance(), nullptr);
    // The sound engine is closed as well, and "end" is the last thing its player was told.
    EXPECT_EQ(audioLog->back(), "end");
    // Fresh instances: the player starts from the (empty) storage, the registry is empty.
    EXPECT_EQ(Player::player()->getHints()->getValue(), Player::kStartingHints);
    // An old registry would still know "TestData", just as an old player would still have 5 hints.
    EXPECT_EQ(DatabaseManager::manager()->databaseWithId("TestData"), nullptr);
    // The checks above created both singletons anew after the application was gone, so the test
    // has to remove them itself.
    Player::destroyInstance();
    DatabaseManager::destroyInstance();
}

TEST_F(QuizApplicationTest, StartingAgainReplacesTheApplication) {
    startWithEmptyScene();
    CacheManager::getInstance();
    QuizApplication* second = startWithEmptyScene();
    EXPECT_EQ(QuizApplication::getInstance(), second);
    // The pointer alone would not prove the replacement, as a new object may get the old one's
    // address; the vanished cache manager does.
    EXPECT_EQ(CacheManager::existingInstance(), nullptr);  // the first one's destructor ran
}

}  // namespace
