#pragma once

#include <string>

namespace vexilla {

// The writable folder in the browser: an IndexedDB-backed file system mounted by the page
// (shell/vexilla.js) and loaded into memory before the game starts. Every file the game replaces
// (engine::writeFileAtomically) schedules a flush, which writes the folder's changes to IndexedDB
// in one transaction, so a reload or a closed tab finds the last save. Writes made while a flush
// runs are flushed again when it ends. A failed flush is said on the page and on the console,
// and the folder is flushed again the next time the page is hidden (the game itself writes a
// file only when its bytes change, so a later save may never come).
class WebStorage {
  public:
    // The folder the page mounted.
    static constexpr const char* kFolder = "/data/";

    // Listens for the game's saves; call once, before the game starts.
    static void install();

    // Flushes now (a flush already running is followed by one more); the page is told the
    // outcome.
    static void flush();
    // Flushes when the last flush failed, so that what it did not store gets another chance.
    static void flushIfBehind();

    // Counted for the tests and the benchmark: flushes started and finished with a failure.
    [[nodiscard]] static int flushesStarted();
    [[nodiscard]] static int flushesFailed();
    // A flush runs or waits to run.
    [[nodiscard]] static bool busy() { return running_ || again_; }

    // Called by the page when a flush ends; `error` is empty on success.
    static void flushEnded(const std::string& error);

  private:
    static bool running_;
    static bool again_;
    static bool behind_;
    static int started_;
    static int failed_;
};

}  // namespace vexilla
