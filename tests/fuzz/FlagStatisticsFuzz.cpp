// Loads arbitrary bytes as the flag statistics file: the property-list reader, the checks of the
// file's parts (a file the game would rewrite differently is copied aside), the clamps of every
// record. Oracles: what is loaded keeps its bounds (right within asked, times not after now, the
// confusions capped), and what the game writes reads back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Files.h"
#include "quiz/FlagStatistics.h"

namespace {

constexpr double kNow = 1.8e9;

[[noreturn]] void failWith(const char* what) {
    std::fprintf(stderr, "FlagStatisticsFuzz: %s\n", what);
    std::abort();
}

std::filesystem::path folder() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("vexilla-fuzz-flag-statistics-" + std::to_string(::getpid()));
    return path;
}

void checkBounds(const FlagStatistics& stats) {
    for (const auto& [id, record] : stats.records()) {
        if (id <= 0) failWith("a record without a valid id");
        if (record.asked < 0 || record.right < 0 || record.right > record.asked)
            failWith("right answers outside 0..asked");
        if (record.lastAsked > kNow || record.lastReview > kNow) failWith("a time after now");
        if (record.confusions.size() > FlagStatistics::kMaxConfusions)
            failWith("more confusions than the cap");
        (void)stats.recallChance(id, kNow);
        (void)stats.isKnown(id, kNow, 0.9);
        (void)stats.confusionsOf(id);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        FlagStatistics::setClock([] { return kNow; });
        return true;
    }();
    (void)ready;
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    eng::Files::instance().setWritablePath(folder().string());
    {
        std::ofstream out(folder() / FlagStatistics::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FlagStatistics::destroyInstance();
    FlagStatistics* stats = FlagStatistics::getInstance();
    checkBounds(*stats);
    const eng::VariantMap written = stats->toMap();
    stats->loadFromMap(written);
    checkBounds(*stats);
    if (stats->toMap() != written) failWith("what the game writes does not read back the same");
    stats->recordAnswer(1, FlagStatistics::Outcome::Wrong, 2, kNow);
    checkBounds(*stats);
    FlagStatistics::destroyInstance();
    return 0;
}
