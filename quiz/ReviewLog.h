#pragma once

#include <cstddef>
#include <deque>
#include <map>

#include "engine/core/Variant.h"
#include "quiz/MemoryFit.h"

// The player's latest reviews, oldest first, kept so that the memory model can be fitted to how
// this player remembers. Bounded: the oldest reviews make way for new ones.
class ReviewLog {
  public:
    struct Entry {
        int countryId = 0;
        // The day of the review on the player's calendar, counted from the epoch.
        int day = 0;
        Recall recall = Recall::Good;
        // The first review of the flag ever: its history starts here.
        bool first = false;
    };

    static constexpr std::size_t kMaxEntries = 3000;

    void add(const Entry& entry);
    [[nodiscard]] const std::deque<Entry>& entries() const { return entries_; }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

    // Each flag's history in the log, from its first review on; a flag whose first review has
    // made way is left out, since its memory cannot be followed from the start.
    [[nodiscard]] std::map<int, ReviewHistory> histories() const;

    // The file's form: one [country id, day, grade, first] list per review; and back, keeping
    // only well-formed entries (the file is outside input).
    [[nodiscard]] eng::VariantVector toVariant() const;
    static ReviewLog fromVariant(const eng::Variant& list);

  private:
    std::deque<Entry> entries_;
};
