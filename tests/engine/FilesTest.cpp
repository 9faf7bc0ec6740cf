/*
 * Tests the file layer behind the Files singleton against real files in a temporary folder: name
 * lookup through search paths, reading of text, bytes and property lists, replacing writes, and
 * the choice of the writable folder. The fixture points the singleton at a fresh root before each
 * test and puts the shared state back afterwards, since the instance outlives each test. Tests lay
 * out input with putFile, call Files, then compare its answers with the disk, partly through
 * contentsOf, which bypasses Files. Some tests also change the current folder or the environment,
 * which belong to the whole process and must be restored before the test ends.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/Plist.h"

namespace {

using eng::Files;
using eng::Variant;
using eng::VariantMap;

namespace fs = std::filesystem;

// Creates the parent folders first because an ofstream cannot. The stream is a temporary, so it is
// flushed and closed at the end of the statement and the file is complete when the function
// returns. A failed write is not reported here; it shows up in the checks that follow.
void putFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Reads without going through Files, so a fault in its readers cannot hide a fault in its writers.
// A file that cannot be opened gives an empty string, the same as an empty file.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets an environment variable for one scope and puts the old value back.
class EnvironmentOverride {
  public:
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    EnvironmentOverride(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Overrides of the same variable can be nested: locals are destroyed in reverse order, so the
    // inner one puts back the outer one's value and the outer one then puts back the original.
    ~EnvironmentOverride() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the end of some other scope.
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

  private:
    // Not copied, so the text must outlive this object; the tests pass string literals.
    const char* name_;
    // No value means the variable was not set at all, which differs from being set to an empty
    // string, so the destructor unsets it instead.
    std::optional<std::string> old_;
};

// A private resource root with a few search-path folders; restores the singleton afterwards.
class FilesTest : public ::testing::Test {
  protected:
    // The process id and the test name in the folder name keep test processes running side by side
    // apart, and remove_all clears what an earlier run with the same id may have left. The old
    // root and search paths must be read before they are replaced.
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("vexilla-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        savedRoot_ = files().getResourceRoot();
        savedPaths_ = files().getSearchPaths();
        files().setResourceRoot(root_.string());
        files().setSearchPaths({"hd", "hd/data", "sd", "sd/data"});
    }
    // The hook goes first so that it cannot fire in a later test. The writable path is not saved;
    // it is reset to empty, which makes it follow the environment again.
    void TearDown() override {
        files().setBeforeRenameHook({});
        files().setResourceRoot(savedRoot_);
        files().setSearchPaths(savedPaths_);
        files().setWritablePath("");
        fs::remove_all(root_);
    }
    static Files& files() { return Files::instance(); }

    fs::path root_;

  private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// The same name is put in two folders, so the result depends on the order of the list and not on
// which file was written first.
TEST_F(FilesTest, SearchPathsAreTriedInOrderAndTheFirstMatchWins) {
    putFile(root_ / "sd/flag.png", "sd");
    putFile(root_ / "hd/flag.png", "hd");
    putFile(root_ / "sd/data/africa.plist", "sd-data");
    putFile(root_ / "sd/only-sd.txt", "sd");
    putFile(root_ / "in-root.txt", "root");

    EXPECT_EQ(files().fullPathForFilename("flag.png"), (root_ / "hd/flag.png").string());
    EXPECT_EQ(files().fullPathForFilename("only-sd.txt"), (root_ / "sd/only-sd.txt").string());
    // Found through the last of the four paths: hd, hd/data and sd do not hold this name, sd/data
    // does.
    EXPECT_EQ(files().fullPathForFilename("africa.plist"),
              (root_ / "sd/data/africa.plist").string());
    // A name with a folder part is resolved under each search path too.
    EXPECT_EQ(files().fullPathForFilename("data/africa.plist"),
              (root_ / "sd/data/africa.plist").string());
    // The resource root comes after every search path.
    EXPECT_EQ(files().fullPathForFilename("in-root.txt"), (root_ / "in-root.txt").string());

    files().addSearchPath("sd", true);  // already present: the order stays as it was
    EXPECT_EQ(files().getSearchPaths().front(), "hd");
    // flag.png was already resolved under the old order, so this also checks that an earlier
    // answer is not reused once the paths change.
    files().setSearchPaths({"sd", "hd"});
    EXPECT_EQ(files().fullPathForFilename("flag.png"), (root_ / "sd/flag.png").string());
    // The second argument puts the new path at the front: flag.png is in sd as well, and sd led
    // the list until now, yet the hd copy wins.
    files().addSearchPath((root_ / "hd").string(),
                          true);  // absolute search paths are used as they are
    EXPECT_EQ(files().fullPathForFilename("flag.png"), (root_ / "hd/flag.png").string());
}

TEST_F(FilesTest, MissingFilesAndFoldersAnswerEmptyWithAMessage) {
    fs::create_directories(root_ / "sd/folder.png");
    EXPECT_EQ(files().fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files().fullPathForFilename("folder.png"), "");  // a folder is not a file
    EXPECT_EQ(files().fullPathForFilename(""), "");
    EXPECT_FALSE(files().isFileExist("missing.png"));

    testing::internal::CaptureStderr();
    // The text and byte readers answer an optional, so a failure differs from an empty file. The
    // map and vector readers below answer an empty container, which alone does not tell a missing
    // file from an empty one.
    EXPECT_FALSE(files().readText("missing.png"));
    EXPECT_FALSE(files().readBytes("missing.png"));
    EXPECT_TRUE(files().readVariantMap("missing.plist").empty());
    EXPECT_TRUE(files().readVariantVector("missing.plist").empty());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("missing.png"), std::string::npos);
    EXPECT_NE(messages.find("missing.plist"), std::string::npos);
}

TEST_F(FilesTest, AbsolutePathsBypassTheSearchPaths) {
    putFile(root_ / "elsewhere/file.txt", "absolute");
    // relative_path() drops the leading slash, so this copy lies exactly where joining "sd" and
    // the absolute name would lead. A lookup that glued the two together would read "shadow".
    putFile(root_ / "sd" / (root_ / "elsewhere/file.txt").relative_path(), "shadow");
    const std::string absolute = (root_ / "elsewhere/file.txt").string();
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files().readText(absolute).value_or(""), "absolute");
    EXPECT_EQ(files().fullPathForFilename((root_ / "elsewhere/none.txt").string()), "");
}

// A root named relative to the current folder (--resources res) finds what an absolute one
// finds, and the paths it answers can be read again from anywhere.
TEST_F(FilesTest, ARelativeRootIsFixedUnderTheCurrentFolder) {
    putFile(root_ / "sd/table.plist", "<plist><dict/></plist>");
    putFile(root_ / "in-root.txt", "root");
    const fs::path before = fs::current_path();
    fs::current_path(root_.parent_path());
    files().setResourceRoot(root_.filename().string());
    // The current folder is put back before anything is looked up, so the lookups succeed only if
    // the root was made absolute at the moment it was set.
    fs::current_path(before);
    EXPECT_EQ(files().getResourceRoot(), root_.string());
    const std::string table = files().fullPathForFilename("table.plist");
    EXPECT_EQ(table, (root_ / "sd/table.plist").string());
    EXPECT_EQ(files().readText(table).value_or(""), "<plist><dict/></plist>");
    EXPECT_EQ(files().readText("in-root.txt").value_or(""), "root");
}

TEST_F(FilesTest, ReadsTextBytesAndPropertyListsOfTheRightKind) {
    // The length is given because the literal starts with a zero byte; without it the string would
    // end there and be empty.
    putFile(root_ / "sd/binary.bin", std::string("\0\x01\xFFz", 4));
    putFile(root_ / "sd/data/map.plist",
            "<plist><dict><key>a</key><integer>1</integer></dict></plist>");
    putFile(root_ / "sd/data/list.plist", "<plist><array><string>x</string></array></plist>");
    putFile(root_ / "sd/data/corrupt.plist", "<plist><dict><key>a</key>");

    EXPECT_EQ(files().readBytes("binary.bin").value(),
              (std::vector<unsigned char>{0, 1, 255, 'z'}));
    EXPECT_EQ(files().readVariantMap("data/map.plist").at("a").asInt(), 1);
    EXPECT_EQ(files().readVariantVector("data/list.plist").at(0).asString(), "x");

    testing::internal::CaptureStderr();
    // A well-formed list whose outermost value is of the other kind also answers empty: a
    // dictionary read as a vector here, an array read as a map below.
    EXPECT_TRUE(files().readVariantVector("data/map.plist").empty());
    EXPECT_TRUE(files().readVariantMap("data/list.plist").empty());
    EXPECT_TRUE(files().readVariantMap("data/corrupt.plist").empty());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("corrupt.plist"), std::string::npos);
}

TEST_F(FilesTest, WritesAMapAtomicallyCreatingFoldersAndKeepingTheMode) {
    const fs::path target = root_ / "save/deeper/data2.dat";
    // The non-ASCII name checks that text survives the round trip unchanged.
    const VariantMap saved{{"version", Variant(2)}, {"name", Variant("Ελλάδα")}};
    ASSERT_TRUE(files().writeVariantMap(saved, target.string()));
    EXPECT_EQ(files().readVariantMap(target.string()), saved);

    ::chmod(target.c_str(), 0600);
    // Writing by way of a new file would give it default permissions, so the mode set above must
    // be carried over from the file being replaced.
    ASSERT_TRUE(files().writeText("second", target.string()));
    EXPECT_EQ(contentsOf(target), "second");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Nothing but the target is left in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(FilesTest, AFailedWriteLeavesWhatWasThereAndNoTemporary) {
    // The rename cannot replace a folder; a file where a folder should be stops the write earlier.
    fs::create_directories(root_ / "out/folder.plist/inside");
    // A regular file in the place of a parent folder, so the folder for child.plist cannot be
    // created.
    putFile(root_ / "out/plain", "a file");
    for (const fs::path& target : {root_ / "out/folder.plist", root_ / "out/plain/child.plist"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(files().writeText("new", target.string())) << target;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(target.filename().string()),
                  std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(root_ / "out/folder.plist/inside"));
    EXPECT_EQ(contentsOf(root_ / "out/plain"), "a file");
    // The two entries are folder.plist and plain; a leftover temporary would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "out"), fs::directory_iterator()), 2);
}

// A process killed after writing the new contents but before the rename: the old file must be
// whole, the leftover temporary must never be taken for the file, and the next write succeeds.
TEST_F(FilesTest, ACrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    // Placed in a search path so that the old file can also be read back by its bare name, with
    // the leftover lying beside it.
    const fs::path target = root_ / "sd/data2.dat";
    const VariantMap oldMap{{"bulbs", Variant(7)}, {"version", Variant(2)}};
    ASSERT_TRUE(files().writeVariantMap(oldMap, target.string()));
    const std::string oldBytes = contentsOf(target);

    VariantMap newMap = oldMap;
    newMap["bulbs"] = Variant(99);
    // The statement runs in a child process, so the hook set there does not exist in this one and
    // the later save runs normally. _Exit skips destructors and stream flushing, so the temporary
    // is complete only if its contents were written out before the hook. Code 42 proves that the
    // hook was reached.
    EXPECT_EXIT(
        {
            files().setBeforeRenameHook([](const std::string&) { std::_Exit(42); });
            (void)files().writeVariantMap(newMap, target.string());
        },
        ::testing::ExitedWithCode(42), "");

    EXPECT_EQ(contentsOf(target), oldBytes);
    EXPECT_EQ(files().readVariantMap("data2.dat"), oldMap);
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(target.parent_path())) {
        if (entry.path() == target) continue;
        ++leftovers;
        EXPECT_EQ(files().readVariantMap(entry.path().string()), newMap)
            << "the temporary was complete";
    }
    EXPECT_EQ(leftovers, 1);

    ASSERT_TRUE(files().writeVariantMap(newMap, target.string()));
    EXPECT_EQ(files().readVariantMap(target.string()), newMap);
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()),
              1)
        << "the next save removes the dead process's temporary";
}

// Only temporaries of our own pattern for the saved file, in its folder, whose process is gone.
TEST_F(FilesTest, ASaveRemovesOnlyStaleTemporariesOfThatFile) {
    // Gives a process id that is known to be gone. The wait matters: until it is collected, an
    // ended child keeps its id as a zombie and would still look alive.
    const pid_t dead = ::fork();
    if (dead == 0) std::_Exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string deadPid = std::to_string(dead), ownPid = std::to_string(::getpid());
    const fs::path folder = root_ / "save";
    const std::vector<std::string> kept{
        ".data2.dat.tmp-" + ownPid + "-3",        // a save of this process may be under way
        ".data2.dat.tmp-1-0",                     // process 1 is alive
        ".data2.dat.tmp-" + deadPid + "-x",       // not our pattern
        ".data2.dat.tmp-" + deadPid,              // not our pattern
        "data2.dat.tmp-" + deadPid + "-1",        // not hidden: not ours
        ".settings.plist.tmp-" + deadPid + "-1",  // another file's
        "sub/.data2.dat.tmp-" + deadPid + "-1",   // another folder
    };
    for (const std::string& name : kept) putFile(folder / name, "kept");
    // Two numbers, one of them with two digits: every stale temporary of the file goes in one
    // save, not just the first one found.
    putFile(folder / (".data2.dat.tmp-" + deadPid + "-0"), "stale");
    putFile(folder / (".data2.dat.tmp-" + deadPid + "-17"), "stale");

    ASSERT_TRUE(files().writeText("saved", (folder / "data2.dat").string()));
    EXPECT_FALSE(fs::exists(folder / (".data2.dat.tmp-" + deadPid + "-0")));
    EXPECT_FALSE(fs::exists(folder / (".data2.dat.tmp-" + deadPid + "-17")));
    for (const std::string& name : kept) EXPECT_EQ(contentsOf(folder / name), "kept") << name;
    EXPECT_EQ(contentsOf(folder / "data2.dat"), "saved");
}

// Files at a known place are read exactly there: the search paths never stand in for them.
TEST_F(FilesTest, ReadingAtAPlaceNeverSearchesAndTellsMissingFromUnreadable) {
    putFile(root_ / "sd/data2.dat", "<plist><dict/></plist>");
    std::string error;
    bool missing = false;
    // A file of this name exists under sd, but the relative name is taken from the current folder,
    // where it is expected to be absent. Missing is reported through the flag alone, with the
    // error left empty.
    EXPECT_TRUE(Files::readPlistAt("data2.dat", error, &missing).isNull());
    EXPECT_TRUE(missing);
    EXPECT_EQ(error, "");

    fs::create_directories(root_ / "folder.plist");
    EXPECT_TRUE(Files::readPlistAt((root_ / "folder.plist").string(), error, &missing).isNull());
    // The flag is still true from the call before, so the call itself must set it to false.
    EXPECT_FALSE(missing);
    EXPECT_EQ(error, "it is a folder");

    putFile(root_ / "broken.plist", "<plist><dict><key>a</key>");
    EXPECT_TRUE(Files::readPlistAt((root_ / "broken.plist").string(), error, &missing).isNull());
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find("line"), std::string::npos) << error;

    EXPECT_EQ(Files::readPlistAt((root_ / "sd/data2.dat").string(), error).getType(),
              Variant::Type::Map);
}

TEST_F(FilesTest, TheWritableFolderIsCreatedAndFollowsTheEnvironment) {
    files().setWritablePath((root_ / "writable").string());
    // The answer ends with a slash whether or not the path was given one, so callers can append a
    // file name directly.
    EXPECT_EQ(files().getWritablePath(), (root_ / "writable").string() + "/");
    EXPECT_TRUE(fs::is_directory(root_ / "writable"));
    EXPECT_EQ(files().checkWritablePath(), "");

    putFile(root_ / "a-file", "");
    files().setWritablePath((root_ / "a-file").string());
    EXPECT_EQ(files().checkWritablePath(), "it is not a folder");
    // No folder can be created below a regular file. Only the presence of a message is checked, as
    // its wording may come from the system.
    files().setWritablePath((root_ / "a-file/below").string());
    EXPECT_NE(files().checkWritablePath(), "");

    // A relative folder is fixed under the current folder when it is set.
    const fs::path previous = fs::current_path();
    fs::current_path(root_);
    files().setWritablePath("relative/./data");
    fs::current_path(previous);
    EXPECT_EQ(files().getWritablePath(), (root_ / "relative/data").string() + "/");

    const EnvironmentOverride data("XDG_DATA_HOME", (root_ / "xdg").string());
    const EnvironmentOverride home("HOME", (root_ / "home").string());
    // An empty path means the default place. With both variables set, XDG_DATA_HOME wins over
    // HOME.
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), (root_ / "xdg/vexilla/").string());
    // A relative XDG_DATA_HOME is passed over, so the default falls back to .local/share under
    // HOME.
    const EnvironmentOverride relative("XDG_DATA_HOME", "relative/is/ignored");
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), (root_ / "home/.local/share/vexilla/").string());
    fs::current_path(root_);
    // Unlike XDG_DATA_HOME, a relative HOME is used: "home" is fixed under the current folder,
    // which is root_ while the path is set, and so gives the same place as the absolute HOME did.
    const EnvironmentOverride relativeHome("HOME", "home");
    files().setWritablePath("");
    fs::current_path(previous);
    EXPECT_EQ(files().getWritablePath(), (root_ / "home/.local/share/vexilla/").string());
}

}  // namespace
