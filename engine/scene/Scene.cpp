/*
 * Sizes scenes and layers to the stage's design resolution, which init reads once, so the stage
 * must know it before either is created.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Stage.h"

namespace eng {

Scene* Scene::create() {
    return createAutoreleased(new Scene, [](Scene* s) { return s->init(); });
}

bool Scene::init() {
    setContentSize(Stage::instance().getDesignResolutionSize());
    return Node::init();
}

Layer* Layer::create() {
    return createAutoreleased(new Layer, [](Layer* l) { return l->init(); });
}

bool Layer::init() {
    setContentSize(Stage::instance().getDesignResolutionSize());
    return Node::init();
}

}  // namespace eng
