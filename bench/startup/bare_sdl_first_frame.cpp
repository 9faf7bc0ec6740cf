// The floor of the start-up figure: a bare SDL program that does the same kind of work as the
// game's first screen, the plain way: it loads the system's fontconfig configuration with the
// game's font file and folder, finds the game's font by name, opens it with SDL_ttf, decodes the
// background picture the game shows at that size with SDL_image, renders a few labels, and draws
// its first frame the way the headless game does (SDL's software renderer into a 720x1280 memory
// surface, background over the frame, the labels blended on it, then read back). It prints the
// wall-clock time of that moment as "wall-us=<microseconds since the epoch>" with its processor
// time so far ("cpu-us") and ends. bench/run.sh times it from process start, like the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The file of the font the game's labels name, through the game's font configuration.
std::string findFont(const std::string& fonts) {
    std::string file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    const std::string conf = fonts + "/fonts.conf";
    FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue);
    FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(fonts.c_str()));
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Futura:lang=en"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string resources = argc > 1 ? argv[1] : VEXILLA_RESOURCE_DIR;
    // Like the headless game, no video subsystem: the software renderer needs none.
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    const std::string font = findFont(resources + "/sd/fonts");
    TTF_Font* ttf = font.empty() ? nullptr : TTF_OpenFont(font.c_str(), 40);
    // The picture the game shows at this frame size: its hd class, 720x1280 pixels.
    SDL_Surface* picture = IMG_Load((resources + "/hd/background.jpg").c_str());
    if (!renderer || !ttf || !picture) {
        std::fprintf(stderr, "bare_sdl_first_frame: cannot set up: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* background = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    SDL_SetRenderDrawColor(renderer, 250, 250, 250, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, background, nullptr, nullptr);
    const char* const texts[] = {"Flags", "Africa", "Asia", "Europe", "Settings"};
    int y = 200;
    for (const char* text : texts) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(ttf, text, SDL_Color{40, 40, 40, 255});
        if (!line) continue;
        SDL_Texture* label = SDL_CreateTextureFromSurface(renderer, line);
        const SDL_Rect at{(720 - line->w) / 2, y, line->w, line->h};
        SDL_RenderCopy(renderer, label, nullptr, &at);
        SDL_DestroyTexture(label);
        SDL_FreeSurface(line);
        y += 160;
    }
    SDL_RenderPresent(renderer);
    Uint32 pixel = 0;
    SDL_Rect one{360, 220, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                            usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    std::printf(
        "wall-us=%lld cpu-us=%lld pixel=%08x\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()),
        cpuUs, static_cast<unsigned>(pixel));
    SDL_DestroyTexture(background);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    TTF_CloseFont(ttf);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
