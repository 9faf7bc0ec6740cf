#pragma once

namespace eng {

// Releases what SDL keeps for the whole process (subsystems, its session-bus connection).
// Called once by the program at exit, after every device is gone.
void shutdownSdl();

}  // namespace eng
