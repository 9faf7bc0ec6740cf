/*
 * Keeps one process-wide atomic flag, which a detached signal thread or a direct caller sets and
 * other threads read.
 */
#include "host/desktop/QuitRequest.h"

#include <pthread.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <utility>

namespace vexilla {
namespace {

std::atomic<bool> requested{false};

}  // namespace

void QuitRequest::catchSignals(std::function<void()> wake) {
    static std::atomic<bool> catching{false};
    // A second call changes nothing, and its `wake` is dropped.
    if (catching.exchange(true)) return;
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A closed terminal and the terminal's quit key end the game the same way: saved first.
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGQUIT);
    // sigwait needs the signals blocked; the thread started next inherits this mask.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, wake = std::move(wake)] {
        for (;;) {
            int signal = 0;
            if (sigwait(&signals, &signal) != 0) continue;
            // The flag is set before waking, so the woken loop finds it.
            request();
            if (wake) wake();
        }
    }).detach();
}

void QuitRequest::request() { requested = true; }

bool QuitRequest::isRequested() { return requested; }

void QuitRequest::clear() { requested = false; }

}  // namespace vexilla
