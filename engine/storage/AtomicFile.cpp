/*
 * Replaces a file's contents by filling a hidden sibling and renaming it over the target.
 * writeFileAtomically drives the sequence: create the temporary, copy the old mode, write, sync,
 * close, run the hook, rename, sync the folder, clear leftovers, call the listener. The
 * temporary's name carries the writer's pid, and removeStaleTemporaries parses it back to tell a
 * leftover from a save in progress, so the code that builds names and the code that reads them
 * must change together.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace eng {

namespace {

namespace fs = std::filesystem;

// Prints the current errno, so it has to run before any call that may change it; the constant
// false lets a caller return the result directly.
bool report(const std::string& path, const char* what) {
    std::fprintf(stderr, "Files: cannot write '%s': %s: %s\n", path.c_str(), what,
                 std::strerror(errno));
    return false;
}

// Built on first use, so it is ready even for a caller that runs during static initialisation.
AtomicWriteListener& atomicWriteListener() {
    static AtomicWriteListener listener;
    return listener;
}

// write may take fewer bytes than offered: of 10 bytes it may accept 4, and the loop then offers
// the other 6. Empty contents succeed without a write and leave an empty file.
bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file gets the mode the umask allows; a replaced one keeps its own.
void copyMode(int fd, const std::string& target) {
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits:
    // 0100600 becomes 0600.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "literal" + std::string in Release.
std::string temporaryPrefix(const fs::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// A fresh name next to the target: hidden, unique within the process by a counter and between
// processes by the pid; O_EXCL refuses to reuse a leftover of an earlier crash.
int createTemporary(const fs::path& folder, const fs::path& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (folder / (temporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++)))
                       .string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Another name helps only against a collision; other errors would come back on the next
        // attempt, so they return at once with errno intact for the caller's report.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The pid of a temporary of ours for `target` ("." NAME ".tmp-" PID "-" COUNTER), or 0 when the
// file name does not follow that pattern exactly.
long temporaryOwner(const std::string& fileName, const std::string& prefix) {
    // For the target "save.plist" the prefix is ".save.plist.tmp-"; the name
    // ".save.plist.tmp-412-3" leaves "412-3" and gives 412. A second dash in the rest is refused,
    // because the part after the first one must be all digits.
    if (!fileName.starts_with(prefix)) return 0;
    const std::string rest = fileName.substr(prefix.size());
    const auto dash = rest.find('-');
    auto allDigits = [](const std::string& text) {
        return !text.empty() && text.size() < 20 &&
               text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !allDigits(rest.substr(0, dash)) ||
        !allDigits(rest.substr(dash + 1)))
        return 0;
    return std::strtol(rest.c_str(), nullptr, 10);
}

// Signal 0 delivers nothing and just tests whether the process exists; EPERM means it exists but
// belongs to someone else.
bool processIsAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// Best effort: the rename has already happened, so a folder that cannot be opened or synced does
// not turn the save into a failure.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view contents,
                         const std::function<void(const std::string&)>& beforeRename) {
    const fs::path target(path);
    if (path.empty() || !target.has_filename()) {
        // No system call has failed yet, so errno is set by hand for report to print.
        errno = EINVAL;
        return report(path, "not a file name");
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ignored;
    fs::create_directories(folder, ignored);

    std::string tempPath;
    const int fd = createTemporary(folder, target, tempPath);
    if (fd < 0) return report(path, "cannot create a temporary file");

    // Done before any byte is written, so the new contents do not sit under a wider mode than the
    // old file had. The open descriptor stays writable even if that mode is read-only.
    copyMode(fd, path);
    // The data must be on disk before the rename; otherwise a power loss could leave the target's
    // name on an incomplete file.
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // close may overwrite errno, and the message should name the first failure.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        if (!written) errno = savedErrno;
        // Reported before unlink, which could change errno.
        report(path, "writing failed");
        ::unlink(tempPath.c_str());
        return false;
    }
    if (beforeRename) beforeRename(tempPath);
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        report(path, "cannot replace the old file");
        ::unlink(tempPath.c_str());
        return false;
    }
    syncFolder(folder);
    removeStaleTemporaries(path);
    if (const AtomicWriteListener& listener = atomicWriteListener()) listener(path);
    return true;
}

void setAtomicWriteListener(AtomicWriteListener listener) {
    atomicWriteListener() = std::move(listener);
}

int removeStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = temporaryPrefix(target);
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const long owner = temporaryOwner(it->path().filename().string(), prefix);
        // A save still running in this or another live process owns its temporary.
        if (owner <= 0 || owner == ::getpid() || processIsAlive(owner)) continue;
        std::error_code ignored;
        // remove answers false when another process deleted the file first, so that one is not
        // counted.
        if (it->is_regular_file(ignored) && fs::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

std::string checkWritableFolder(const std::string& folder) {
    fs::path path(folder);
    if (!path.has_filename()) path = path.parent_path();  // "dir/" of a file would read as missing
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_directory(path, error)) return "it is not a folder";
    fs::create_directories(path, error);
    if (error) return error.message();
    std::string probe = (path / ".write-check-XXXXXX").string();
    // mkstemp writes the chosen name over the X's in place, so probe then holds the path to
    // unlink.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

}  // namespace eng
