#pragma once

// EventCustom is declared with the event base.
#include "engine/events/Event.h"
