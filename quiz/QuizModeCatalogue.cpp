/*
 * Builds the table of quiz modes by crossing two constant tables, one of continents and one of
 * kinds, so that each setting is written down once. The first call to `quizModeCatalogue` runs
 * `buildCatalogue`, which has `makeRow` merge one continent with one kind into a self-contained
 * row; later calls return the same stored vector. The tables are joined by position: a kind's
 * index in `kinds()` also selects its number in each continent's arrays. The icon suffix list is
 * read from the same kinds, while the main menu's groups are a separate table that shares only the
 * group names.
 */
#include "quiz/QuizModeCatalogue.h"

namespace {

// The part of a row that depends on the continent. A kind added, removed or moved in `kinds()`
// needs the same change in both arrays of every continent: a number left out of an initializer
// becomes 0, which as a completion target means all entries.
struct Continent {
    const char* group;
    const char* iconPrefix;
    const char* tableFile;
    // avoid size / completion target per kind, in the order of `kinds()`.
    int avoidSizes[7];
    int completionTargets[7];
};

// One kind of mode: its question kind and what its seven rows (one per continent) share.
struct Kind {
    // Ends the mode's name and is also its whole title, so a new suffix renames the mode as well.
    const char* suffix = "";
    // Does not identify a kind by itself: "Multiple" and "Time" are both MultipleChoice and differ
    // in `timed`.
    Question::Type type = Question::None;
    std::vector<std::string> answerFields = {};
    std::vector<std::string> questionFields = {};
    bool timed = false;
    bool countsForExperience = false;
    int flags = 0;
    // The picture after the continent's icon prefix; the content pipeline reads these names
    // between the kinds-begin and -end lines.
    const char* iconSuffix = "";
    std::unordered_map<std::string, std::string> parameters = {};
    // The table kind: the continent's sorted-data file becomes the "sorted-data" parameter.
    bool continentTable = false;
};

// A marker to be replaced by the real entry count: `QuizData` counts a target of 0 or less as not
// completable, so this value cannot be copied there unchanged.
constexpr int kAllEntries = 0;
constexpr int kNotCompletable = -1;

// `kinds()` copies this on its first call, so the catalogue must not be requested before this
// global is initialized.
const std::vector<std::string> kNameAndPicture = {"name", "picture"};

// The seven kinds of mode in catalogue order.
const std::vector<Kind>& kinds() {
    // kinds-begin
    static const std::vector<Kind> rows = {
        {.suffix = "Multiple",
         .type = Question::MultipleChoice,
         .answerFields = kNameAndPicture,
         .questionFields = kNameAndPicture,
         .iconSuffix = "mode"},
        {.suffix = "Easy",
         .type = Question::LettersEasy,
         .answerFields = {"name"},
         .questionFields = {"picture"},
         .countsForExperience = true,
         .iconSuffix = "easy"},
        {.suffix = "Sequential",
         .type = Question::SequentialChoice,
         .answerFields = {"picture"},
         .questionFields = {"name"},
         .iconSuffix = "six",
         .parameters = {{"question-size", "6"}}},
        {.suffix = "Hard",
         .type = Question::LettersHard,
         .answerFields = {"name"},
         .questionFields = {"picture"},
         .countsForExperience = true,
         .iconSuffix = "hard"},
        {.suffix = "Time",
         .type = Question::MultipleChoice,
         .answerFields = kNameAndPicture,
         .questionFields = kNameAndPicture,
         .timed = true,
         .iconSuffix = "time"},
        {.suffix = "Flashcards",
         .type = Question::Flashcard,
         .answerFields = kNameAndPicture,
         .questionFields = kNameAndPicture,
         .flags = QuizModeFlags::kShowTitle,
         .iconSuffix = "flash"},
        {.suffix = "Table",
         .type = Question::Table,
         .answerFields = {"name", "flag-small"},
         .questionFields = {"Country-header", "Flag-header"},
         .iconSuffix = "table",
         .continentTable = true},
    };
    // kinds-end
    return rows;
}

// Short forms that keep the number columns below aligned with the kinds.
constexpr int N = kAllEntries;
constexpr int X = kNotCompletable;

// Columns run Multiple, Easy, Sequential, Hard, Time, Flashcards, Table. The order of the
// continents here is the order of their blocks in the catalogue.
const Continent kContinents[] = {
    {"Africa",
     "menu/icons/africa-",
     "data/africa_table.plist",
     {12, 5, 40, 5, 12, 5, 0},
     {N, N, 10, N, 25, X, X}},
    {"Europe",
     "menu/icons/europe-",
     "data/europe_table.plist",
     {12, 5, 40, 5, 12, 5, 0},
     {N, N, 10, N, 25, X, X}},
    {"Asia",
     "menu/icons/asia-",
     "data/asia_table.plist",
     {12, 5, 30, 5, 12, 5, 0},
     {N, N, 10, N, 25, X, X}},
    {"Australia",
     "menu/icons/australia-",
     "data/australia_table.plist",
     {5, 5, 10, 5, 5, 3, 0},
     {N, N, 5, N, 25, X, X}},
    {"NorthAmerica",
     "menu/icons/north-america-",
     "data/northamerica_table.plist",
     {12, 5, 20, 5, 12, 5, 0},
     {N, N, 7, N, 25, X, X}},
    {"SouthAmerica",
     "menu/icons/south-america-",
     "data/southamerica_table.plist",
     {5, 3, 4, 3, 5, 3, 0},
     {N, N, 3, N, 25, X, X}},
};

// `kindIndex` must be from 0 to 6, since it indexes the arrays unchecked. For Australia and 2 the
// row is "AustraliaSequential" on "AustraliaData", with icon "menu/icons/australia-six.png", avoid
// size 10 and target 5.
QuizModeInitData makeRow(const Continent& continent, int kindIndex) {
    const Kind& kind = kinds()[static_cast<std::size_t>(kindIndex)];
    QuizModeInitData row;
    row.group = continent.group;
    row.name = std::string(continent.group) + kind.suffix;
    row.databaseId = std::string(continent.group) + "Data";
    row.type = kind.type;
    row.flags = kind.flags;
    row.answerFields = kind.answerFields;
    row.questionFields = kind.questionFields;
    row.timed = kind.timed;
    row.avoidSize = continent.avoidSizes[kindIndex];
    row.completionTarget = continent.completionTargets[kindIndex];
    row.countsForExperience = kind.countsForExperience;
    row.experienceToOpen = 0;
    // Strings built whole and moved in: GCC 12 warns falsely (-Wrestrict) in Release about
    // assigning a C string to a string, and about chained "+".
    row.title = std::string(kind.suffix);
    row.icon = std::string(continent.iconPrefix);
    row.icon.append(kind.iconSuffix).append(".png");
    row.parameters = kind.parameters;
    // Added to the row's own copy of the parameters, so one continent's file name never reaches
    // the shared kind or another row.
    if (kind.continentTable) row.parameters["sorted-data"] = std::string(continent.tableFile);
    return row;
}

std::vector<QuizModeInitData> buildCatalogue() {
    std::vector<QuizModeInitData> rows;
    for (const Continent& continent : kContinents) {
        // The kinds vary fastest, so a row sits at continent index times 7 plus kind index:
        // "AsiaEasy" is at 2 * 7 + 1 = 15.
        for (int kind = 0; kind < static_cast<int>(kinds().size()); ++kind)
            rows.push_back(makeRow(continent, kind));
    }
    return rows;
}

}  // namespace

const std::vector<QuizModeInitData>& quizModeCatalogue() {
    static const std::vector<QuizModeInitData> catalogue = buildCatalogue();
    return catalogue;
}

const std::vector<std::string>& quizModeIconSuffixes() {
    static const std::vector<std::string> suffixes = [] {
        std::vector<std::string> list;
        for (const Kind& kind : kinds()) list.emplace_back(kind.iconSuffix);
        return list;
    }();
    return suffixes;
}

// The continents stand in a different order here than in `kContinents`, so match the two by
// `group`, not by position or `index`.
const std::vector<ModeGroupDescription> g_mainMenuModeGroups = {
    {0, "Africa", "Africa-mode", "menu/icons/africa-map.png"},
    {1, "NorthAmerica", "NorthAmerica-mode", "menu/icons/north-america-map.png"},
    {2, "SouthAmerica", "SouthAmerica-mode", "menu/icons/south-america-map.png"},
    {3, "Asia", "Asia-mode", "menu/icons/asia-map.png"},
    {4, "Australia", "Australia-mode", "menu/icons/australia-map.png"},
    {5, "Europe", "Europe-mode", "menu/icons/europe-map.png"},
};
