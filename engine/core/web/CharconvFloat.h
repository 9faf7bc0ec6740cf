#pragma once
// The browser's C++ library (the toolchain's libc++ 14) converts integers with <charconv> but
// not floating-point numbers. The browser build includes this header in every file
// (cmake/VexillaWeb.cmake) to add the floating-point overloads the game uses, with the standard's
// results: from_chars reads no blanks, no '+' and no hexadecimal; to_chars writes the shortest
// text that reads back as the same value, fixed or scientific, whichever is shorter. The
// browser's C library has only the "C" locale, so strtod and snprintf use a '.' there.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000

namespace std {
namespace web_charconv {

template <typename Number>
Number readNumber(const char* text, char** end) {
    if constexpr (sizeof(Number) == sizeof(float))
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <typename Number>
from_chars_result fromChars(const char* first, const char* last, Number& value) {
    const char* digits = first < last && *first == '-' ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' ||
                            *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N'))
        return {first, errc::invalid_argument};
    // "0x..." is read as its "0", as from_chars does without the hex format.
    std::string text(first,
                     digits + 1 < last && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')
                         ? digits + 1
                         : last);
    char* end = nullptr;
    errno = 0;
    const Number read = readNumber<Number>(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (read == 0 || std::isinf(read)))
        return {stop, errc::result_out_of_range};
    value = read;
    return {stop, errc()};
}

template <typename Number>
to_chars_result toChars(char* first, char* last, Number value) {
    char text[512];
    if (std::isnan(value)) {
        std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back as the value.
        char scientific[64];
        int precision = 1;
        for (; precision < 17; ++precision) {
            std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1,
                          static_cast<double>(value));
            if (readNumber<Number>(scientific, nullptr) == value) break;
        }
        std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1,
                      static_cast<double>(value));
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        const int decimals = precision - 1 - exponent > 0 ? precision - 1 - exponent : 0;
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strlen(scientific) < std::strlen(text))
            std::snprintf(text, sizeof text, "%s", scientific);
    }
    const std::size_t length = std::strlen(text);
    if (static_cast<std::size_t>(last - first) < length) return {last, errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, errc()};
}

}  // namespace web_charconv

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_charconv::fromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_charconv::fromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_charconv::toChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_charconv::toChars(first, last, value);
}

}  // namespace std

#endif
