#pragma once

#include <string>

#include "engine/core/Variant.h"

namespace eng {

// A property-list file that its owner rewrites whole at every save (the progress, the settings):
// a save that would write the very bytes already there is skipped, so that saving as things
// happen costs a write only when something changed, and a run that changed nothing (the save at
// exit included) leaves the file untouched. Written atomically (Files::writeVariantMap).
class RewrittenFile {
  public:
    // Writes `map` to `path` unless the file there already holds these bytes (from the last
    // write, or for the first write to `path` as found on disk); true when the file holds them
    // now, false (with a line on stderr) when it failed.
    bool write(const VariantMap& map, const std::string& path);
    // Writes that actually reached the disk.
    [[nodiscard]] int writeCount() const { return writes_; }
    // The file may have changed behind our back (it was read again): the next save compares
    // with what is on disk.
    void forget();

  private:
    std::string path_;
    std::string bytes_;
    int writes_ = 0;
};

}  // namespace eng
