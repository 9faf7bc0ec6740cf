#include "engine/storage/Files.h"

#include <cstdio>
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

}  // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

Files::Files() : writablePath_(userDataFolder()) {}

void Files::setResourceRoot(const std::string& root) { resourceRoot_ = root; }

void Files::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void Files::addSearchPath(const std::string& path, bool front) {
    for (const std::string& existing : searchPaths_) {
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

bool Files::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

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

VariantMap Files::readVariantMap(const std::string& filename) const {
    Variant root = readPlist(filename);
    if (root.getType() == Variant::Type::Map) return std::move(root.asVariantMap());
    if (!root.isNull()) std::fprintf(stderr, "Files: '%s' does not hold a dictionary\n", filename.c_str());
    return {};
}

VariantVector Files::readVariantVector(const std::string& filename) const {
    Variant root = readPlist(filename);
    if (root.getType() == Variant::Type::Vector) return std::move(root.asVariantVector());
    if (!root.isNull()) std::fprintf(stderr, "Files: '%s' does not hold an array\n", filename.c_str());
    return {};
}

bool Files::writeVariantMap(const VariantMap& map, const std::string& fullPath) const {
    return writeText(Plist::write(Variant(map)), fullPath);
}

bool Files::writeText(const std::string& text, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, text, beforeRename_);
}

std::string Files::getWritablePath() const {
    std::error_code error;
    fs::create_directories(writablePath_, error);
    if (error) {
        std::fprintf(stderr, "Files: cannot create '%s': %s\n", writablePath_.c_str(),
                     error.message().c_str());
    }
    return writablePath_;
}

void Files::setWritablePath(const std::string& path) {
    if (path.empty()) {
        writablePath_ = userDataFolder();
    } else {
        writablePath_ = path.back() == '/' ? path : path + "/";
    }
}

}  // namespace eng
