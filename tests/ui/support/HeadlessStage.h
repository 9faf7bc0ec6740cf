#pragma once

#include <memory>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/scene/Stage.h"

// Resets the stage and has it draw into a headless frame of `size` pixels, with real text
// metrics and PNG screenshots. The caller keeps the device and the rasterizer alive; false when
// the frame cannot be made.
inline bool startHeadlessStage(const eng::Size& size, std::unique_ptr<eng::SdlRenderDevice>& device,
                               std::unique_ptr<eng::SdlTextRasterizer>& rasterizer) {
    device = eng::SdlRenderDevice::createHeadless(static_cast<int>(size.width),
                                                  static_cast<int>(size.height));
    if (!device) return false;
    rasterizer = std::make_unique<eng::SdlTextRasterizer>();
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.setRenderDevice(device.get());
    stage.setTextRasterizer(rasterizer.get());
    stage.setPngWriter(eng::savePng);
    stage.setFrameSize(size);
    return true;
}
