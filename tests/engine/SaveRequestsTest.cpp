/*
 * Checks two halves of saving: when a save runs, and whether it touches the disk. Requests made
 * during a frame are gathered in one shared object, and the stage's tick runs the installed
 * routine for them, so the first fixture counts routine runs against ticks and drawn frames. The
 * second fixture writes maps through a file object that skips bytes already in place, and compares
 * its write count with what is really on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/storage/Files.h"
#include "engine/storage/RewrittenFile.h"
#include "engine/storage/SaveRequests.h"
#include "engine/support/StageFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using eng::SaveRequests;
namespace fs = std::filesystem;

// The stage runs the save routine at the end of a frame that asked for it, once.
class SaveRequestsTest : public eng::test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        runNewScene();
        tick(kFrame, 2);
        // The requests object is shared by the whole process, so anything left pending is dropped
        // before the counting routine goes in, and saves starts at 0 with nothing owed.
        requests.clear();
        requests.setRoutine([this] { ++saves; });
        drawn = device.frames;
    }
    void TearDown() override {
        // The routine captures this fixture while the shared object lives on, so it has to be
        // removed before the fixture is destroyed.
        requests.setRoutine({});
        requests.clear();
        StageFixture::TearDown();
    }
    static constexpr float kFrame = 1 / 60.0f;
    SaveRequests& requests = SaveRequests::instance();
    int saves = 0;
    int drawn = 0;
};

TEST_F(SaveRequestsTest, ABurstOfRequestsCostsOneSaveAtTheEndOfTheFrame) {
    for (int i = 0; i < 5; ++i) requests.request();
    EXPECT_EQ(saves, 0) << "nothing is written in the middle of a frame";
    tick(kFrame);
    EXPECT_EQ(saves, 1);
    tick(kFrame, 10);
    EXPECT_EQ(saves, 1) << "no request, no save";
}

TEST_F(SaveRequestsTest, APendingSaveWakesTheStageButDrawsNothing) {
    ASSERT_EQ(eng::Stage::instance().secondsUntilWork(), std::numeric_limits<double>::infinity());
    requests.request();
    EXPECT_EQ(eng::Stage::instance().secondsUntilWork(), 0);
    tick(kFrame);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(device.frames, drawn) << "a save changes nothing on screen";
    EXPECT_EQ(eng::Stage::instance().secondsUntilWork(), std::numeric_limits<double>::infinity());
}

TEST_F(SaveRequestsTest, ARequestMadeWhileSavingWaitsForTheNextFrame) {
    requests.setRoutine([this] {
        // Only the first run asks again. Without the condition each save would request another,
        // and the pending flag could not clear after the second tick.
        if (++saves == 1) requests.request();
    });
    requests.request();
    tick(kFrame);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(requests.isPending());
    tick(kFrame);
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(requests.isPending());
}

TEST_F(SaveRequestsTest, LeavingAScreenAsksForASave) {
    eng::Stage::instance().replaceScene(eng::Scene::create());
    // The test makes no request itself, so the one save counted here comes from the scene change.
    tick(kFrame, 2);
    EXPECT_EQ(saves, 1);
}

TEST_F(SaveRequestsTest, WithoutARoutineARequestIsKeptAndDoesNotKeepTheStageAwake) {
    requests.setRoutine({});
    requests.request();
    // With no routine nothing runs and the request stays marked. The stage must not count it as
    // work, or it would wake again and again for a save it cannot perform.
    EXPECT_FALSE(requests.runIfPending());
    EXPECT_TRUE(requests.isPending());
    EXPECT_EQ(eng::Stage::instance().secondsUntilWork(), std::numeric_limits<double>::infinity());
}

// Saving as things happen rewrites a file only when its bytes change.
class RewrittenFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()); }
    const TempFolder temp;
    const std::string path{temp.file("progress.plist")};
    eng::RewrittenFile file;
};

TEST_F(RewrittenFileTest, TheSameBytesAreNotWrittenTwice) {
    const eng::VariantMap first{{"answers", 1}};
    ASSERT_TRUE(file.write(first, path));
    // A skipped write still returns true: success means the file holds the bytes, not that they
    // were written now.
    ASSERT_TRUE(file.write(first, path));
    EXPECT_EQ(file.writeCount(), 1);
    ASSERT_TRUE(file.write({{"answers", 2}}, path));
    EXPECT_EQ(file.writeCount(), 2);
    std::string reason;
    EXPECT_EQ(
        eng::valueForKey(eng::Files::readPlistAt(path, reason).asVariantMap(), "answers").asInt(),
        2);
}

TEST_F(RewrittenFileTest, AFileRemovedOrChangedBehindItsBackIsWrittenAgain) {
    const eng::VariantMap map{{"answers", 1}};
    ASSERT_TRUE(file.write(map, path));
    fs::remove(path);
    ASSERT_TRUE(file.write(map, path));
    EXPECT_TRUE(fs::exists(path));
    std::ofstream(path) << "x";
    ASSERT_TRUE(file.write(map, path));
    // Read again and changed to other bytes of the same length: what is on disk counts.
    const std::string written = eng::Files::readTextAt(path).text.value_or("");
    std::string changed = written;
    // Both strings are 11 characters long, so the file keeps its size and only a look at its
    // contents can tell the difference.
    changed.replace(changed.find("<integer>1<"), 11, "<integer>7<");
    std::ofstream(path, std::ios::trunc) << changed;
    file.forget();
    ASSERT_TRUE(file.write(map, path));
    // The four writes are the first one, one after the removal, one after the \"x\" and one after
    // the changed digit.
    EXPECT_EQ(file.writeCount(), 4);
    EXPECT_EQ(eng::Files::readTextAt(path).text, written);
}

// A new run (a new owner of the file) that would write what an earlier run left there writes
// nothing; any other bytes, of the same length or not, are written.
TEST_F(RewrittenFileTest, AFileThatAlreadyHoldsTheBytesIsLeftUntouched) {
    struct Case {
        const char* what;
        eng::VariantMap map;
        int writes;
    };
    const Case cases[] = {
        {"the same map", {{"answers", 1}}, 0},
        {"another value of the same length", {{"answers", 2}}, 1},
        {"a longer file", {{"answers", 1}, {"hints", 30}}, 1},
    };
    // Every write puts a new file in place (renamed over the old one): a new inode.
    const auto inode = [this] {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : ino_t{0};
    };
    for (const Case& c : cases) {
        // A temporary writer puts the file back to answers = 1 before each case, since the case
        // before may have left other contents. Its writes are not in next's count.
        ASSERT_TRUE(eng::RewrittenFile().write({{"answers", 1}}, path)) << c.what;
        const ino_t before = inode();
        eng::RewrittenFile next;
        ASSERT_TRUE(next.write(c.map, path)) << c.what;
        EXPECT_EQ(next.writeCount(), c.writes) << c.what;
        EXPECT_EQ(inode() == before, c.writes == 0) << c.what;
        std::string reason;
        EXPECT_EQ(eng::Files::readPlistAt(path, reason).asVariantMap(), c.map) << c.what;
        ASSERT_TRUE(next.write(c.map, path)) << c.what;
        EXPECT_EQ(next.writeCount(), c.writes) << c.what << ": a second save writes nothing";
    }
}

}  // namespace
