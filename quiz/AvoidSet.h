#pragma once

#include <cstddef>
#include <vector>

class DataEntry;

// The entries a mode showed recently, oldest first and each at most once, so that the next
// questions can keep them out. A limit of 0 switches the set off.
class AvoidSet {
  public:
    explicit AvoidSet(unsigned maxSize = 0);

    // Changes the limit without trimming: trimming waits for `remove_extra_elements`.
    void set_max_size(unsigned maxSize);
    [[nodiscard]] unsigned max_size() const { return maxSize_; }

    [[nodiscard]] bool contains(const DataEntry* entry) const;
    [[nodiscard]] bool empty() const { return items_.empty(); }
    [[nodiscard]] std::size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }
    // Removes the entry; answers whether it was there.
    bool erase(const DataEntry* entry);

    // Makes the entry the newest (moving it when it is already held); nothing when switched off.
    void push(DataEntry* entry);
    // Makes the entries the newest, in their order; nothing when switched off.
    void push(const std::vector<DataEntry*>& entries);
    // Drops the oldest entries beyond the limit; answers how many went.
    std::size_t remove_extra_elements();

    // Oldest first.
    [[nodiscard]] const std::vector<DataEntry*>& items() const { return items_; }

  private:
    void reserveRoom();

    unsigned maxSize_;
    std::vector<DataEntry*> items_;
};
