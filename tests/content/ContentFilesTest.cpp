// Loads the shipped content through the engine's own readers, the way the game finds it: the
// databases and table orders as property lists, the string tables with the game's parser, and
// every picture a database names in every screen class.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTables.h"
#include "engine/backend/ImageFiles.h"
#include "engine/storage/Files.h"
#include "services/JsonReader.h"
#include "services/Letters.h"
#include "services/StringTableParser.h"

namespace {

using content_test::codePoint;
using content_test::kLanguages;

struct Continent {
    const char* file;
    int countries;  // the rule table of tools/content/README.md
};
const std::vector<Continent> kContinents = {{"africa", 54},       {"northamerica", 23},
                                            {"southamerica", 12}, {"asia", 48},
                                            {"australia", 14},    {"europe", 46}};

// The search paths of each screen class, smallest set last, as the game sets them.
const std::map<std::string, std::vector<std::string>> kSearchPaths = {
    {"sd", {"sd", "sd/data", "sound"}},
    {"hd", {"hd", "hd/data", "sd", "sd/data", "sound"}},
    {"xd", {"xd", "xd/data", "hd", "hd/data", "sd", "sd/data", "sound"}}};
const std::map<std::string, double> kScale = {{"sd", 1.0}, {"hd", 2.0}, {"xd", 3.5}};

class ContentFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { useClass("sd"); }
    void TearDown() override { eng::Files::instance().setSearchPaths({}); }

    static void useClass(const std::string& cls) {
        eng::Files::instance().setResourceRoot(VEXILLA_RESOURCE_DIR);
        eng::Files::instance().setSearchPaths(kSearchPaths.at(cls));
    }

    static eng::VariantVector database(const Continent& c) {
        return eng::Files::instance().readVariantVector(std::string("data/") + c.file + ".plist");
    }

    static StringTable table(const std::string& file) { return content_test::readTable(file); }

    // The "name" of every record: the text key of the country's name.
    static std::vector<std::string> countryKeys() {
        std::vector<std::string> names;
        for (const auto& continent : kContinents)
            for (const eng::Variant& record : database(continent))
                names.push_back(record.asVariantMap().at("name").asString());
        return names;
    }

    // The picture file inside "\image{...}".
    static std::string imageName(const std::string& markup) {
        std::smatch m;
        static const std::regex pattern(R"(^\\image\{([^}]+)\}$)");
        return std::regex_match(markup, m, pattern) ? m[1].str() : std::string();
    }
};

TEST_F(ContentFilesTest, DatabasesHoldOneRecordPerCountryWithUniqueIds) {
    std::set<long long> ids;
    for (const auto& continent : kContinents) {
        SCOPED_TRACE(continent.file);
        eng::VariantVector records = database(continent);
        ASSERT_EQ(static_cast<int>(records.size()), continent.countries);
        for (const eng::Variant& record : records) {
            ASSERT_EQ(record.getType(), eng::Variant::Type::Map);
            const eng::VariantMap& fields = record.asVariantMap();
            ASSERT_TRUE(fields.count("id"));
            EXPECT_EQ(fields.at("id").getType(), eng::Variant::Type::Integer);
            EXPECT_TRUE(ids.insert(fields.at("id").asInt64()).second) << fields.at("id").asInt64();
            for (const char* key : {"name", "picture", "flag-small", "wiki"}) {
                ASSERT_TRUE(fields.count(key)) << key;
                EXPECT_EQ(fields.at(key).getType(), eng::Variant::Type::String) << key;
                EXPECT_FALSE(fields.at(key).asString().empty()) << key;
            }
            EXPECT_FALSE(imageName(fields.at("picture").asString()).empty());
            EXPECT_FALSE(imageName(fields.at("flag-small").asString()).empty());
        }
    }
    EXPECT_EQ(ids.size(), 197u);
}

// The databases keep the ids of the pipeline's stable table, each with its own country's flag.
TEST_F(ContentFilesTest, IdsAreThoseOfTheStableTable) {
    auto text = eng::Files::instance().readText(std::string(VEXILLA_SOURCE_DIR) +
                                                "/tools/content/data/countries.json");
    ASSERT_TRUE(text);
    JsonReader::Result stable = JsonReader::parse(*text);
    ASSERT_TRUE(stable.value) << stable.error;
    std::map<long long, std::string> codeById;
    for (const eng::Variant& row : stable.value->asVariantMap().at("countries").asVariantVector())
        codeById[row.asVariantMap().at("id").asInt64()] = row.asVariantMap().at("code").asString();
    EXPECT_EQ(codeById.size(), 197u);
    std::size_t seen = 0;
    for (const auto& continent : kContinents) {
        for (const eng::Variant& record : database(continent)) {
            const eng::VariantMap& fields = record.asVariantMap();
            long long id = fields.at("id").asInt64();
            ASSERT_TRUE(codeById.count(id)) << id;
            EXPECT_EQ(imageName(fields.at("picture").asString()), "flags/" + codeById[id] + ".png")
                << id;
            ++seen;
        }
    }
    EXPECT_EQ(seen, codeById.size());
}

TEST_F(ContentFilesTest, TableOrdersArePermutationsOfTheDatabaseIds) {
    for (const auto& continent : kContinents) {
        SCOPED_TRACE(continent.file);
        std::vector<long long> ids;
        for (const eng::Variant& record : database(continent))
            ids.push_back(record.asVariantMap().at("id").asInt64());
        std::sort(ids.begin(), ids.end());

        eng::VariantMap orders = eng::Files::instance().readVariantMap(
            std::string("data/") + continent.file + "_table.plist");
        ASSERT_TRUE(orders.count("name"));
        const eng::VariantMap& byLanguage = orders.at("name").asVariantMap();
        std::vector<std::string> wanted = kLanguages;
        wanted.push_back("default");
        for (const std::string& language : wanted) {
            ASSERT_TRUE(byLanguage.count(language)) << language;
            std::vector<long long> order;
            std::stringstream list(byLanguage.at(language).asString());
            for (std::string item; std::getline(list, item, ',');)
                order.push_back(std::stoll(item));
            std::sort(order.begin(), order.end());
            EXPECT_EQ(order, ids) << language;
        }
    }
}

TEST_F(ContentFilesTest, EveryLanguageNamesEveryCountryAndHasAnAlphabet) {
    std::vector<std::string> names = countryKeys();
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        StringTable variant = table(language + "-var");
        for (const std::string& name : names) {
            ASSERT_TRUE(variant.count(name)) << name;
            EXPECT_FALSE(variant.at(name).empty()) << name;
            EXPECT_TRUE(variant.count(name + "-wiki")) << name;
        }
        ASSERT_TRUE(variant.count("letters"));
        EXPECT_FALSE(variant.at("letters").empty());
        EXPECT_TRUE(variant.count("game-name"));
    }
}

// Every "%" directive of a text, in order.
std::vector<std::string> placeholders(const std::string& text) {
    std::vector<std::string> result;
    static const std::regex directive(R"(%[-+ #0-9.]*[a-z])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), directive);
         it != std::sregex_iterator(); ++it)
        result.push_back(it->str());
    return result;
}

// Every text key that the screens pass to the localization, with its table: the base file holds
// the interface texts, the variant file the game's name and the alphabet.
const std::vector<std::string> kInterfaceKeys = {"Settings",
                                                 "Rate",
                                                 "Feedback",
                                                 "Reset Progress",
                                                 "Best %d",
                                                 "Progress %d",
                                                 "%d/%d",
                                                 "%d XP to open",
                                                 "Multiple",
                                                 "Easy",
                                                 "Sequential",
                                                 "Hard",
                                                 "Time",
                                                 "Flashcards",
                                                 "Table",
                                                 "Africa-mode",
                                                 "NorthAmerica-mode",
                                                 "SouthAmerica-mode",
                                                 "Asia-mode",
                                                 "Australia-mode",
                                                 "Europe-mode",
                                                 "Result: ",
                                                 "Best: ",
                                                 "Need %d answers to get a star",
                                                 "Continue",
                                                 "Watch video ad",
                                                 "Try Again",
                                                 "Main Menu",
                                                 "Well done!",
                                                 "Try other levels",
                                                 "Show an Answer",
                                                 "Next",
                                                 "OPEN",
                                                 "Info",
                                                 "Sound",
                                                 "Language",
                                                 "Contact the Author",
                                                 "email-subject",
                                                 "email-subject-android",
                                                 "email-subject-linux",
                                                 "email-text",
                                                 "Do you want to reset all progress?",
                                                 "Country-header",
                                                 "Flag-header"};
const std::vector<std::string> kVariantKeys = {"game-name", "letters"};

TEST_F(ContentFilesTest, InterfaceTextsHaveEveryKeyWithTheEnglishPlaceholders) {
    StringTable english = table("en");
    for (const std::string& key : kInterfaceKeys) EXPECT_TRUE(english.count(key)) << key;
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        StringTable texts = table(language);
        StringTable variant = table(language + "-var");
        EXPECT_EQ(texts.size(), english.size());
        for (const auto& [key, value] : english) {
            ASSERT_TRUE(texts.count(key)) << key;
            EXPECT_FALSE(texts.at(key).empty()) << key;
            EXPECT_EQ(placeholders(texts.at(key)), placeholders(value)) << key;
            // Texts such as "Continue" are set in rich strings, where these characters are markup.
            EXPECT_EQ(texts.at(key).find_first_of("_^\\{}"), std::string::npos) << key;
            // The variant file is loaded second: a key there would hide the interface text.
            EXPECT_FALSE(variant.count(key)) << key;
        }
        for (const std::string& key : kVariantKeys) {
            ASSERT_TRUE(variant.count(key)) << key;
            EXPECT_FALSE(variant.at(key).empty()) << key;
        }
    }
}

TEST_F(ContentFilesTest, EveryFlagDecodesInEveryClassAtItsScale) {
    std::vector<std::string> pictures;
    for (const auto& continent : kContinents)
        for (const eng::Variant& record : database(continent))
            for (const char* key : {"picture", "flag-small"})
                pictures.push_back(imageName(record.asVariantMap().at(key).asString()));
    for (const std::string& picture : pictures) {
        std::map<std::string, eng::Image> images;
        for (const auto& [cls, paths] : kSearchPaths) {
            useClass(cls);
            std::string path = eng::Files::instance().fullPathForFilename(picture);
            ASSERT_FALSE(path.empty()) << cls << " " << picture;
            EXPECT_NE(path.find("/" + cls + "/"), std::string::npos) << path;
            images[cls] = eng::loadImage(path);
            ASSERT_FALSE(images[cls].empty()) << path;
        }
        for (const char* cls : {"hd", "xd"}) {
            double scale = kScale.at(cls);
            EXPECT_NEAR(images[cls].width, images["sd"].width * scale, scale)
                << cls << " " << picture;
            EXPECT_NEAR(images[cls].height, images["sd"].height * scale, scale)
                << cls << " " << picture;
        }
    }
}

// True for characters that are neither letters nor marks the answers show as text: ASCII
// punctuation, digits and symbols, Latin-1 signs, spacing modifiers, general punctuation, CJK
// symbols and fullwidth punctuation. A name holding one could not be spelt with tiles.
bool isSymbol(char32_t c) {
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return (c >= 0x80 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2B0 && c <= 0x36F) ||
           (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF20) ||
           (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65);
}

// The marks that an answer shows as text instead of asking for them as tiles.
const std::set<std::string> kShownMarks = {" ", "|", "[",      "]",      "-",     "\u2014",
                                           ",", ".", "/",      "\u2019", "'",     "\"",
                                           "(", ")", "\u30FB", "\u00B7", "\u3001"};

// Split and capitalised by the game's own letter functions, every name of every language holds
// only letters, the answers' punctuation marks and spaces, and its capitals are capitals.
TEST_F(ContentFilesTest, EveryNameCanBeSpeltWithTheGamesLetterFunctions) {
    std::vector<std::string> names = countryKeys();
    std::set<std::string> capitals;
    for (const auto& [small, capital] : capitalTable()) capitals.insert(capital);
    capitals.insert("\u0130");  // the Turkish capital of i
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        StringTable variant = table(language + "-var");
        for (const std::string& key : names) {
            const std::string& name = variant[key];
            std::vector<std::string> letters = utf8_letters(name);
            std::string joined;
            for (const std::string& letter : letters) joined += letter;
            EXPECT_EQ(joined, name) << "not valid UTF-8: " << key;
            for (const std::string& letter : letters) {
                if (kShownMarks.count(letter)) continue;
                EXPECT_FALSE(isSymbol(codePoint(letter))) << name << ": " << letter;
                EXPECT_FALSE(letter == "{" || letter == "}") << name;
                std::string capital = upper_letter(letter, {}, {}, language);
                // In the cased scripts the tile must show a capital that the table knows.
                char32_t c = codePoint(letter);
                bool cased =
                    (c < 0x80 && !isSymbol(c)) || (c >= 0xC0 && c <= 0x52F && !isSymbol(c));
                if (cased) {
                    EXPECT_TRUE(capitals.count(capital))
                        << name << ": the tile of " << letter << " is " << capital;
                }
            }
        }
    }
}

// A letter that a name needs but the alphabet lacks never shows on a decoy tile, so its tile
// gives the answer away. Plain Latin letters and every letter of the other scripts must be in
// the alphabet (accented letters of a few foreign names, such as the "ã" of São Tomé, need not).
TEST_F(ContentFilesTest, EveryLetterThatTheNamesNeedCanAlsoStandOnADecoyTile) {
    std::vector<std::string> names = countryKeys();
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        StringTable variant = table(language + "-var");
        // Tiles show capitals: a decoy is the capital of an alphabet letter, each tile once (a
        // second letter with the same capital would make that decoy twice as likely).
        std::vector<std::string> alphabet = utf8_letters(variant["letters"]);
        std::set<std::string> decoys;
        for (const std::string& letter : alphabet)
            decoys.insert(upper_letter(letter, {}, {}, language));
        EXPECT_EQ(decoys.size(), alphabet.size()) << variant["letters"];
        std::set<std::string> lacking;
        for (const std::string& key : names) {
            for (const std::string& letter : utf8_letters(variant[key])) {
                if (kShownMarks.count(letter)) continue;
                std::string tile = upper_letter(letter, {}, {}, language);
                char32_t c = codePoint(tile);
                bool plainLatin = c >= 'A' && c <= 'Z';
                bool otherScript = c >= 0x370 && !(c >= 0x1E00 && c <= 0x1EFF);
                if ((plainLatin || otherScript) && !decoys.count(tile)) lacking.insert(tile);
            }
        }
        EXPECT_TRUE(lacking.empty())
            << "no decoy tile can show " << ::testing::PrintToString(lacking);
    }
}

}  // namespace
