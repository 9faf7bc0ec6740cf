/*
 * Maps a whole file read-only and unmaps it when the last shared_ptr goes.
 */
#include "engine/backend/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info {};
    void* data = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file leaves `data` at MAP_FAILED and gives null.
    if (::fstat(descriptor, &info) == 0 && info.st_size > 0)
        data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE,
                      descriptor, 0);
    ::close(descriptor);  // the mapping stays valid without the descriptor
    if (data == MAP_FAILED) return nullptr;
    return std::shared_ptr<const MappedFile>(
        new MappedFile(data, static_cast<std::size_t>(info.st_size)));
}

// Objects are built only after a successful mapping, so there is always one to undo.
MappedFile::~MappedFile() { ::munmap(data_, size_); }

}  // namespace eng
