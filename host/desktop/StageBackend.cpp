/*
 * Connects a render device, a new text rasterizer and the PNG writer to the one shared stage,
 * taking the frame size from the device once, at the call.
 */
#include "host/desktop/StageBackend.h"

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/scene/Stage.h"

namespace vexilla {

std::unique_ptr<eng::SdlTextRasterizer> attachBackendToStage(eng::SdlRenderDevice& device) {
    eng::Stage& stage = eng::Stage::instance();
    stage.setRenderDevice(&device);
    stage.setFrameSize(eng::Size(static_cast<float>(device.frameWidth()),
                                 static_cast<float>(device.frameHeight())));
    auto text = std::make_unique<eng::SdlTextRasterizer>();
    // The stage gets a bare pointer; ownership leaves with the return value.
    stage.setTextRasterizer(text.get());
    stage.setPngWriter(eng::savePng);
    return text;
}

}  // namespace vexilla
