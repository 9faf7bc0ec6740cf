/*
 * Compares what the quiz catalogue, the loaded databases and the sound list refer to with the
 * files that exist, and turns each gap into a line of text. missingContent walks the databases
 * first, collecting picture paths from their flags on the way, then checks table orders, pictures
 * and sounds. The databases must be loaded beforehand, because one that is not loaded counts as a
 * gap.
 */
#include "app/ContentCheck.h"

#include <cstdio>
#include <set>

#include "engine/audio/SoundFile.h"
#include "engine/storage/Files.h"
#include "quiz/DataEntry.h"
#include "quiz/DatabaseManager.h"
#include "quiz/QuizDatabase.h"
#include "quiz/QuizModeCatalogue.h"

namespace {

constexpr const char* kOpenImage = "\\image{";

// The continent of a database ("AsiaData": "Asia"), from the catalogue.
std::string groupOf(const std::string& databaseId) {
    // Several rows may share a database; the first one decides the name. An id with no row stands
    // for itself.
    for (const QuizModeInitData& row : quizModeCatalogue())
        if (row.databaseId == databaseId) return row.group;
    return databaseId;
}

// Every picture a field's text shows (\image{PATH}).
void addPictures(const std::string& text, std::set<std::string>& pictures) {
    for (std::size_t at = text.find(kOpenImage); at != std::string::npos;
         at = text.find(kOpenImage, at)) {
        // Steps past the opening mark to the path. In "x\image{a.png}" the mark is found at 1, the
        // path starts at 8 and the brace is at 13, so 5 characters are taken. Empty braces add
        // nothing, and an unclosed mark ends the scan.
        at += std::char_traits<char>::length(kOpenImage);
        const std::size_t end = text.find('}', at);
        if (end == std::string::npos) return;
        if (end > at) pictures.insert(text.substr(at, end - at));
        at = end;
    }
}

}  // namespace

const std::vector<std::string>& gameSoundEffects() {
    // A sound has to be listed here for its absence to be reported.
    static const std::vector<std::string> sounds = {
        "button.mp3", "fly.mp3", "hint.mp3", "right.mp3", "timer.mp3", "win.mp3", "wrong.mp3"};
    return sounds;
}

std::vector<std::string> missingContent(const DatabaseManager& databases) {
    const eng::Files& files = eng::Files::instance();
    std::vector<std::string> lines;
    std::set<std::string> pictures;
    for (const DatabaseManager::DatabaseFile& entry : DatabaseManager::gameDatabaseFiles()) {
        const std::string group = groupOf(entry.databaseId);
        const std::string file = entry.file;
        const QuizDatabase* database = databases.databaseWithId(entry.databaseId);
        if (!database) {
            // The file may exist and still have given no database, so the two cases get different
            // messages.
            lines.push_back((files.isFileExist(file) ? "the database " + file + " holds no flags"
                                                     : "missing database " + file) +
                            ": " + group + " is left out");
            continue;
        }
        for (const DataEntry* flag : database->getAllDataEntries())
            for (const auto& [key, text] : flag->getFields()) addPictures(text, pictures);
    }
    std::set<std::string> tables;
    for (const QuizModeInitData& row : quizModeCatalogue()) {
        const auto sorted = row.parameters.find("sorted-data");
        // The insert fails for a table already seen, so rows sharing one give a single line, which
        // names the group of the first.
        if (sorted == row.parameters.end() || !tables.insert(sorted->second).second) continue;
        if (!files.isFileExist(sorted->second))
            lines.push_back("missing table order " + sorted->second + ": the table of " +
                            row.group + " keeps the database's order");
    }
    // The set has already merged pictures used by several flags, and it gives the lines in sorted
    // order.
    for (const std::string& picture : pictures)
        if (!files.isFileExist(picture)) lines.push_back("missing picture " + picture);
    for (const std::string& sound : gameSoundEffects()) {
        const std::string file = eng::soundFileFor(sound);
        if (!files.isFileExist(file))
            lines.push_back("missing sound " + file + ": it is not played");
    }
    return lines;
}

void reportMissingContent(const DatabaseManager& databases) {
    for (const std::string& line : missingContent(databases))
        std::fprintf(stderr, "content: %s\n", line.c_str());
}
