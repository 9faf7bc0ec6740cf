#include "engine/storage/SaveRequests.h"

#include <utility>

namespace eng {

SaveRequests& SaveRequests::instance() {
    static SaveRequests requests;
    return requests;
}

void SaveRequests::setRoutine(std::function<void()> routine) { routine_ = std::move(routine); }

void SaveRequests::request() { pending_ = true; }

bool SaveRequests::runIfPending() {
    if (!pending_ || !routine_ || running_) return false;
    pending_ = false;
    running_ = true;
    // The routine may set values that request again; those wait for the next frame.
    routine_();
    running_ = false;
    ++runs_;
    return true;
}

}  // namespace eng
