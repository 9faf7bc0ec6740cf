// What the page's tests ask the game (see window.vexilla in shell/vexilla-page.js): they find
// a button by its text as the desktop's scripts do, then press it with real mouse, touch or key
// events of the browser.
#include <emscripten.h>

#include <string>

#include "engine/scene/Stage.h"
#include "host/desktop/ScriptNode.h"
#include "host/desktop/StageScriptTarget.h"
#include "host/web/WebLoop.h"
#include "host/web/WebStorage.h"

extern "C" {

// "x y": the centre of the button that the topmost `text` belongs to (as a script's tap-text
// finds it), else of the topmost visible thing showing it, in the canvas's CSS pixels; "" when
// nothing shows it.
EMSCRIPTEN_KEEPALIVE const char* vexilla_find_text(const char* text) {
    static std::string answer;
    answer.clear();
    const vexilla::StageScriptTarget target("");
    const std::vector<vexilla::ScriptNode> nodes = target.visibleNodes();
    const std::string wanted = text ? text : "";
    int found = vexilla::findButtonOfText(nodes, wanted);
    if (found < 0) found = vexilla::findText(nodes, wanted);
    if (found < 0) return answer.c_str();
    const eng::Rect& rect = nodes[static_cast<std::size_t>(found)].rect;
    const eng::Vec2 pixel = eng::Stage::instance().getDesignToFrameTransform().apply(
        eng::Vec2(rect.midX(), rect.midY()));
    const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
    answer = std::to_string(pixel.x / ratio) + " " + std::to_string(pixel.y / ratio);
    return answer.c_str();
}

// The value under a '/'-separated key path of a property list in the data folder, as a
// script's expect-saved reads it; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* vexilla_saved_value(const char* file, const char* path) {
    static std::string answer;
    std::string reason;
    if (!vexilla::StageScriptTarget("").savedValue(file, path, answer, reason)) answer.clear();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int vexilla_storage_busy() { return vexilla::WebStorage::busy() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE unsigned vexilla_ticks() { return vexilla::WebLoop::ticks(); }

EMSCRIPTEN_KEEPALIVE unsigned vexilla_frames_drawn() {
    return eng::Stage::instance().getDrawnFrames();
}

}  // extern "C"
