/*
 * Keeps a bounded queue of reviews and rebuilds from it one history per country, in which each
 * review becomes the days since the previous one and a recall grade. Loading a saved list goes
 * through add, so the size limit holds for it too.
 */
#include "quiz/ReviewLog.h"

#include <algorithm>

void ReviewLog::add(const Entry& entry) {
    entries_.push_back(entry);
    while (entries_.size() > kMaxEntries) entries_.pop_front();
}

std::map<int, ReviewHistory> ReviewLog::histories() const {
    std::map<int, ReviewHistory> found;
    std::map<int, int> lastDay;
    for (const Entry& entry : entries_) {
        if (entry.first) {
            // Another review marked first starts the flag's history over, and its own gap is 0
            // days.
            found[entry.countryId].clear();
        } else if (!found.count(entry.countryId)) {
            continue;
        }
        const auto previous = lastDay.find(entry.countryId);
        // Reviews on days 10, 13 and 12, the earliest marked first, give gaps of 0, 3 and 0: a
        // calendar set back never yields a negative gap. The next gap then counts from day 12.
        const int elapsed = entry.first || previous == lastDay.end()
                                ? 0
                                : std::max(0, entry.day - previous->second);
        found[entry.countryId].push_back({static_cast<double>(elapsed), entry.recall});
        lastDay[entry.countryId] = entry.day;
    }
    return found;
}

eng::VariantVector ReviewLog::toVariant() const {
    eng::VariantVector list;
    list.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        list.emplace_back(eng::VariantVector{entry.countryId, entry.day,
                                             static_cast<int>(entry.recall), entry.first ? 1 : 0});
    }
    return list;
}

ReviewLog ReviewLog::fromVariant(const eng::Variant& list) {
    ReviewLog log;
    for (const eng::Variant& item : list.asVariantVector()) {
        const eng::VariantVector& fields = item.asVariantVector();
        if (fields.size() != 4) continue;
        const int id = fields[0].asInt();
        const int day = fields[1].asInt();
        const int grade = fields[2].asInt();
        if (id <= 0 || day < 0 || grade < static_cast<int>(Recall::Again) ||
            grade > static_cast<int>(Recall::Easy))
            continue;
        log.add({id, day, static_cast<Recall>(grade), fields[3].asInt() != 0});
    }
    return log;
}
