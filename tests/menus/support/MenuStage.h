#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/BaseLayer.h"
#include "app/BaseScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Stage.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/Storage.h"
#include "services/Localization.h"
#include "tests/app/support/TestEnvironment.h"
#include "tests/services/support/ShippedResourceStage.h"
#include "tests/support/ForgetProgress.h"
#include "ui/Settings.h"

// A 320 × 480 headless stage with the shipped pictures, English and German texts and the six
// databases, an empty writable folder and settings store, a fresh player and stack of screens,
// a recording host and sound engine. Screens are shown with `show` and driven by touches at
// their nodes and by the back key.
class MenuStage : public ShippedResourceStage {
  protected:
    [[nodiscard]] eng::Size designSize() const override { return {320, 480}; }

    void SetUp() override {
        ShippedResourceStage::SetUp();
        eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);
        loadContentOnce();
        Settings* settings = Settings::settings();
        settings->statusBarBottom = 480;
        settings->bannerTop = 48;
        settings->hasBanner = true;
        settings->sound->setValue(1);
        settings->language = "en";
        settings->promoEntries.clear();
        settings->promoButtonPicture.clear();
        Localization::getInstance()->setLocale("en");
        forgetProgress();
        BaseLayer::m_sceneInfoStack.clear();
        BaseLayer::m_currentLayerTag = LayerTag::NoLayer;
    }
    void TearDown() override {
        BaseLayer::m_sceneInfoStack.clear();
        BaseLayer::m_currentLayerTag = LayerTag::NoLayer;
        Settings::settings()->setTextSize(TextSize::Normal);
        ShippedResourceStage::TearDown();
        forgetProgress();
    }

    static void loadContentOnce() {
        static bool loaded = false;
        if (loaded) return;
        loaded = true;
        Localization* texts = Localization::getInstance();
        for (const char* code : {"en", "de"}) {
            texts->loadLocale(code, std::string("localization/") + code + ".strings");
            texts->loadLocale(code, std::string("localization/") + code + "-var.strings");
        }
        DatabaseManager::manager()->loadGameDatabases();
    }

    // Runs `scene` in place of the running one and lets its entrance finish.
    template <typename Layer>
    Layer* show(BaseScene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        eng::Stage::instance().replaceScene(scene);
        advance(0.1f);
        return scene->getChildren().empty() ? nullptr
                                            : dynamic_cast<Layer*>(scene->getChildren()[0].get());
    }

    // A touch down and up at the centre of `node` on the screen.
    static void tap(const eng::Node* node) {
        ASSERT_NE(node, nullptr);
        const eng::Size size = node->getContentSize();
        tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    static void tapAt(eng::Vec2 point) {
        eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
        events->dispatchTouchBegan(0, point);
        advance(kStep);
        events->dispatchTouchEnded(0, point);
        advance(kStep);
    }
    static void backKey() {
        eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
        events->dispatchKey(eng::KeyCode::BACK, true);
        events->dispatchKey(eng::KeyCode::BACK, false);
        advance(kStep);
    }

    // Gives a mode a best progress (and progress) as a saved game would.
    static QuizData* modeWithProgress(const std::string& name, int best, int progress = 0) {
        QuizData* mode = Player::player()->quizModeWithName(name);
        EXPECT_NE(mode, nullptr) << name;
        if (!mode) return nullptr;
        eng::VariantMap saved;
        mode->saveData(saved);
        saved["best-progress"] = best;
        saved["progress"] = progress;
        mode->loadData(saved);
        EXPECT_EQ(mode->getBestProgress(), best);
        return mode;
    }

    // The first node of that name below `root`, depth first.
    static eng::Node* find(const eng::Node* root, const std::string& name) {
        for (const auto& child : root->getChildren()) {
            if (child->getName() == name) return child.get();
            if (eng::Node* found = find(child.get(), name)) return found;
        }
        return nullptr;
    }
    static eng::Node* running() { return eng::Stage::instance().getRunningScene(); }

    ScopedStorage storage;
};
