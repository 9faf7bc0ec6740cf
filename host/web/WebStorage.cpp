/*
 * Copies the in-memory data folder to the browser's IndexedDB, one flush at a time. A game write
 * under the folder starts flush(), whose outcome arrives later through vexilla_storage_flushed in
 * flushEnded(). That records success or failure, tells the page and starts the follow-up flush if
 * one was requested meanwhile.
 */
#include "host/web/WebStorage.h"

#include <emscripten.h>

#include <cstdio>

#include "engine/storage/AtomicFile.h"

namespace vexilla {

bool WebStorage::running_ = false;
bool WebStorage::again_ = false;
bool WebStorage::behind_ = false;
int WebStorage::started_ = 0;
int WebStorage::failed_ = 0;

void WebStorage::install() {
    eng::setAtomicWriteListener([](const std::string& path) {
        if (path.rfind(kFolder, 0) == 0) flush();
    });
}

void WebStorage::flush() {
    // Requests during a flush collapse into one flag: three saves while it runs cause one further
    // flush, not three.
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    ++started_;
    // FS.syncfs(false) writes the in-memory folder to IndexedDB; the page reports back.
    EM_ASM({
        FS.syncfs(
            false, function(error) {
                // Falls back to the error's name or the error itself, because flushEnded() takes
                // an empty text for success.
                var message = error ? String(error.message || error.name || error) : "";
                var text = stringToNewUTF8(message);
                Module["_vexilla_storage_flushed"](text);
                _free(text);
            });
    });
}

void WebStorage::flushIfBehind() {
    if (behind_) flush();
}

void WebStorage::flushEnded(const std::string& error) {
    running_ = false;
    behind_ = !error.empty();
    if (behind_) {
        ++failed_;
        std::fprintf(stderr, "vexilla: the progress could not be stored in the browser: %s\n",
                     error.c_str());
    }
    EM_ASM(
        {
            if (Module["vexillaStorageFlushed"]) Module["vexillaStorageFlushed"](UTF8ToString($0));
        },
        error.c_str());
    // running_ must be false by now, or flush() would only set again_ once more and start nothing.
    if (again_) {
        again_ = false;
        flush();
    }
}

int WebStorage::flushesStarted() { return started_; }
int WebStorage::flushesFailed() { return failed_; }

}  // namespace vexilla

extern "C" {

EMSCRIPTEN_KEEPALIVE void vexilla_storage_flushed(const char* error) {
    vexilla::WebStorage::flushEnded(error ? error : "");
}

EMSCRIPTEN_KEEPALIVE int vexilla_storage_flushes() { return vexilla::WebStorage::flushesStarted(); }

}  // extern "C"
