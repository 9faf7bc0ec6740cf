#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Replaces the file at `path` with `contents` so that readers (and a crash at any moment) see
// either the old file or the new one, never a mix: the bytes go to a temporary file in the same
// folder, which is synced and then renamed over the target; the folder is synced afterwards so
// the rename itself survives a power loss. Missing parent folders are created. On failure the
// temporary is removed, the old file is untouched, one line goes to stderr and the answer is false.
// `beforeRename`, when set, runs with the temporary's path just before the rename (tests).
bool writeFileAtomically(const std::string& path, std::string_view contents,
                         const std::function<void(const std::string&)>& beforeRename = {});

}  // namespace eng
