/*
 * Runs the intro up to the main menu, and loads the content from a folder with pieces taken out to
 * see what is reported on stderr. The first test goes through the stage, from the intro scene to
 * the fade; the second calls loadData() directly with search paths of its own. Both look at the
 * shared DatabaseManager afterwards, so the second test has to load the full set of databases
 * again before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/BaseLayer.h"
#include "app/BaseScene.h"
#include "app/IntroLayer.h"
#include "menus/MainMenuLayer.h"
#include "quiz/QuizDatabase.h"
#include "tests/menus/support/MenuStage.h"
#include "tests/support/SavedFileLocations.h"

namespace {

namespace fs = std::filesystem;

class IntroLayerTest : public MenuStage {};

TEST_F(IntroLayerTest, LoadsTheContentAndFadesToTheMainMenuWithNothingOnTheStack) {
    // Capturing starts before the scene is made, so a complaint from building it would count as
    // well.
    testing::internal::CaptureStderr();
    eng::Scene* intro = IntroLayer::scene();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(dynamic_cast<BaseScene*>(intro), nullptr);  // a plain scene without a screen tag
    sounds->clear();
    eng::Stage::instance().replaceScene(intro);
    advance(kStep);
    std::vector<std::string> preloads;
    // "preloadEffect " is 14 characters long, so substr(14) leaves the sound's name, and a failure
    // lists the sounds that were decoded too early.
    for (const std::string& line : *sounds)
        if (line.rfind("preloadEffect ", 0) == 0) preloads.push_back(line.substr(14));
    EXPECT_EQ(preloads, std::vector<std::string>{}) << "sounds are decoded when first played";
    advance(0.3f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the game's content is whole";
    auto* menu = dynamic_cast<BaseScene*>(running());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->tag, LayerTag::MainMenu);
    EXPECT_EQ(BaseLayer::m_currentLayerTag, LayerTag::MainMenu);
    // The intro has no screen tag, so it leaves no entry behind, and going back from the main menu
    // cannot lead to it.
    EXPECT_TRUE(BaseLayer::m_sceneInfoStack.empty());
    for (const auto& file : DatabaseManager::gameDatabaseFiles())
        EXPECT_NE(DatabaseManager::manager()->databaseWithId(file.databaseId), nullptr)
            << file.databaseId;
}

TEST_F(IntroLayerTest, AMissingDatabaseLeavesOnlyThatContinentOut) {
    TempFolder content;
    const fs::path data = fs::path(content.path()) / "data";
    fs::create_directories(data);
    for (const auto& file : DatabaseManager::gameDatabaseFiles()) {
        const std::string name = fs::path(file.file).filename().string();
        if (name != "asia.plist")
            fs::copy_file(fs::path(VEXILLA_RESOURCE_DIR) / "sd" / file.file, data / name);
    }
    // The rest of the content as the game has it, less one flag of Europe, the table order of
    // Africa and one sound.
    fs::copy(fs::path(VEXILLA_RESOURCE_DIR) / "sd/flags", fs::path(content.path()) / "flags",
             fs::copy_options::recursive);
    fs::remove(fs::path(content.path()) / "flags/fr.png");
    // Removing a file that is not there is no error for std::filesystem, and the list below does
    // not copy Africa's table either.
    fs::remove(data / "africa_table.plist");
    // Asia's table is copied although its database is not, so that the missing database is the
    // only thing to report about Asia.
    for (const char* name : {"europe_table.plist", "asia_table.plist", "australia_table.plist",
                             "northamerica_table.plist", "southamerica_table.plist"})
        fs::copy_file(fs::path(VEXILLA_RESOURCE_DIR) / "sd/data" / name, data / name);
    fs::copy(fs::path(VEXILLA_RESOURCE_DIR) / "sound", fs::path(content.path()) / "sound");
    fs::remove(fs::path(content.path()) / "sound/timer.wav");
    std::string said;
    {
        const SavedFileLocations saved;
        eng::Files::instance().setSearchPaths(
            {content.path(), (data).string(), (fs::path(content.path()) / "sound").string()});
        // Drops the databases loaded earlier; otherwise Asia could still be found in the registry
        // and its missing file would not show.
        DatabaseManager::destroyInstance();
        testing::internal::CaptureStderr();
        // Called without the intro scene, so that the captured text holds the messages of loading
        // and nothing from a scene change.
        IntroLayer::loadData();
        said = testing::internal::GetCapturedStderr();
    }
    // Each missing piece is named once, and nothing else.
    EXPECT_EQ(said,
              "content: missing database data/asia.plist: Asia is left out\n"
              "content: missing table order data/africa_table.plist: the table of Africa keeps "
              "the database's order\n"
              "content: missing picture flags/fr.png\n"
              "content: missing sound timer.wav: it is not played\n");

    // The gap stays confined to Asia: the other five continents are registered, Africa and Europe
    // among them in spite of their missing table and flag.
    EXPECT_EQ(DatabaseManager::manager()->databaseWithId("AsiaData"), nullptr);
    for (const char* id :
         {"AfricaData", "EuropeData", "NorthAmericaData", "SouthAmericaData", "AustraliaData"})
        EXPECT_NE(DatabaseManager::manager()->databaseWithId(id), nullptr) << id;
    // The main menu still opens; Asia has no modes, so no stars.
    BaseLayer::m_currentLayerTag = LayerTag::MainMenu;
    BaseScene* menu = MainMenuLayer::scene(nullptr);
    ASSERT_NE(menu, nullptr);
    DatabaseManager::manager()->loadGameDatabases();  // for the tests after this one
}

}  // namespace
