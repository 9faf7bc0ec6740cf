#pragma once

// EventListenerCustom is declared with the other listeners.
#include "engine/events/EventListener.h"
