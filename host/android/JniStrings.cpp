/*
 * Converts text between the game's UTF-8 and Java's UTF-16 without loss for well-formed input.
 * Both directions pass through a std::u16string: one conversion step works on code points or
 * surrogate pairs, and the JNI calls only move finished code units in or out of the VM.
 */
#include "host/android/JniStrings.h"

#include "engine/core/Utf8.h"
#include "host/android/JniEnvironment.h"

namespace jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (char32_t code : eng::utf8::decode(utf8)) {
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower
            // ten, 0x200, give 0xDE00.
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            const char32_t code =
                0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            eng::utf8::append(out, code);
            // The low half is consumed with the high one. An unpaired half advances by one unit
            // only, so the unit after it still gets its own chance to pair.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            eng::utf8::append(out, kReplacement);  // an unpaired half
        } else {
            eng::utf8::append(out, unit);
        }
    }
    return out;
}

LocalRef<jstring> toJavaString(JNIEnv* env, const std::string& utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                  static_cast<jsize>(units.size()));
    // A failed NewString leaves an exception pending, and most JNI calls are forbidden until it is
    // cleared.
    if (!text) clearPendingException(env, "NewString");
    return LocalRef<jstring>(env, text);
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    // GetStringLength counts UTF-16 units, not characters, so the buffer fits the region exactly.
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

}  // namespace jni
