// One headless frame at 720x1280: a full-screen background picture, 40 tinted, translucent
// pictures of 120x80 and 20 labels in six scripts; the same draws with raw SDL calls as the
// floor; and the scene with every label's text changing each frame, against raw SDL calls that
// render the same texts with SDL_ttf each frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/FontResolver.h"
#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlRenderDevice.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Utf8.h"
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

// The text of label i in a frame of the changing scene.
std::string changingText(std::size_t i, unsigned frame) {
    std::string text = kTexts[(i + frame) % kTexts.size()];
    text += ' ';
    text += std::to_string(frame);
    return text;
}

// A stretch of a text drawn with one font.
struct RawRun {
    TTF_Font* font;
    std::string utf8;
};

// The fonts a plain SDL_ttf program would open for the labels: the label font, and for the
// characters it lacks the installed font that has them (the faces the engine falls back to).
class RawFonts {
  public:
    RawFonts() {
        TTF_Init();
        primary_ = open(resolver_.resolve(kFont, false));
    }
    ~RawFonts() {
        for (auto& [face, font] : opened_) TTF_CloseFont(font);
        TTF_Quit();
    }
    RawFonts(const RawFonts&) = delete;
    RawFonts& operator=(const RawFonts&) = delete;

    // The runs of one line: characters the label font lacks go to a font that has them.
    std::vector<RawRun> runs(const std::string& text) {
        std::vector<RawRun> runs;
        for (char32_t c : eng::utf8::decode(text)) {
            TTF_Font* font = fontFor(c);
            if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
            eng::utf8::append(runs.back().utf8, c);
        }
        return runs;
    }
    [[nodiscard]] TTF_Font* primary() const { return primary_; }

  private:
    TTF_Font* fontFor(char32_t c) {
        if (TTF_GlyphIsProvided32(primary_, c)) return primary_;
        auto known = byCharacter_.find(c);
        if (known != byCharacter_.end()) return known->second;
        TTF_Font* font = open(resolver_.faceWithCharacter(c, false));
        return byCharacter_[c] = font ? font : primary_;
    }
    TTF_Font* open(const std::optional<eng::FontFace>& face) {
        if (!face) return nullptr;
        std::string key = face->file + "#" + std::to_string(face->index);
        auto found = opened_.find(key);
        if (found != opened_.end()) return found->second;
        return opened_[key] =
                   TTF_OpenFontIndex(face->file.c_str(), static_cast<int>(kFontSize), face->index);
    }

    eng::FontResolver resolver_;
    TTF_Font* primary_ = nullptr;
    std::map<std::string, TTF_Font*> opened_;
    std::map<char32_t, TTF_Font*> byCharacter_;
};

// The same draws as the scene, made with SDL calls on a renderer of its own.
struct RawFloor {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* background = nullptr;
    std::vector<SDL_Texture*> pictures;
    std::vector<std::pair<SDL_Texture*, SDL_FRect>> labels;
    // The same label pictures with their colour multiplied in by SDL before the upload, drawn
    // without modulation.
    std::vector<SDL_Texture*> colouredLabels;

    SDL_Texture* upload(const eng::Image& image) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              image.width, image.height);
        std::vector<std::uint8_t> argb(image.pixels.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                          image.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
        SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4);
        return texture;
    }

    SDL_Texture* uploadColoured(const eng::Image& image, eng::Color3B colour) {
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
            image.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* coloured = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32,
                                                               SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(white, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(white, colour.r, colour.g, colour.b);
        SDL_BlitSurface(white, nullptr, coloured, nullptr);
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              image.width, image.height);
        SDL_UpdateTexture(texture, nullptr, coloured->pixels, coloured->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(coloured);
        SDL_FreeSurface(white);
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
            colouredLabels.push_back(uploadColoured(line, kLabelColor));
        }
    }
    ~RawFloor() {
        for (auto& label : labels) SDL_DestroyTexture(label.first);
        for (SDL_Texture* texture : colouredLabels) SDL_DestroyTexture(texture);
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

    void drawBackgroundAndPictures() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, background, nullptr, nullptr);
        for (int i = 0; i < kPictures; ++i) {
            SDL_FPoint at = picturePosition(i);
            SDL_FRect destination{at.x, at.y, 120, 80};
            SDL_RenderCopyF(renderer, pictures[static_cast<std::size_t>(i)], nullptr, &destination);
        }
    }

    // Labels tinted by colour modulation, or drawn from the textures that hold their colour.
    void drawFrame(bool colouredTextures = false) {
        drawBackgroundAndPictures();
        for (std::size_t i = 0; i < labels.size(); ++i)
            SDL_RenderCopyF(renderer, colouredTextures ? colouredLabels[i] : labels[i].first,
                            nullptr, &labels[i].second);
        SDL_RenderFlush(renderer);
    }

    // The frame with every label's text rendered anew by SDL_ttf in the label colour: each run
    // of one font becomes a texture drawn after the one before it.
    void drawFrameRenderingLabels(RawFonts& fonts, unsigned frame) {
        drawBackgroundAndPictures();
        const SDL_Color colour{kLabelColor.r, kLabelColor.g, kLabelColor.b, 255};
        int baseline = TTF_FontAscent(fonts.primary());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            SDL_FPoint at = labelPosition(static_cast<int>(i));
            for (const RawRun& run : fonts.runs(changingText(i, frame))) {
                SDL_Surface* text = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), colour);
                if (!text) continue;
                SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
                SDL_FRect destination{
                    at.x, at.y + static_cast<float>(baseline - TTF_FontAscent(run.font)),
                    static_cast<float>(text->w), static_cast<float>(text->h)};
                SDL_RenderCopyF(renderer, texture, nullptr, &destination);
                at.x += static_cast<float>(text->w);
                SDL_DestroyTexture(texture);
                SDL_FreeSurface(text);
            }
        }
        SDL_RenderFlush(renderer);
    }
};

// The scene on the stage, with the backend's device and text.
struct SceneFixture {
    std::unique_ptr<eng::SdlRenderDevice> device =
        eng::SdlRenderDevice::createHeadless(kWidth, kHeight);
    eng::SdlTextRasterizer text;
    std::vector<eng::Label*> labels;
    std::unique_ptr<RawFloor> floor;
    RawFonts rawFonts;
    unsigned frame = 0;
    unsigned rawFrame = 0;
    // The comparison is only fair when both make the same picture: the scene's frame is the raw
    // frame whose labels are drawn from textures in their colour, to the bit.
    bool sameFrames = false;
    int pixelsUnlikeTintedFloor = 0;
    int largestDifference = 0;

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
        const eng::Image drawn = device->readPixels();
        floor->drawFrame(true);
        sameFrames = floor->readPixels().pixels == drawn.pixels;
        floor->drawFrame();
        compareWithTintedFloor(floor->readPixels(), drawn);
    }

    // SDL's modulated blend and its plain alpha blend round differently: next to the floor that
    // tints its labels, the edges of the label ink may differ by a level or two.
    void compareWithTintedFloor(const eng::Image& tinted, const eng::Image& scene) {
        for (std::size_t i = 0; i < scene.pixels.size(); i += 4) {
            int difference = 0;
            for (std::size_t c = 0; c < 4; ++c)
                difference = std::max(
                    difference, std::abs(int(scene.pixels[i + c]) - int(tinted.pixels[i + c])));
            if (difference > 0) ++pixelsUnlikeTintedFloor;
            largestDifference = std::max(largestDifference, difference);
        }
    }
    ~SceneFixture() { eng::Stage::instance().reset(); }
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
    state.SetLabel(
        "one frame of raw SDL draws: background, 40 tinted pictures, 20 labels tinted by colour "
        "modulation");
    if (!checkSameFrames(state)) return;
    RawFloor& floor = *fixture().floor;
    for (auto _ : state) floor.drawFrame();
}

void engine_frame_raw_sdl_baked_labels(benchmark::State& state) {
    state.SetLabel(
        "one frame of raw SDL draws: background, 40 tinted pictures, 20 labels with their colour "
        "in their textures (as the engine draws them)");
    if (!checkSameFrames(state)) return;
    RawFloor& floor = *fixture().floor;
    for (auto _ : state) floor.drawFrame(true);
}

void engine_frame_scene(benchmark::State& state) {
    state.SetLabel("one Stage::tick of the same scene, drawn again");
    if (!checkSameFrames(state)) return;
    eng::Stage& stage = eng::Stage::instance();
    for (auto _ : state) {
        // Nothing changes, so the stage would rest: the figure is that of a frame drawn anyway.
        stage.setNeedsRedraw();
        stage.tick(1 / 60.0f);
    }
    state.counters["pixels_unlike_tinted_floor"] = fixture().pixelsUnlikeTintedFloor;
    state.counters["largest_level_difference"] = fixture().largestDifference;
}

void engine_frame_raw_sdl_labels_changing(benchmark::State& state) {
    state.SetLabel("one frame of raw SDL draws with all 20 label texts rendered anew by SDL_ttf");
    SceneFixture& f = fixture();
    for (auto _ : state) f.floor->drawFrameRenderingLabels(f.rawFonts, ++f.rawFrame);
}

void engine_frame_labels_changing(benchmark::State& state) {
    state.SetLabel("one Stage::tick of the scene after setString on all 20 labels");
    SceneFixture& f = fixture();
    for (auto _ : state) {
        ++f.frame;
        for (std::size_t i = 0; i < f.labels.size(); ++i)
            f.labels[i]->setString(changingText(i, f.frame));
        // The whole frame, as its floor draws it (the labels alone would be redrawn otherwise).
        eng::Stage::instance().setNeedsRedraw();
        eng::Stage::instance().tick(1 / 60.0f);
    }
}

// A race's clock: one label's text changes; the stage redraws the box of its old and new text.
void engine_frame_clock_changing(benchmark::State& state) {
    state.SetLabel(
        "one Stage::tick of the scene after setString on one label (a clock): only what changed "
        "is drawn; compare with engine_frame_scene, the whole frame");
    SceneFixture& f = fixture();
    eng::Stage& stage = eng::Stage::instance();
    eng::Label* clock = f.labels[0];
    // The whole frame once, so that the first sample is a partial frame too.
    stage.setNeedsRedraw();
    stage.tick(1 / 60.0f);
    const unsigned partialBefore = stage.getPartialFrames();
    // Counts down across the repetitions, so that every sample shows a new text.
    static unsigned tenths = 600;
    for (auto _ : state) {
        tenths = tenths == 0 ? 600 : tenths - 1;
        char text[16];
        std::snprintf(text, sizeof text, "%u.%u", tenths / 10, tenths % 10);
        clock->setString(text);
        stage.tick(1 / 60.0f);
    }
    state.counters["partial_frames"] = stage.getPartialFrames() - partialBefore;
}

// Every repetition is one frame, so run.sh sees the spread of single frames. Each floor runs
// just before the figure it is the floor of.
BENCHMARK(engine_frame_raw_sdl)->Iterations(1)->Repetitions(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_raw_sdl_baked_labels)
    ->Iterations(1)
    ->Repetitions(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_scene)->Iterations(1)->Repetitions(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_clock_changing)
    ->Iterations(1)
    ->Repetitions(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_raw_sdl_labels_changing)
    ->Iterations(1)
    ->Repetitions(100)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_frame_labels_changing)
    ->Iterations(1)
    ->Repetitions(100)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
