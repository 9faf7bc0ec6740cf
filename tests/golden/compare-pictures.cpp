// compare-pictures REFERENCE ACTUAL DIFFERENCE CHANNEL-TOLERANCE ALLOWED-SHARE
// Compares a screenshot with its reference picture. Exit 0 when they agree within the
// tolerance; 1 when they do not, after writing DIFFERENCE (the reference in grey, the differing
// pixels in magenta); 2 when a picture cannot be read or the arguments are wrong.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/backend/ImageFiles.h"
#include "tests/golden/PictureComparison.h"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: compare-pictures REFERENCE ACTUAL DIFFERENCE CHANNEL-TOLERANCE "
                     "ALLOWED-SHARE\n");
        return 2;
    }
    const std::string referencePath = argv[1], actualPath = argv[2], differencePath = argv[3];
    const vexilla::golden::Tolerance tolerance{std::atoi(argv[4]), std::atof(argv[5])};
    const eng::Image reference = eng::loadImage(referencePath);
    const eng::Image actual = eng::loadImage(actualPath);
    if (reference.empty() || actual.empty()) return 2;

    const vexilla::golden::PictureComparison comparison =
        vexilla::golden::comparePictures(reference, actual, tolerance.channelTolerance);
    if (!comparison.sameSize) {
        std::fprintf(stderr, "%s: %dx%d, but its reference %s is %dx%d\n", actualPath.c_str(),
                     actual.width, actual.height, referencePath.c_str(), reference.width,
                     reference.height);
        return 1;
    }
    if (comparison.passes(tolerance)) return 0;
    std::fprintf(stderr,
                 "%s: %zu of %zu pixels (%.4f%%) differ from %s by more than %d in a channel; "
                 "at most %.4f%% may. Difference: %s\n",
                 actualPath.c_str(), comparison.differing, comparison.total,
                 comparison.share() * 100.0, referencePath.c_str(), tolerance.channelTolerance,
                 tolerance.allowedShare * 100.0, differencePath.c_str());
    eng::savePng(comparison.difference, differencePath);
    return 1;
}
