#include "quiz/AvoidSet.h"

#include <algorithm>

namespace {

// A question's worth of entries can be pushed before the set is trimmed, without reallocating.
constexpr std::size_t kSpareRoom = 10;

}  // namespace

AvoidSet::AvoidSet(unsigned maxSize) : maxSize_(maxSize) { reserveRoom(); }

void AvoidSet::set_max_size(unsigned maxSize) {
    maxSize_ = maxSize;
    reserveRoom();
}

void AvoidSet::reserveRoom() { items_.reserve(static_cast<std::size_t>(maxSize_) + kSpareRoom); }

bool AvoidSet::contains(const DataEntry* entry) const {
    return std::find(items_.begin(), items_.end(), entry) != items_.end();
}

bool AvoidSet::erase(const DataEntry* entry) {
    auto it = std::find(items_.begin(), items_.end(), entry);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

void AvoidSet::push(DataEntry* entry) {
    if (maxSize_ == 0) return;
    erase(entry);
    items_.push_back(entry);
}

void AvoidSet::push(const std::vector<DataEntry*>& entries) {
    if (maxSize_ == 0) return;
    for (const DataEntry* entry : entries) erase(entry);
    for (DataEntry* entry : entries) {
        // An entry given twice in one push is still held once.
        if (!contains(entry)) items_.push_back(entry);
    }
}

std::size_t AvoidSet::remove_extra_elements() {
    if (items_.size() <= maxSize_) return 0;
    const std::size_t extra = items_.size() - maxSize_;
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(extra));
    return extra;
}
