/*
 * Maps a colour scheme to its answer colours and name key, and leaves stored numbers and stepping
 * to setting_steps, which works on kSchemes.
 */
#include "ui/Palette.h"

#include "ui/SettingSteps.h"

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
    // Normal breaks out of the switch to reach this line, so a value outside the enum also gets a
    // palette.
    return kNormal;
}

ColourScheme fromStored(int value) { return setting_steps::fromStored(kSchemes, value); }

ColourScheme next(ColourScheme scheme) { return setting_steps::next(kSchemes, scheme); }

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
