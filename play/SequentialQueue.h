#pragma once

#include <deque>

class DataEntry;
class Question;

// The order in which the sequential view asks a question's entries. Each entry's parameter in
// the question remembers its state: 0 not yet queued, n > 0 queued with order number n (the
// highest is asked first), −1 found. So a restored question asks its remaining entries in the
// saved order, and a fresh one in a random order.
namespace sequential_queue {

constexpr int kNotQueued = 0;
constexpr int kFound = -1;

// Queues the entries that are not found yet, the one asked first at the back: new entries in
// random order (drawn with the engine's shared generator), then the entries queued before in
// their saved order. Renumbers the parameters to match.
std::deque<DataEntry*> build(Question& question);

}  // namespace sequential_queue
