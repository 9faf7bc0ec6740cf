#include "ui/Palette.h"

namespace palette {

const AnswerPalette& forScheme(ColourScheme scheme) {
    switch (scheme) {
        case ColourScheme::ColourBlindSafe:
            return kColourBlindSafe;
        case ColourScheme::HighContrast:
            return kHighContrast;
        case ColourScheme::Normal:
            break;
    }
    return kNormal;
}

ColourScheme fromStored(int value) {
    for (ColourScheme scheme : kSchemes) {
        if (static_cast<int>(scheme) == value) return scheme;
    }
    return ColourScheme::Normal;
}

ColourScheme next(ColourScheme scheme) {
    for (std::size_t i = 0; i < kSchemes.size(); ++i) {
        if (kSchemes[i] == scheme) return kSchemes[(i + 1) % kSchemes.size()];
    }
    return kSchemes.front();
}

const char* textKey(ColourScheme scheme) {
    switch (scheme) {
        case ColourScheme::ColourBlindSafe:
            return "Colour-blind safe";
        case ColourScheme::HighContrast:
            return "High contrast";
        case ColourScheme::Normal:
            break;
    }
    return "Normal colours";
}

}  // namespace palette
