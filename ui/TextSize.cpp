/*
 * Turns a text size step into its scale factor, string-table key and log name, and leaves
 * restoring and cycling to setting_steps over the shared kSteps list.
 */
#include "ui/TextSize.h"

#include "ui/SettingSteps.h"

namespace text_size {

float factor(TextSize size) {
    switch (size) {
        case TextSize::Large:
            return 1.15f;
        case TextSize::Largest:
            return 1.3f;
        case TextSize::Normal:
            break;
    }
    // Normal leaves the switch and ends here, as does a value outside the enum, so the factor is
    // never 0.
    return 1.0f;
}

TextSize fromStored(int value) { return setting_steps::fromStored(kSteps, value); }

TextSize next(TextSize size) { return setting_steps::next(kSteps, size); }

const char* textKey(TextSize size) {
    switch (size) {
        case TextSize::Large:
            return "Large text";
        case TextSize::Largest:
            return "Largest text";
        case TextSize::Normal:
            break;
    }
    return "Normal text";
}

const char* name(TextSize size) {
    switch (size) {
        case TextSize::Large:
            return "large";
        case TextSize::Largest:
            return "largest";
        case TextSize::Normal:
            break;
    }
    return "normal";
}

}  // namespace text_size
