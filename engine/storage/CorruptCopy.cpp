/*
 * Sets aside a byte copy of a file the program cannot fully use and holds back its replacement
 * until that copy exists. The public reporting methods go through keepAside, which stores the
 * suffix and wording and makes the first attempt. mayReplace is the gate to ask before a write; it
 * retries with the stored details. keepCorruptCopy picks the name and does the copying for both
 * paths.
 */
#include "engine/storage/CorruptCopy.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

namespace {

namespace fs = std::filesystem;

// The four-iterator form of equal also compares lengths, so a file that is just the beginning of
// the other does not match. A file that cannot be opened counts as different.
bool sameBytes(const fs::path& a, const fs::path& b) {
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    if (!first || !second) return false;
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

std::string candidateName(const std::string& path, const char* suffix, int number) {
    std::string name = path + suffix;
    return number == 1 ? name : name + "-" + std::to_string(number);
}

}  // namespace

const char* corruptCopySuffix() { return ".corrupt"; }

const char* newerCopySuffix() { return ".newer"; }

std::optional<std::string> keepCorruptCopy(const std::string& path, std::string& error,
                                           const char* suffix) {
    std::error_code lastError;
    for (int number = 1; number <= kMaxCorruptCopies; ++number) {
        const std::string copy = candidateName(path, suffix ? suffix : corruptCopySuffix(), number);
        std::error_code status;
        // symlink_status looks at the link itself, so a dangling link also counts as a taken name.
        if (fs::exists(fs::symlink_status(copy, status))) {
            // Reuse keeps repeated starts with the same bad file from using up the numbered names.
            if (fs::is_regular_file(copy, status) && sameBytes(path, copy)) return copy;
            continue;
        }
        // copy_options::none refuses to replace a file that appeared in the meantime.
        std::error_code copyError;
        if (fs::copy_file(path, copy, fs::copy_options::none, copyError)) return copy;
        lastError = copyError;
        // A file that appeared since the check just means trying the next number; other errors,
        // such as a full disk, end the search.
        if (copyError != std::errc::file_exists) break;
    }
    error = lastError ? lastError.message()
                      : "the " + std::to_string(kMaxCorruptCopies) + " names for copies are taken";
    return std::nullopt;
}

void CorruptFileKeeper::fileIsUnreadable(const std::string& path, const std::string& reason) {
    keepAside(path, corruptCopySuffix(), "cannot be read (" + reason + ")", "starts afresh");
}

void CorruptFileKeeper::fileHasWrongParts(const std::string& path, const std::string& parts) {
    keepAside(path, corruptCopySuffix(), "has parts the game cannot use (" + parts + ")",
              "uses the rest");
}

void CorruptFileKeeper::fileIsNewer(const std::string& path, int version) {
    keepAside(path, newerCopySuffix(),
              "comes from a newer version of the game (version " + std::to_string(version) + ")",
              "uses what it can read");
}

void CorruptFileKeeper::keepAside(const std::string& path, const char* suffix,
                                  const std::string& trouble, const char* outcome) {
    // These fields must be set before keepCopy, which reads them now and again on a retry from
    // mayReplace.
    suffix_ = suffix;
    trouble_ = trouble;
    outcome_ = outcome;
    copyMissing_ = !keepCopy(path);
}

bool CorruptFileKeeper::mayReplace(const std::string& path) {
    if (!copyMissing_) return true;
    std::error_code error;
    // With no regular file at the path there is nothing left to preserve, so the write may go
    // ahead.
    if (fs::is_regular_file(path, error) && !keepCopy(path)) return false;
    copyMissing_ = false;
    return true;
}

bool CorruptFileKeeper::keepCopy(const std::string& path) const {
    std::string error;
    if (auto copy = keepCorruptCopy(path, error, suffix_)) {
        std::fprintf(stderr, "%s: %s '%s' %s; it is kept as '%s' and the game %s\n", owner_, what_,
                     path.c_str(), trouble_.c_str(), copy->c_str(), outcome_);
        return true;
    }
    std::fprintf(stderr,
                 "%s: %s '%s' %s; could not keep a copy of it (%s), so it is not replaced until "
                 "one is made\n",
                 owner_, what_, path.c_str(), trouble_.c_str(), error.c_str());
    return false;
}

}  // namespace eng
