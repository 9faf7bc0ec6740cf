#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/scene/Scene.h"
#include "host/desktop/CommandLine.h"

namespace eng {
class Label;
}

namespace vexilla {

// The engine's showcase, opened instead of the game by `vexilla --showcase`: a background, a
// picture, labels in Latin, Greek, Cyrillic, Japanese, Chinese and Korean, and a button that
// counts its taps. The back key ends the program. Design size 360x640.
class ShowcaseScene : public eng::Scene {
  public:
    static ShowcaseScene* create(const std::string& language);
    // The desktop host's first-scene factory: sets the design resolution and makes the scene.
    static eng::Scene* createFirstScene(const DesktopOptions& options);
    bool initWithLanguage(const std::string& language);

    [[nodiscard]] int getTapCount() const { return taps_; }

    static constexpr eng::Size kDesignSize{360, 640};
    // Where the button's centre is, in design points.
    static constexpr eng::Vec2 kButtonPosition{180, 130};
    static constexpr const char* kCounterName = "counter";
    static constexpr const char* kLanguageName = "language";

  private:
    void addBackground();
    void addPicture();
    void addScripts();
    void addButton();
    void listenForBack();
    void countTap();

    eng::Label* counter_ = nullptr;  // a child of this scene
    int taps_ = 0;
};

}  // namespace vexilla
