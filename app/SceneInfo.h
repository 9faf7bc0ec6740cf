#pragma once

#include <utility>

#include "app/LayerTag.h"
#include "engine/core/Ptr.h"
#include "ui/ParameterSet.h"

// One entry of the stack of screens: the screen that was left and what it needs to be rebuilt
// as it was. The entry holds one reference to its parameters (copying adds one, moving hands it
// over, destruction releases it).
struct SceneInfo {
    SceneInfo() = default;
    SceneInfo(LayerTag screen, ParameterSet* screenParameters)
        : tag(screen), parameters(screenParameters) {}

    LayerTag tag = LayerTag::NoLayer;
    eng::Ptr<ParameterSet> parameters;
};
