// The pictures, sounds and fonts the screens name, loaded as the game loads them: pictures
// through the engine's decoder in every screen class, sounds through SDL's WAV loader, fonts
// through fontconfig with the shipped configuration.
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ContentTables.h"
#include "app/ContentCheck.h"
#include "engine/audio/SoundFile.h"
#include "engine/backend/FontResolver.h"
#include "engine/backend/ImageFiles.h"
#include "engine/backend/SdlTextRasterizer.h"
#include "engine/storage/Files.h"
#include "quiz/QuizModeCatalogue.h"

namespace {

// Pictures, sounds and fonts are opened by full path below this root; only the string tables go
// through the engine's search paths.
const std::string kResources = VEXILLA_RESOURCE_DIR;

std::vector<std::string> pictureNames() {
    std::vector<std::string> names = {"1.png",
                                      "background.jpg",
                                      "button.png",
                                      "misc/back.png",
                                      "misc/settings.png",
                                      "misc/light-bulb-yellow.png",
                                      "misc/hp-no.png",
                                      "misc/prize-bulb.png",
                                      "misc/star.png",
                                      "misc/star-empty.png",
                                      "misc/star-big.png",
                                      "misc/button-continue.png",
                                      "misc/button-continue-long.png",
                                      "menu/mode-button.png",
                                      "menu/mode-button-complete.png",
                                      "menu/rate.png",
                                      "menu/settings-circle.png",
                                      "settings/sound.png",
                                      "settings/sound-gray.png",
                                      "settings/reset.png",
                                      "settings/email.png",
                                      "settings/Yes.png",
                                      "settings/No.png",
                                      "letters/answer-box.png",
                                      "letters/keyboard.png",
                                      "letters/new-open-button2.png",
                                      "letters/continue-button.png",
                                      "flashcard/card.png",
                                      "flashcard/card-square.png",
                                      "flashcard/show-answer.png",
                                      "flashcard/next.png",
                                      "flashcard/flash-no.png",
                                      "flashcard/flash-yes.png"};
    // The continents' maps and every mode's icon, as the main menu names them.
    for (const ModeGroupDescription& group : g_mainMenuModeGroups) names.push_back(group.mapIcon);
    for (const QuizModeInitData& row : quizModeCatalogue()) names.push_back(row.icon);
    for (const std::string& language : content_test::kLanguages) {
        names.push_back("lang/" + language + ".png");
        names.push_back("settings/lang/" + language + ".png");
    }
    return names;
}

TEST(ContentMediaTest, EveryPictureDecodesInEveryClassAtItsScale) {
    const std::map<std::string, double> scales = {{"sd", 1.0}, {"hd", 2.0}, {"xd", 3.5}};
    std::vector<std::string> names = pictureNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        eng::Image sd = eng::loadImage(kResources + "/sd/" + name);
        ASSERT_FALSE(sd.empty());
        for (const char* cls : {"hd", "xd"}) {
            eng::Image image = eng::loadImage(kResources + "/" + cls + "/" + name);
            ASSERT_FALSE(image.empty()) << cls;
            // The white pixel is stretched by sizes in points: one pixel in every class.
            double scale = name == "1.png" ? 1.0 : scales.at(cls);
            EXPECT_NEAR(image.width, sd.width * scale, 1.0) << cls;
            EXPECT_NEAR(image.height, sd.height * scale, 1.0) << cls;
        }
    }
    eng::Image pixel = eng::loadImage(kResources + "/sd/1.png");
    ASSERT_EQ(pixel.width * pixel.height, 1);
    EXPECT_EQ(pixel.pixel(0, 0)[0] + pixel.pixel(0, 0)[1] + pixel.pixel(0, 0)[2], 3 * 255);
}

// Every effect the game plays decodes with SDL's own WAV loader, in the format the pipeline
// writes, and lasts as long as an effect should.
TEST(ContentMediaTest, EverySoundEffectDecodesAndIsShort) {
    for (const std::string& effect : gameSoundEffects()) {
        const std::string name = eng::soundFileFor(effect);
        SCOPED_TRACE(name);
        SDL_AudioSpec layout{};
        Uint8* samples = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV((kResources + "/sound/" + name).c_str(), &layout, &samples, &bytes),
                  nullptr)
            << SDL_GetError();
        const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(samples, SDL_FreeWAV);
        EXPECT_EQ(layout.channels, 1);
        EXPECT_EQ(layout.format, AUDIO_S16LSB);
        const double seconds =
            bytes / (layout.freq * layout.channels * (SDL_AUDIO_BITSIZE(layout.format) / 8.0));
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 2.0);
    }
}

struct FcConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

TEST(ContentMediaTest, FuturaResolvesToTheShippedInterfaceFont) {
    std::unique_ptr<FcConfig, FcConfigDeleter> config(FcInitLoadConfigAndFonts());
    ASSERT_TRUE(config);
    std::string dir = kResources + "/sd/fonts";
    ASSERT_TRUE(FcConfigParseAndLoad(
        config.get(), reinterpret_cast<const FcChar8*>((dir + "/fonts.conf").c_str()), FcTrue));
    ASSERT_TRUE(FcConfigAppFontAddDir(config.get(), reinterpret_cast<const FcChar8*>(dir.c_str())));

    std::unique_ptr<FcPattern, FcPatternDeleter> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("Futura")));
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, FcPatternDeleter> match(
        FcFontMatch(config.get(), pattern.get(), &result));
    ASSERT_TRUE(match);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    ASSERT_EQ(FcPatternGetString(match.get(), FC_FAMILY, 0, &family), FcResultMatch);
    ASSERT_EQ(FcPatternGetString(match.get(), FC_FILE, 0, &file), FcResultMatch);
    EXPECT_STREQ(reinterpret_cast<const char*>(family), "Jost");
    EXPECT_NE(std::string(reinterpret_cast<const char*>(file)).find("/sd/fonts/Jost-Medium.ttf"),
              std::string::npos);
}

// The characters of a font file, as fontconfig reads them.
std::unique_ptr<FcPattern, FcPatternDeleter> fontFace(const std::string& file) {
    // Reads face 0 of the file. The query needs somewhere to store the number of faces, which is
    // not used; an unreadable file gives null, which callers must check.
    int count = 0;
    return std::unique_ptr<FcPattern, FcPatternDeleter>(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count));
}

TEST(ContentMediaTest, TheIconFontHoldsTheSortCaretsAndTheAnswerMarks) {
    auto face = fontFace(kResources + "/sd/fonts/FontAwesomeReduced.ttf");
    ASSERT_TRUE(face);
    FcCharSet* characters = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(face.get(), FC_CHARSET, 0, &characters), FcResultMatch);
    for (FcChar32 glyph : {0xF0D8u, 0xF0D7u, 0xF0DCu, 0xF00Cu, 0xF00Du})
        EXPECT_TRUE(FcCharSetHasChar(characters, glyph)) << glyph;
    EXPECT_FALSE(FcCharSetHasChar(characters, 'A'));
}

// Every text of a language, of its interface table and of its content table, by key; both tables
// must be there.
StringTable languageTexts(const std::string& language) {
    StringTable texts;
    for (const char* suffix : {"", "-var"}) {
        StringTable table = content_test::readTable(language + suffix);
        EXPECT_FALSE(table.empty()) << language << suffix;
        texts.merge(table);
    }
    return texts;
}

// Each language is drawn in the one face "Futura" resolves to in that language (through the
// engine's resolver with the shipped configuration): it must hold every character of the
// language's string tables, or a label mixes a fallback face of another weight into its words.
// Languages whose letters Jost lacks (Greek, Ukrainian, Japanese, Chinese, Korean) get a face of
// their own; the others stay in Jost.
TEST(ContentMediaTest, EachLanguagesFaceHoldsEveryCharacterOfItsStringTables) {
    eng::FontResolver resolver;
    ASSERT_TRUE(resolver.addApplicationFonts(kResources + "/sd/fonts/fonts.conf"));
    eng::Files::instance().setResourceRoot(kResources);
    eng::Files::instance().setSearchPaths({"sd"});
    for (const std::string& language : content_test::kLanguages) {
        SCOPED_TRACE(language);
        const std::optional<eng::FontFace> face = resolver.resolve("Futura", false, language);
        ASSERT_TRUE(face);
        EXPECT_NE(face->file.find("/sd/fonts/"), std::string::npos) << face->file;
        auto query = fontFace(face->file);
        ASSERT_TRUE(query) << face->file;
        FcCharSet* characters = nullptr;
        ASSERT_EQ(FcPatternGetCharSet(query.get(), FC_CHARSET, 0, &characters), FcResultMatch);
        std::set<char32_t> missing;
        for (const auto& [key, value] : languageTexts(language))
            for (char32_t c : content_test::codePoints(value))
                if (c >= 0x20 && !FcCharSetHasChar(characters, c)) missing.insert(c);
        EXPECT_TRUE(missing.empty())
            << face->file << ": " << missing.size() << " characters missing, the first U+"
            << std::hex << static_cast<unsigned>(missing.empty() ? 0 : *missing.begin());
    }
    // Ukrainian is not left in Jost with Russian, nor Chinese in Japanese type.
    EXPECT_NE(resolver.resolve("Futura", false, "uk"), resolver.resolve("Futura", false, "ru"));
    EXPECT_NE(resolver.resolve("Futura", false, "ja"), resolver.resolve("Futura", false, "zh"));
    eng::Files::instance().setSearchPaths({});
}

// What the player sees: the text backend draws every line of every string table (the letter
// tiles' alphabets among them) in the interface font in its language, and no line mixes in a
// second face, as a Ukrainian "світу" in a lighter fallback beside a "Прапори" in Jost did.
TEST(ContentMediaTest, NoLabelOfALanguageMixesTwoFaces) {
    eng::SdlTextRasterizer rasterizer;
    ASSERT_TRUE(rasterizer.addApplicationFonts(kResources + "/sd/fonts/fonts.conf"));
    eng::Files::instance().setResourceRoot(kResources);
    eng::Files::instance().setSearchPaths({"sd"});
    for (const std::string& language : content_test::kLanguages) {
        SCOPED_TRACE(language);
        const eng::FontSpec futura{"Futura", 24, false, language};
        std::vector<std::string> mixed;
        for (const auto& [key, value] : languageTexts(language)) {
            std::size_t start = 0;
            while (start <= value.size()) {
                const std::size_t end = std::min(value.find('\n', start), value.size());
                const std::string line = value.substr(start, end - start);
                if (rasterizer.facesIn(futura, line) > 1) mixed.push_back(key + ": " + line);
                start = end + 1;
            }
        }
        EXPECT_TRUE(mixed.empty()) << mixed.size() << " lines in two faces, the first "
                                   << (mixed.empty() ? std::string() : mixed.front());
    }
    // The check can fail: Ukrainian letters in Jost asked as Russian come from a fallback.
    EXPECT_GT(rasterizer.facesIn({"Futura", 24, false, "ru"}, "Прапори світу"), 1u);
    eng::Files::instance().setSearchPaths({});
}

}  // namespace
