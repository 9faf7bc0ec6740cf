/*
 * Sorts a question's entries into new and already queued ones, then fills the queue and rewrites
 * the order numbers together, so that a later build repeats the same order.
 */
#include "play/SequentialQueue.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "quiz/Question.h"

namespace sequential_queue {

std::deque<DataEntry*> build(Question& question) {
    std::vector<DataEntry*> fresh;
    std::vector<std::pair<int, DataEntry*>> queued;
    for (const auto& [entry, parameter] : question.getEntries()) {
        if (parameter == kNotQueued) {
            fresh.push_back(entry);
        } else if (parameter > 0) {
            queued.emplace_back(parameter, entry);
        }
    }

    std::deque<DataEntry*> queue;
    int order = 1;
    // Swapping the drawn entry to place j keeps it out of later draws, so each is queued once.
    for (int j = static_cast<int>(fresh.size()) - 1; j >= 0; --j) {
        const int b = eng::randomInt(0, j);
        queue.push_back(fresh[b]);
        question.setDataParameterWithDataEntry(fresh[b], order++);
        std::swap(fresh[b], fresh[j]);
    }
    std::stable_sort(queued.begin(), queued.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Numbering continues after the new entries: one new entry and saved numbers 2 and 5 become 1,
    // 2 and 3.
    for (const auto& [number, entry] : queued) {
        queue.push_back(entry);
        question.setDataParameterWithDataEntry(entry, order++);
    }
    return queue;
}

}  // namespace sequential_queue
