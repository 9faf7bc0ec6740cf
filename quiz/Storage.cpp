#include "quiz/Storage.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/storage/CorruptCopy.h"
#include "engine/storage/Files.h"
#include "engine/storage/SavedShape.h"
#include "quiz/DataConversion.h"
#include "quiz/DataEntryLists.h"
#include "quiz/QuizData.h"

namespace {

Storage* g_storage = nullptr;

std::string writablePathOf(const std::string& fileName) {
    return eng::Files::instance().getWritablePath() + fileName;
}

// The dictionary at the root of the file at `path` (never looked up in the resource folders).
// Answers false with the reason when the file is there but gives no dictionary; a missing file
// answers false with `missing` set.
bool readSavedFile(const std::string& path, eng::VariantMap& data, bool& missing,
                   std::string& reason) {
    eng::Variant root = eng::Files::readPlistAt(path, reason, &missing);
    if (root.getType() == eng::Variant::Type::Map) {
        data = std::move(root.asVariantMap());
        return true;
    }
    if (!root.isNull()) reason = "it does not hold a dictionary";
    return false;
}

// The parts of the progress whose types are not what the game reads there.
eng::SavedShape shapeOf(const eng::VariantMap& data) {
    using Kind = eng::SavedShape::Kind;
    eng::SavedShape shape;
    shape.check(data, {{"version", Kind::Number}, {"player-data", Kind::Dictionary}});
    const eng::Variant& player = eng::valueForKey(data, "player-data");
    if (player.getType() != eng::Variant::Type::Map) return shape;
    const eng::VariantMap& playerData = player.asVariantMap();
    shape.check(playerData, {{"hints", Kind::Number}, {"quiz-modes", Kind::Dictionary}},
                "player-data");
    const eng::Variant& modes = eng::valueForKey(playerData, "quiz-modes");
    if (modes.getType() != eng::Variant::Type::Map) return shape;
    for (const auto& [name, mode] : modes.asVariantMap()) {
        const std::string path = "player-data/quiz-modes/" + name;
        if (!shape.expect(mode, Kind::Dictionary, path) || mode.isNull()) continue;
        shape.check(mode.asVariantMap(), QuizData::savedKeyKinds(), path);
    }
    return shape;
}

}  // namespace

std::string Storage::currentFileName() { return "data" + std::to_string(kDataVersion) + ".dat"; }

std::string Storage::previousFileName() { return "data.dat"; }

std::string Storage::corruptCopySuffix() { return eng::corruptCopySuffix(); }

Storage* Storage::getInstance() {
    if (!g_storage) g_storage = new Storage();
    return g_storage;
}

void Storage::destroyInstance() {
    delete g_storage;
    g_storage = nullptr;
}

Storage::Storage() { load(); }

void Storage::load() {
    const std::string current = writablePathOf(currentFileName());
    const std::string previous = writablePathOf(previousFileName());
    bool missing = false;
    std::string reason;
    const bool readCurrent = readSavedFile(current, data_, missing, reason);
    if (!readCurrent) {
        data_.clear();
        if (!missing) {
            // The next save would replace the only copy of what the file may hold: keep it first.
            unreadableFile_.fileIsUnreadable(current, reason);
        } else if (!readSavedFile(previous, data_, missing, reason)) {
            data_.clear();
            if (!missing) {
                std::fprintf(stderr,
                             "Storage: the saved progress '%s' cannot be read (%s); it is left "
                             "as it is and the game starts from empty progress\n",
                             previous.c_str(), reason.c_str());
            }
        }
    }
    const eng::Variant& version = eng::valueForKey(data_, "version");
    const int dataVersion = isAbsentValue(version) ? 1 : version.asInt();
    if (dataVersion == 1)
        convertPlayerData_1_to_2(data_, gameModeRenaming_1_to_2(), gameRatingConversion_1_to_2());
    // A data2.dat the game would not write the same way again is kept aside before the next
    // save rewrites it; what can be read is used meanwhile. (An older data.dat is never
    // rewritten.)
    if (!readCurrent) return;
    if (dataVersion > kDataVersion) {
        unreadableFile_.fileIsNewer(current, dataVersion);
    } else if (const eng::SavedShape shape = shapeOf(data_); shape.isWrong()) {
        unreadableFile_.fileHasWrongParts(current, shape.describe());
    }
}

eng::Variant& Storage::objectForKey(const std::string& key) { return data_[key]; }

bool Storage::save() {
    const std::string current = writablePathOf(currentFileName());
    data_["version"] = kDataVersion;
    if (unreadableFile_.mayReplace(current) && file_.write(data_, current)) return true;
    std::fprintf(stderr, "Storage: the progress was not saved\n");
    return false;
}
