#pragma once

// Layer is declared with Scene.
#include "engine/scene/Scene.h"
