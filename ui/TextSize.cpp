#include "ui/TextSize.h"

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
    return 1.0f;
}

TextSize fromStored(int value) {
    for (TextSize size : kSteps) {
        if (static_cast<int>(size) == value) return size;
    }
    return TextSize::Normal;
}

TextSize next(TextSize size) {
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        if (kSteps[i] == size) return kSteps[(i + 1) % kSteps.size()];
    }
    return kSteps.front();
}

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
