#include "app/BaseLayerFactory.h"

#include "app/BaseScene.h"

BaseScene* BaseLayerFactory::createFromTagAndParameter(LayerTag /*tag*/,
                                                        ParameterSet* /*parameters*/) {
    // The main menu joins here when it exists; until then no screen can be rebuilt.
    return nullptr;
}
