#include "engine/storage/RewrittenFile.h"

#include <filesystem>
#include <system_error>

#include "engine/storage/Files.h"
#include "engine/storage/Plist.h"

namespace eng {

bool RewrittenFile::write(const VariantMap& map, const std::string& path) {
    std::string bytes = Plist::write(Variant(map));
    std::error_code error;
    // A file removed or replaced by someone else since is written again.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size == bytes.size()) {
        if (path == path_ && bytes == bytes_) return true;
        // The first save of this file (in this run, or since it was read again): the file may
        // already hold these very bytes, written by an earlier run.
        if (path != path_) {
            const Files::FileText there = Files::readTextAt(path, bytes.size());
            if (there.text && *there.text == bytes) {
                path_ = path;
                bytes_ = std::move(bytes);
                return true;
            }
        }
    }
    if (!Files::instance().writeText(bytes, path)) return false;
    path_ = path;
    bytes_ = std::move(bytes);
    ++writes_;
    return true;
}

void RewrittenFile::forget() {
    path_.clear();
    bytes_.clear();
}

}  // namespace eng
