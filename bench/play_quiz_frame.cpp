// One headless frame of the quiz screen at 720x1280 while the answer animation runs: the
// multiple-choice buttons of EuropeMultiple sliding out after a right answer, the next question
// built and its buttons sliding in. Every repetition is one frame; the right answer is tapped
// (outside the timing) whenever a question waits for it, so the frames cover the whole cycle,
// including the one in which the next view is made.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/BaseScene.h"
#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "play/AnswerButton.h"
#include "play/MultipleChoiceQuestionLayer.h"
#include "play/QuizLayer.h"
#include "quiz/DatabaseManager.h"
#include "quiz/Player.h"
#include "services/Localization.h"
#include "ui/Settings.h"

namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 1200;

struct QuizScreen {
    std::unique_ptr<eng::SdlRenderDevice> device;
    std::unique_ptr<eng::SdlTextRasterizer> text;
    std::filesystem::path folder;
    eng::Ptr<QuizLayer> quiz;
    int answers = 0;

    QuizScreen() {
        folder = std::filesystem::temp_directory_path() / "vexilla-bench-quiz";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);
        eng::Files::instance().setWritablePath(folder.string() + "/");
        eng::KeyValueStore::instance().setFilePath((folder / "settings.plist").string());
        device = eng::SdlRenderDevice::createHeadless(720, 1280);
        text = std::make_unique<eng::SdlTextRasterizer>();
        eng::Stage& stage = eng::Stage::instance();
        stage.setRenderDevice(device.get());
        stage.setTextRasterizer(text.get());
        stage.setPngWriter(eng::savePng);
        stage.setFrameSize({720, 1280});
        Settings::settings()->setupScreenAndSearchPaths({0, 0});
        Settings::settings()->setupLocalization();
        Localization::getInstance()->setLocale("en");
        DatabaseManager::manager()->loadGameDatabases();
        eng::seedRandom(7);
        open();
    }

    ~QuizScreen() {
        quiz = nullptr;
        eng::Stage::instance().reset();
        Player::destroyInstance();
        std::filesystem::remove_all(folder);
    }

    void open() {
        BaseScene* scene =
            QuizLayer::sceneWithQuizData(Player::player()->quizModeWithName("EuropeMultiple"));
        eng::Stage::instance().replaceScene(scene);
        eng::Stage::instance().tick(0);
        quiz = dynamic_cast<QuizLayer*>(scene->getChildren().front().get());
    }

    // Taps the right answer when the question waits for one; a finished game starts again.
    void answerWhenAsked() {
        if (quiz->isResultShown()) {
            Player::player()->quizModeWithName("EuropeMultiple")->resetProgress();
            open();
            return;
        }
        auto* view = dynamic_cast<MultipleChoiceQuestionLayer*>(quiz->getQuestionLayer());
        if (!view || view->getPendingAnimations() > 0) return;
        for (int i = 0; i < 4; ++i) {
            AnswerButton* button = view->answerButton(i);
            if (!button || !button->isEnabled() || button->entry != view->getCorrectEntry())
                continue;
            const eng::Size size = button->getContentSize();
            const eng::Vec2 point = button->convertToWorldSpace({size.width / 2, size.height / 2});
            eng::EventDispatcher* events = eng::Stage::instance().getEventDispatcher();
            events->dispatchTouchBegan(1, point);
            events->dispatchTouchEnded(1, point);
            ++answers;
        }
    }
};

void play_quiz_frame_answer_animation(benchmark::State& state) {
    eng::AutoreleasePool pool;
    static QuizScreen* screen = new QuizScreen();  // kept for the process: singletons outlive it
    for (auto _ : state) {
        state.PauseTiming();
        screen->answerWhenAsked();
        state.ResumeTiming();
        eng::Stage::instance().tick(kFrame);
    }
    state.counters["answers"] = screen->answers;
    state.SetLabel("one frame of the quiz screen while answers slide out and in");
}
BENCHMARK(play_quiz_frame_answer_animation)
    ->Iterations(1)
    ->Repetitions(kFrames)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
