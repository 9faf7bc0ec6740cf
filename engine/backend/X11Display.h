#pragma once

#include <functional>

namespace eng {

// What happens when the X server takes the window away. Xlib's own answer to both cases is to
// print an error and exit with 1, losing whatever was not saved. Install it before SDL's video
// starts: SDL chains to the handler it finds and puts it back when it shuts down.
// - the window destroyed by another client (the window manager): the X calls that follow fail
//   with BadWindow; they are ignored and `windowDestroyed` runs once, so the program can end
//   through its normal path;
// - the connection itself closed (the client killed by the window manager, the server gone):
//   `connectionLost` runs and must not return (Xlib ends the process after it).
// Other X errors are reported on stderr and otherwise ignored.
void watchX11Display(std::function<void()> windowDestroyed, std::function<void()> connectionLost);

}  // namespace eng
