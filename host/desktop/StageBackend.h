#pragma once

#include <memory>

namespace eng {
class SdlRenderDevice;
class SdlTextRasterizer;
}  // namespace eng

namespace vexilla {

// Hands the stage the SDL backend: `device` draws (the stage's frame is its size), the returned
// rasterizer draws text, and screenshots are written as PNG. The caller keeps both alive while
// the stage uses them. Shared by the desktop and the web host.
std::unique_ptr<eng::SdlTextRasterizer> attachBackendToStage(eng::SdlRenderDevice& device);

}  // namespace vexilla
