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
// After a successful write the temporaries that interrupted saves of the same file left behind
// are removed (removeStaleTemporaries).
bool writeFileAtomically(const std::string& path, std::string_view contents,
                         const std::function<void(const std::string&)>& beforeRename = {});

// Runs after each file writeFileAtomically replaced, with its path (a host whose files live in
// memory until it writes them through to lasting storage listens here); empty: none.
using AtomicWriteListener = std::function<void(const std::string& path)>;
void setAtomicWriteListener(AtomicWriteListener listener);

// Removes, in the folder of `path` only, the temporaries of our own naming pattern for that
// file ("." NAME ".tmp-" PID "-" COUNTER) whose process is gone; answers how many went.
// Temporaries of this process and of live processes are left to their saves.
int removeStaleTemporaries(const std::string& path);

// Creates `folder` when needed and checks that a file can be made in it: empty when it can,
// else the reason.
[[nodiscard]] std::string checkWritableFolder(const std::string& folder);

}  // namespace eng
