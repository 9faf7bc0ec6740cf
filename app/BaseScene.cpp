/*
 * Makes autoreleased scenes whose tag is set before `init` runs.
 */
#include "app/BaseScene.h"

BaseScene* BaseScene::createWithTag(LayerTag tag) {
    return eng::createAutoreleased(new BaseScene, [tag](BaseScene* scene) {
        scene->tag = tag;
        return scene->init();
    });
}
