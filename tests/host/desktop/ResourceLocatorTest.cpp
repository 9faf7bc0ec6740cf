#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/desktop/ResourceLocator.h"

namespace vexilla {
namespace {

namespace fs = std::filesystem;

// An install tree: prefix/bin/vexilla, and content folders that exist only when a case says so.
class ResourceLocatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name holds the process id but not the test, so tests in one process share this path;
        // clearing it first keeps one test's content out of the next.
        root = fs::temp_directory_path() / ("vexilla-resources-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes the locator's own list of required files, so the tests follow when that list changes.
    // The partial form stops after the first file and counts as incomplete only while the list has
    // at least two.
    void makeContent(const fs::path& folder, bool complete = true) {
        for (const char* file : ResourceLocator::kRequiredFiles) {
            fs::create_directories((folder / file).parent_path());
            std::ofstream(folder / file) << "x";
            if (!complete) return;  // only the first file
        }
    }
    // No program file is created at this path; the candidates are worked out from its text.
    std::vector<std::string> candidates(const std::string& explicitFolder = "") {
        return ResourceLocator::candidates(explicitFolder, (root / "prefix/bin/vexilla").string());
    }

    fs::path root;
};

TEST_F(ResourceLocatorTest, LooksNextToTheProgramThenInTheInstalledData) {
    const std::vector<std::string> order = candidates();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], (root / "prefix/bin/resources").string());
    EXPECT_EQ(order[1], (root / "prefix/share/vexilla").string());

    // The first folder that holds the content wins; one that holds only part of it does not,
    // and a source tree beside the program is never a fallback.
    struct Case {
        std::vector<const char*> complete;
        const char* partial;
        const char* expected;  // null: nothing found
    };
    const Case cases[] = {
        {{"prefix/share/vexilla"}, nullptr, "prefix/share/vexilla"},
        {{"prefix/share/vexilla", "prefix/bin/resources"}, nullptr, "prefix/bin/resources"},
        {{"prefix/share/vexilla"}, "prefix/bin/resources", "prefix/share/vexilla"},
        {{"source/resources"}, nullptr, nullptr},
        {{"source/resources"}, "prefix/share/vexilla", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "nothing");
        // Cases share one tree. Without this, the complete prefix/bin/resources of the second case
        // would survive into the third, where it must be partial, and would win there.
        fs::remove_all(root / "source");
        fs::remove_all(root / "prefix/share");
        fs::remove_all(root / "prefix/bin/resources");
        for (const char* folder : c.complete) makeContent(root / folder);
        if (c.partial) makeContent(root / c.partial, false);
        ResourceLocator::Result result = ResourceLocator::find(candidates());
        if (!c.expected) {
            EXPECT_FALSE(result.folder);
            continue;
        }
        // Must stop the test, because the next line dereferences the folder.
        ASSERT_TRUE(result.folder);
        EXPECT_EQ(*result.folder, (root / c.expected).string());
    }
}

TEST_F(ResourceLocatorTest, AnExplicitFolderIsTheOnlyOneTried) {
    makeContent(root / "source/resources");
    EXPECT_EQ(candidates("/elsewhere"), std::vector<std::string>{"/elsewhere"});
    // The folder "empty" is never created, and the content under source/resources must not be
    // picked up in its place.
    ResourceLocator::Result result = ResourceLocator::find(candidates((root / "empty").string()));
    EXPECT_FALSE(result.folder) << "a wrong --resources is not quietly replaced";
}

TEST_F(ResourceLocatorTest, NothingFoundNamesEveryFolderTried) {
    ResourceLocator::Result result = ResourceLocator::find(candidates());
    EXPECT_FALSE(result.folder);
    ASSERT_EQ(result.tried.size(), 2u);
    const std::string message = ResourceLocator::notFoundMessage(result);
    for (const std::string& folder : result.tried)
        EXPECT_NE(message.find(folder), std::string::npos) << message;
    EXPECT_NE(message.find("--resources"), std::string::npos);
}

}  // namespace
}  // namespace vexilla
