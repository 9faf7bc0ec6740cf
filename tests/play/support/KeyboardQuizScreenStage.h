#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/menus/FocusNavigator.h"
#include "engine/scene/Stage.h"
#include "tests/play/support/QuizScreenStage.h"

// The quiz screen's stage with the keyboard's focus navigator listening, and keys pressed as a
// player presses them.
class KeyboardQuizScreenStage : public QuizScreenStage {
  protected:
    void SetUp() override {
        QuizScreenStage::SetUp();
        eng::FocusNavigator::instance().install();
    }
    void TearDown() override {
        eng::FocusNavigator::instance().uninstall();
        QuizScreenStage::TearDown();
    }

  public:
    // Presses and lets go of `key`, then lets a frame pass.
    static void press(eng::KeyCode key) {
        eng::EventDispatcher* dispatcher = eng::Stage::instance().getEventDispatcher();
        dispatcher->dispatchKey(key, true);
        dispatcher->dispatchKey(key, false);
        advance(kStep);
    }
};
