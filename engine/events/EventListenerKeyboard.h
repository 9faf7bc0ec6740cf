#pragma once

// EventListenerKeyboard is declared with the other listeners.
#include "engine/events/EventListener.h"
