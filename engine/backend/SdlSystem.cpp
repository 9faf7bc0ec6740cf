/*
 * Ends SDL for the whole process with one SDL_Quit call.
 */
#include "engine/backend/SdlSystem.h"

#include <SDL.h>

namespace eng {

void shutdownSdl() { SDL_Quit(); }

}  // namespace eng
