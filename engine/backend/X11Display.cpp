/*
 * Replaces Xlib's two process-wide error hooks. Xlib hands them no user pointer, so the callbacks
 * live in function-local statics that watchX11Display fills before it installs the hooks.
 */
#include "engine/backend/X11Display.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace eng {
namespace {

std::function<void()>& windowDestroyedHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& connectionLostHandler() {
    static std::function<void()> handler;
    return handler;
}

int onX11Error(Display* /*display*/, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        // The callback is taken out before it runs, so later errors of this kind find it empty and
        // are dropped.
        if (auto handler = std::exchange(windowDestroyedHandler(), nullptr)) handler();
        return 0;
    }
    std::fprintf(stderr, "render: X error %d (request %d.%d), ignored\n", error->error_code,
                 error->request_code, error->minor_code);
    return 0;
}

int onX11ConnectionLost(Display* /*display*/) {
    if (auto& handler = connectionLostHandler()) handler();
    // Ends the process without running static destructors or atexit functions.
    std::_Exit(1);
}

}  // namespace

void watchX11Display(std::function<void()> windowDestroyed, std::function<void()> connectionLost) {
    windowDestroyedHandler() = std::move(windowDestroyed);
    connectionLostHandler() = std::move(connectionLost);
    XSetErrorHandler(onX11Error);
    XSetIOErrorHandler(onX11ConnectionLost);
}

}  // namespace eng
