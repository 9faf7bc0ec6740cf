#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace eng {

// A file mapped read-only into memory. Fonts are read from their mapping so that loading a
// glyph is a memory access, not a seek and a read on the file.
class MappedFile {
  public:
    // Null when the file cannot be opened or mapped.
    static std::shared_ptr<const MappedFile> open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    [[nodiscard]] const void* data() const { return data_; }
    [[nodiscard]] std::size_t size() const { return size_; }

  private:
    MappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    void* data_;
    std::size_t size_;
};

}  // namespace eng
