#include "host/desktop/StageScriptTarget.h"

#include <filesystem>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Stage.h"

namespace vexilla {

StageScriptTarget::StageScriptTarget(std::string shotsDir, std::function<void()> afterFrame)
    : shotsDir_(std::move(shotsDir)), afterFrame_(std::move(afterFrame)) {}

void StageScriptTarget::advance(float dt) {
    eng::Stage::instance().tick(dt);
    if (afterFrame_) afterFrame_();
}

void StageScriptTarget::touchBegan(eng::Vec2 point) {
    eng::Stage::instance().getEventDispatcher()->dispatchTouchBegan(kTouchId, point);
}

void StageScriptTarget::touchMoved(eng::Vec2 point) {
    eng::Stage::instance().getEventDispatcher()->dispatchTouchMoved(kTouchId, point);
}

void StageScriptTarget::touchEnded(eng::Vec2 point) {
    eng::Stage::instance().getEventDispatcher()->dispatchTouchEnded(kTouchId, point);
}

void StageScriptTarget::backKey() {
    eng::EventDispatcher* dispatcher = eng::Stage::instance().getEventDispatcher();
    dispatcher->dispatchKey(eng::KeyCode::BACK, true);
    dispatcher->dispatchKey(eng::KeyCode::BACK, false);
}

bool StageScriptTarget::screenshot(const std::string& name, std::string& reason) {
    if (shotsDir_.empty()) {
        reason = "no screenshot folder was given (--shots DIR)";
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(shotsDir_, error);
    std::string path = (std::filesystem::path(shotsDir_) / (name + ".png")).string();
    if (!eng::Stage::instance().saveScreenshot(path)) {
        reason = "writing " + path + " failed";
        return false;
    }
    return true;
}

bool StageScriptTarget::hasEnded() const { return eng::Stage::instance().isEnded(); }

}  // namespace vexilla
