/*
 * Writes settings of several kinds to the shared key-value store and reads them back, both from
 * memory and after a reload from disk. Setters change the values in memory, flush() writes them to
 * the current file and answers whether that worked, and setFilePath() switches files and loads
 * what it finds there. Calling setFilePath() with the same path is therefore how the tests reload.
 * Files that cannot be understood load as empty, with the old contents kept beside them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"

namespace {

using eng::KeyValueStore;

namespace fs = std::filesystem;

// Points the shared store at a private file for each test and back afterwards.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(temp_.path().empty());
        // The fixture does not create the folder config, so a test that writes the file itself has
        // to make it first.
        path_ = (folder_ / "config/settings.plist").string();
        // Taken before the switch, since TearDown() needs the earlier path and the store outlives
        // the test.
        saved_ = store().getFilePath();
        store().setFilePath(path_);
    }
    void TearDown() override { store().setFilePath(saved_); }
    static KeyValueStore& store() { return KeyValueStore::instance(); }

    const TempFolder temp_;
    // Initialized from temp_, which therefore has to be declared first.
    const fs::path folder_{temp_.path()};
    std::string path_;

  private:
    std::string saved_;
};

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(store().hasKey("language"));
    EXPECT_EQ(store().getIntegerForKey("global-counter"), 0);
    // The read above answered 0 for the same key. Getting 5 now shows that reading an absent key
    // does not store its default.
    EXPECT_EQ(store().getIntegerForKey("global-counter", 5), 5);
    EXPECT_TRUE(store().getBoolForKey("sound", true));
    EXPECT_FLOAT_EQ(store().getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_DOUBLE_EQ(store().getDoubleForKey("ratio", 2.5), 2.5);
    EXPECT_EQ(store().getStringForKey("language", "en"), "en");
    EXPECT_TRUE(store().getDataForKey("blob").empty());
}

TEST_F(KeyValueStoreTest, ValuesSurviveAFlushAndAReload) {
    store().setIntegerForKey("global-counter", 12);
    store().setBoolForKey("sound", false);
    store().setFloatForKey("volume", 0.25f);
    // 0.1 has no exact binary form, unlike the 0.25 above, so it checks that enough digits reach
    // the file.
    store().setDoubleForKey("ratio", 0.1);
    store().setStringForKey("language", "日本語");
    // The bytes 0 and 255 would not survive being written as plain text.
    store().setDataForKey("blob", {0, 1, 255});
    store().setStringForKey("gone", "soon");
    // Removed before the flush, so the key must be absent from the written file too.
    store().removeKey("gone");
    ASSERT_TRUE(store().flush());

    store().setFilePath(path_);  // reload from the file
    EXPECT_EQ(store().getIntegerForKey("global-counter"), 12);
    // The default is the opposite of the stored value; a lost key would answer true and fail here.
    EXPECT_FALSE(store().getBoolForKey("sound", true));
    EXPECT_FLOAT_EQ(store().getFloatForKey("volume"), 0.25f);
    EXPECT_DOUBLE_EQ(store().getDoubleForKey("ratio"), 0.1);
    EXPECT_EQ(store().getStringForKey("language"), "日本語");
    EXPECT_EQ(store().getDataForKey("blob"), (std::vector<unsigned char>{0, 1, 255}));
    EXPECT_FALSE(store().hasKey("gone"));
}

TEST_F(KeyValueStoreTest, ValuesConvertBetweenKinds) {
    store().setStringForKey("counter", "12");
    store().setIntegerForKey("flag", 1);
    // The default 3 would show up if the text "12" were not converted.
    EXPECT_EQ(store().getIntegerForKey("counter", 3), 12);
    EXPECT_TRUE(store().getBoolForKey("flag"));
    EXPECT_EQ(store().getStringForKey("flag"), "1");
}

// Each broken file is reported and kept aside (no copy replacing another) before it is replaced.
TEST_F(KeyValueStoreTest, ACorruptOrForeignFileLoadsAsEmptyAndIsKept) {
    // Markup that breaks off, bytes that are no markup at all, and a well-formed list whose root
    // is an array instead of a dictionary.
    const std::vector<std::string> broken{"<plist><dict><key>sound</key>", "garbage \x01\x02 bytes",
                                          "<plist><array/></plist>"};
    for (const std::string& contents : broken) {
        // An output stream does not create missing folders.
        fs::create_directories(fs::path(path_).parent_path());
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before the store loads them.
        std::ofstream(path_, std::ios::binary) << contents;
        testing::internal::CaptureStderr();
        store().setFilePath(path_);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find("cannot be read"), std::string::npos) << messages;
        EXPECT_NE(messages.find("kept as"), std::string::npos) << messages;
        EXPECT_FALSE(store().hasKey("sound"));
        EXPECT_EQ(store().getIntegerForKey("sound", 4), 4);
    }
    for (std::size_t i = 0; i < broken.size(); ++i) {
        std::string copy = path_ + ".corrupt";
        // The copies are numbered from the second on: settings.plist.corrupt, then .corrupt-2 and
        // .corrupt-3.
        if (i > 0) copy.append("-").append(std::to_string(i + 1));
        std::ifstream in(copy, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), broken[i]) << copy;
    }
    // The next flush replaces the broken file with a good one.
    store().setIntegerForKey("sound", 1);
    ASSERT_TRUE(store().flush());
    store().setFilePath(path_);
    EXPECT_EQ(store().getIntegerForKey("sound"), 1);
}

TEST_F(KeyValueStoreTest, AFlushThatCannotWriteAnswersFalse) {
    fs::create_directories(folder_);
    // A regular file in place of a folder makes the path below it impossible to create, whatever
    // rights the test runs with.
    std::ofstream(folder_ / "file") << "a file where a folder should be";
    store().setFilePath((folder_ / "file/settings.plist").string());
    store().setIntegerForKey("x", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store().flush());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("settings.plist"), std::string::npos);
    EXPECT_EQ(store().getIntegerForKey("x"), 1);  // still held in memory
}

}  // namespace
