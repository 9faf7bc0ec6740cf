/*
 * Finds, reads and writes files through one shared object. The resource readers build on one
 * another: readVariantMap and readVariantVector call readPlist, which calls readText, which
 * resolves the name with fullPathForFilename, and a failure becomes an empty value on the way up.
 * The `...At` readers skip the lookup and hand the reason back instead of printing it. Writers end
 * in writeFileAtomically. Lookups use the root and search paths in force at the time of the call,
 * so set these before loading resources.
 */
#include "engine/storage/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Plist.h"
#include "engine/storage/UserFolders.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

std::string joinPath(const std::string& folder, const std::string& name) {
    // An empty folder leaves the name relative to the current folder; adding a slash would point
    // it at the file system root.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Reads up to `limit` bytes of `path` (a file, a pipe or a device that never ends).
bool readAtMost(const std::string& path, std::size_t limit, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.clear();
    char buffer[64 * 1024];
    while (out.size() < limit && in) {
        // The last block shrinks so that out cannot pass the limit: with a limit of 100000 the
        // reads ask for 65536 and then 34464 bytes.
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, limit - out.size())));
        // A short read sets the stream's fail state, which ends the loop, but the bytes it did get
        // still have to be kept.
        out.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail but not bad, so a file shorter than the limit is a
    // success.
    return !in.bad();
}

// A relative folder is fixed under the current folder at once; the answer ends in '/'.
std::string absoluteFolder(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // Normalising works on the text alone, so the folder need not exist yet: "data/../saves" under
    // "/home/u" becomes "/home/u/saves/".
    std::string folder = (error ? fs::path(path) : absolute.lexically_normal()).string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

// Runs on the first instance() call, so the default writable folder is settled by the state of
// things at that moment.
Files::Files() : writablePath_(absoluteFolder(userDataFolder())) {}

// A relative root is fixed under the current folder at once: the paths found below it are read
// again as they are, and a relative one would be looked up a second time below the root.
void Files::setResourceRoot(const std::string& root) {
    std::error_code error;
    const fs::path absolute = root.empty() ? fs::path() : fs::absolute(root, error);
    resourceRoot_ = root.empty() || error ? root : absolute.lexically_normal().string();
}

// Replaces the whole list as given; the check for duplicates is made in addSearchPath alone.
void Files::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void Files::addSearchPath(const std::string& path, bool front) {
    for (const std::string& existing : searchPaths_) {
        // Paths are compared as plain text, and one already listed keeps its place even when
        // `front` is set.
        if (existing == path) return;
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

std::string Files::resolveSearchPath(const std::string& path) const {
    if (!path.empty() && path.front() == '/') return path;
    return joinPath(resourceRoot_, path);
}

// With the root "/app" and the search path "hd", "a.png" is tried as "/app/hd/a.png" and then
// "/app/a.png". A folder of that name is no match, and an absolute name skips the search.
std::string Files::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename.front() == '/') return isRegularFile(filename) ? filename : "";
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = joinPath(resolveSearchPath(searchPath), filename);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string inRoot = joinPath(resourceRoot_, filename);
    return isRegularFile(inRoot) ? inRoot : "";
}

bool Files::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

std::optional<std::string> Files::readText(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        std::fprintf(stderr, "Files: cannot find '%s'\n", filename.c_str());
        return std::nullopt;
    }
    std::string text;
    if (!readWholeFile(path, text)) {
        std::fprintf(stderr, "Files: cannot read '%s'\n", path.c_str());
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<unsigned char>> Files::readBytes(const std::string& filename) const {
    auto text = readText(filename);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

Variant Files::readPlist(const std::string& filename) const {
    auto text = readText(filename);
    if (!text) return Variant();
    return Plist::parse(*text, filename);
}

Files::FileText Files::readTextAt(const std::string& path, std::size_t maxBytes) {
    FileText result;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        // A status that could not be determined, for example for lack of permission on a parent
        // folder, also lands here but leaves `missing` false, so callers do not mistake it for a
        // file that is not there.
        result.missing = status.type() == fs::file_type::not_found;
        result.error = result.missing ? "no such file" : error.message();
        return result;
    }
    if (fs::is_directory(status)) {
        result.error = "it is a folder";
        return result;
    }
    std::string text;
    // Cleared so that an error left by some earlier call is not reported as the reason for this
    // one.
    errno = 0;
    // The one extra byte tells a file that just fits from a larger one: with the default limit,
    // 4194304 bytes pass and 4194305 are refused, without reading the rest.
    if (!readAtMost(path, maxBytes + 1, text)) {
        result.error = errno != 0 ? std::strerror(errno) : "it cannot be read";
        return result;
    }
    if (text.size() > maxBytes) {
        result.error = "it is larger than " + std::to_string(maxBytes / 1024) + " KiB";
        return result;
    }
    result.text = std::move(text);
    return result;
}

Variant Files::readPlistAt(const std::string& path, std::string& error, bool* missing) {
    FileText file = readTextAt(path);
    if (missing) *missing = file.missing;
    if (!file.text) {
        // A missing file clears `error`, so an empty reason together with a null result means
        // absence, not damage.
        error = file.missing ? "" : file.error;
        return Variant();
    }
    std::optional<Variant> root = Plist::tryParse(*file.text, error);
    return root ? std::move(*root) : Variant();
}

VariantMap Files::readVariantMap(const std::string& filename) const {
    Variant root = readPlist(filename);
    // Moving out of the local root avoids copying the whole tree. A null root gets no second
    // message here, since readText has already reported a file it could not find or read.
    if (root.getType() == Variant::Type::Map) return std::move(root.asVariantMap());
    if (!root.isNull())
        std::fprintf(stderr, "Files: '%s' does not hold a dictionary\n", filename.c_str());
    return {};
}

VariantVector Files::readVariantVector(const std::string& filename) const {
    Variant root = readPlist(filename);
    if (root.getType() == Variant::Type::Vector) return std::move(root.asVariantVector());
    if (!root.isNull())
        std::fprintf(stderr, "Files: '%s' does not hold an array\n", filename.c_str());
    return {};
}

bool Files::writeVariantMap(const VariantMap& map, const std::string& fullPath) const {
    return writeText(Plist::write(Variant(map)), fullPath);
}

bool Files::writeText(const std::string& text, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, text, beforeRename_);
}

std::string Files::getWritablePath() const {
    // Failures show when a file is written there (and once at start-up, checkWritablePath).
    std::error_code ignored;
    fs::create_directories(writablePath_, ignored);
    return writablePath_;
}

void Files::setWritablePath(const std::string& path) {
    writablePath_ = absoluteFolder(path.empty() ? userDataFolder() : path);
}

std::string Files::checkWritablePath() const { return checkWritableFolder(writablePath_); }

}  // namespace eng
