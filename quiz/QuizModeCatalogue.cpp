/*
 * Builds the table of quiz modes by crossing every continent with every kind. makeRow joins one
 * Continent and one Kind into a row, buildCatalogue does so for 6 × 7 = 42 pairs, and
 * quizModeCatalogue keeps the result for the rest of the run. Per-kind numbers are tied to their
 * kind by position alone, so kKinds and the arrays in kContinents must change together.
 */
#include "quiz/QuizModeCatalogue.h"

namespace {

struct Continent {
    const char* group;
    const char* iconPrefix;
    const char* tableFile;
    // avoid size / completion target per kind, in the order of `kKinds`.
    int avoidSizes[7];
    // Both arrays are indexed by the position in kKinds without a range check, so an eighth kind
    // needs both sizes raised.
    int completionTargets[7];
};

struct Kind {
    const char* suffix;
    // Not unique: "Multiple" and "Time" are both type 1 and differ in `timed`, which is why rows
    // are looked up by position and not by type.
    int type;
    std::vector<std::string> answerFields;
    std::vector<std::string> questionFields;
    bool timed;
    bool countsForExperience;
    int flags;
    const char* iconSuffix;
};

// Completion targets that are no plain count: the factory turns 0 into the database's entry count
// and a negative value into -1.
constexpr int kAllEntries = 0;
constexpr int kNotCompletable = -1;

// Must stay above kKinds, which copies it during start-up; objects in one source file are
// initialised from top to bottom.
const std::vector<std::string> kNameAndPicture = {"name", "picture"};

const Kind kKinds[] = {
    {"Multiple", 1, kNameAndPicture, kNameAndPicture, false, false, 0, "mode"},
    {"Easy", 2, {"name"}, {"picture"}, false, true, 0, "easy"},
    {"Sequential", 5, {"picture"}, {"name"}, false, false, 0, "six"},
    {"Hard", 3, {"name"}, {"picture"}, false, true, 0, "hard"},
    {"Time", 1, kNameAndPicture, kNameAndPicture, true, false, 0, "time"},
    {"Flashcards", 4, kNameAndPicture, kNameAndPicture, false, false, QuizModeFlags::kShowTitle,
     "flash"},
    {"Table",
     6,
     {"name", "flag-small"},
     {"Country-header", "Flag-header"},
     false,
     false,
     0,
     "table"},
};

// Short aliases that keep the target columns below readable.
constexpr int N = kAllEntries;
constexpr int X = kNotCompletable;

// The first list holds avoid sizes, the second completion targets. The third column is
// "Sequential": Africa avoids 40 entries there and completes at 10. A list that is too short
// compiles and is filled with zeros, which as a target means all entries.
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

QuizModeInitData makeRow(const Continent& continent, int kindIndex) {
    const Kind& kind = kKinds[kindIndex];
    QuizModeInitData row;
    row.group = continent.group;
    // "Africa" and "Multiple" give "AfricaMultiple". The factory returns the first row with a
    // given name, so these must stay unique.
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
    // Settings travel as text, so the factory parses the "6" back into a number.
    if (kind.type == 5) row.parameters["question-size"] = std::string("6");
    if (kind.type == 6) row.parameters["sorted-data"] = std::string(continent.tableFile);
    return row;
}

std::vector<QuizModeInitData> buildCatalogue() {
    std::vector<QuizModeInitData> rows;
    for (const Continent& continent : kContinents) {
        for (int kind = 0; kind < static_cast<int>(std::size(kKinds)); ++kind)
            rows.push_back(makeRow(continent, kind));
    }
    return rows;
}

}  // namespace

const std::vector<QuizModeInitData>& quizModeCatalogue() {
    // Built on the first call. That call must come after start-up initialisation, because kKinds
    // holds vectors that are not ready before it.
    static const std::vector<QuizModeInitData> catalogue = buildCatalogue();
    return catalogue;
}

// The order is independent of kContinents: Europe is last here but second there. The group texts
// are the same as in the catalogue rows.
const std::vector<ModeGroupDescription> g_mainMenuModeGroups = {
    {0, "Africa", "Africa-mode", "menu/icons/africa-map.png"},
    {1, "NorthAmerica", "NorthAmerica-mode", "menu/icons/north-america-map.png"},
    {2, "SouthAmerica", "SouthAmerica-mode", "menu/icons/south-america-map.png"},
    {3, "Asia", "Asia-mode", "menu/icons/asia-map.png"},
    {4, "Australia", "Australia-mode", "menu/icons/australia-map.png"},
    {5, "Europe", "Europe-mode", "menu/icons/europe-map.png"},
};
