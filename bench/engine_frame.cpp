// One headless frame at 720x1280: a full-screen background picture, 40 tinted, translucent
// pictures of 120x80 and 20 labels in six scripts; the same draws with raw SDL calls as the
// floor; and the scene with every label's text changing each frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr int kPictures = 40;
constexpr int kLabels = 20;
constexpr float kFontSize = 28;
const char* const kFont = "DejaVu Sans";
const std::array<const char*, 6> kTexts = {"Flags of the world", "Σημαίες του κόσμου",
                                           "Флаги мира",         "世界の国旗",
                                           "世界国旗",           "세계의 국기"};

eng::Image makePicture(int w, int h, int seed) {
    eng::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / w + seed * 37);
            p[1] = static_cast<std::uint8_t>(y * 255 / h + seed * 11);
            p[2] = static_cast<std::uint8_t>(((x / 20 + y / 20) % 2) * 200 + seed);
            p[3] = 255;
        }
    return image;
}

// Where the scene puts picture i and label i, in frame pixels (top left corner).
SDL_FPoint picturePosition(int i) {
    return {static_cast<float>(20 + (i % 5) * 140), static_cast<float>(350 + (i / 5) * 100)};
}
SDL_FPoint labelPosition(int i) {
    return {static_cast<float>(20 + (i % 2) * 360), static_cast<float>(16 + (i / 2) * 32)};
}
eng::Color3B pictureTint(int i) {
    return {static_cast<std::uint8_t>(255 - i * 3), static_cast<std::uint8_t>(128 + i * 3), 200};
}
std::uint8_t pictureOpacity(int i) { return static_cast<std::uint8_t>(150 + i * 2); }
const eng::Color3B kLabelColor{250, 240, 120};

// The same draws as the scene, made with SDL calls on a renderer of its own.
struct RawFloor {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* background = nullptr;
    std::vector<SDL_Texture*> pictures;
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> labels;

    SDL_Texture* upload(const eng::Image& image) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, image.width,
                                                 image.height);
        std::vector<std::uint8_t> argb(image.pixels.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                          image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
        SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
        return texture;
    }

    RawFloor(eng::TextRasterizer& text) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        background = upload(makePicture(kWidth, kHeight, 0));
        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        for (int i = 0; i < kPictures; ++i) {
            SDL_Texture* texture = upload(makePicture(120, 80, i + 1));
            eng::Color3B tint = pictureTint(i);
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, pictureOpacity(i));
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            pictures.push_back(texture);
        }
        for (int i = 0; i < kLabels; ++i) {
            eng::Image line = text.render({kFont, kFontSize, false}, kTexts[i % kTexts.size()]);
            SDL_Texture* texture = upload(line);
            SDL_SetTextureColorMod(texture, kLabelColor.r, kLabelColor.g, kLabelColor.b);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_FPoint at = labelPosition(i);
            labels.push_back({texture, SDL_FRect{at.x, at.y, static_cast<float>(line.width),
                                                 static_cast<float>(line.height)}});
        }
    }
    ~RawFloor() {
        for (auto& label : labels) SDL_DestroyTexture(label.first);
        for (SDL_Texture* texture : pictures) SDL_DestroyTexture(texture);
        SDL_DestroyTexture(background);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    eng::Image readPixels() {
        eng::Image frame(kWidth, kHeight);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(),
                             kWidth * 4);
        return frame;
    }

    void drawFrame() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, background, nullptr, nullptr);
        for (int i = 0; i < kPictures; ++i) {
            SDL_FPoint at = picturePosition(i);
            SDL_FRect destination{at.x, at.y, 120, 80};
            SDL_RenderCopyF(renderer, pictures[static_cast<std::size_t>(i)], nullptr, &destination);
        }
        for (auto& [texture, destination] : labels)
            SDL_RenderCopyF(renderer, texture, nullptr, &destination);
        SDL_RenderFlush(renderer);
    }
};

// The scene on the stage, with the backend's device and text.
struct SceneFixture {
    std::unique_ptr<eng::SdlRenderDevice> device = eng::SdlRenderDevice::createHeadless(kWidth, kHeight);
    eng::SdlTextRasterizer text;
    std::vector<eng::Label*> labels;
    std::unique_ptr<RawFloor> floor;
    unsigned frame = 0;
    // The comparison is only fair when both make the same picture.
    bool sameFrames = false;

    SceneFixture() {
        eng::Stage& stage = eng::Stage::instance();
        stage.setRenderDevice(device.get());
        stage.setTextRasterizer(&text);
        stage.setFrameSize(eng::Size(kWidth, kHeight));
        stage.setDesignResolutionSize(kWidth, kHeight);
        eng::AutoreleasePool pool;
        eng::Scene* scene = eng::Scene::create();
        auto addSprite = [&](const eng::Image& image) {
            eng::Sprite* sprite = eng::Sprite::createWithTexture(device->createTexture(image));
            scene->addChild(sprite);
            return sprite;
        };
        eng::Sprite* background = addSprite(makePicture(kWidth, kHeight, 0));
        background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        for (int i = 0; i < kPictures; ++i) {
            eng::Sprite* picture = addSprite(makePicture(120, 80, i + 1));
            SDL_FPoint at = picturePosition(i);
            picture->setAnchorPoint({0, 1});
            picture->setPosition(at.x, kHeight - at.y);
            picture->setColor(pictureTint(i));
            picture->setOpacity(pictureOpacity(i));
        }
        for (int i = 0; i < kLabels; ++i) {
            eng::Label* label =
                eng::Label::createWithSystemFont(kTexts[i % kTexts.size()], kFont, kFontSize);
            SDL_FPoint at = labelPosition(i);
            label->setAnchorPoint({0, 1});
            label->setPosition(at.x, kHeight - at.y);
            label->setTextColor(eng::Color4B(kLabelColor, 255));
            scene->addChild(label);
            labels.push_back(label);
        }
        stage.runWithScene(scene);
        stage.tick(1 / 60.0f);
        floor = std::make_unique<RawFloor>(text);
        floor->drawFrame();
        sameFrames = floor->readPixels().pixels == device->readPixels().pixels;
    }
    ~SceneFixture() {
        eng::Stage::instance().reset();
    }
};

SceneFixture& fixture() {
    static SceneFixture instance;
    return instance;
}

bool checkSameFrames(benchmark::State& state) {
    if (fixture().sameFrames) return true;
    state.SkipWithError("the scene and the raw SDL draws make different frames");
    return false;
}

void engine_frame_raw_sdl(benchmark::State& state) {
    if (!checkSameFrames(state)) return;
    RawFloor& floor = *fixture().floor;
    for (auto _ : state) floor.drawFrame();
}

void engine_frame_scene(benchmark::State& state) {
    if (!checkSameFrames(state)) return;
    for (auto _ : state) eng::Stage::instance().tick(1 / 60.0f);
}

void engine_frame_labels_changing(benchmark::State& state) {
    SceneFixture& f = fixture();
    for (auto _ : state) {
        ++f.frame;
        for (std::size_t i = 0; i < f.labels.size(); ++i)
            f.labels[i]->setString(std::string(kTexts[(i + f.frame) % kTexts.size()]) + " " +
                                   std::to_string(f.frame));
        eng::Stage::instance().tick(1 / 60.0f);
    }
}

// Every repetition is one frame, so run.sh sees the spread of single frames.
BENCHMARK(engine_frame_raw_sdl)->Iterations(1)->Repetitions(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_scene)->Iterations(1)->Repetitions(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_labels_changing)->Iterations(1)->Repetitions(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
