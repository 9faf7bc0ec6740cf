#include "app/BaseLayerFactory.h"

#include <map>

#include "app/BaseScene.h"

namespace {

std::map<LayerTag, BaseLayerFactory::Builder>& builders() {
    static std::map<LayerTag, BaseLayerFactory::Builder> table;
    return table;
}

}  // namespace

void BaseLayerFactory::setBuilder(LayerTag tag, Builder builder) {
    if (builder)
        builders()[tag] = builder;
    else
        builders().erase(tag);
}

BaseScene* BaseLayerFactory::createFromTagAndParameter(LayerTag tag, ParameterSet* parameters) {
    // The developer test screens (tags 6 and 7) are not built; the other screens are left
    // through the main menu.
    if (tag != LayerTag::MainMenu) return nullptr;
    return create(tag, parameters);
}

BaseScene* BaseLayerFactory::create(LayerTag tag, ParameterSet* parameters) {
    const auto found = builders().find(tag);
    return found == builders().end() ? nullptr : found->second(parameters);
}
