/*
 * Keeps named values in three maps by type and converts between them on reading. A name held here
 * in one type hides the base set's value of every type, because the base is asked only after all
 * three maps miss. The default travels along the chain of bases and is returned by the set that
 * has none. Text that holds no number reads as 0, not as the default.
 */
#include "ui/ParameterSet.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

ParameterSet* ParameterSet::create() { return createWithBaseSet(nullptr); }

ParameterSet* ParameterSet::createWithBaseSet(ParameterSet* base) {
    return eng::createAutoreleased(
        new ParameterSet(), [base](ParameterSet* set) { return set->initWithBaseSet(base); });
}

bool ParameterSet::initWithBaseSet(ParameterSet* base) {
    // The chain of bases must not lead back to this set, or looking up a missing name would
    // recurse without end.
    baseSet_ = base;
    return true;
}

void ParameterSet::add(const std::string& name, const std::string& text) { strings_[name] = text; }

void ParameterSet::add(const std::string& name, int value) { ints_[name] = value; }

void ParameterSet::add(const std::string& name, float value) { floats_[name] = value; }

std::string ParameterSet::stringValue(const std::string& name,
                                      const std::string& defaultValue) const {
    if (auto it = strings_.find(name); it != strings_.end()) return it->second;
    char buffer[64];
    if (auto it = ints_.find(name); it != ints_.end()) {
        std::snprintf(buffer, sizeof buffer, "%d", it->second);
        return buffer;
    }
    if (auto it = floats_.find(name); it != floats_.end()) {
        // Large floats print with many digits: size the text to fit rather than cut it.
        int needed = std::snprintf(nullptr, 0, "%f", static_cast<double>(it->second));
        // For 1.5 the text is "1.500000", so `needed` is 8. The second call is given size() + 1
        // because snprintf also writes a terminating null, which lands on the string's own.
        std::string text(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
        std::snprintf(text.data(), text.size() + 1, "%f", static_cast<double>(it->second));
        return text;
    }
    return baseSet_ ? baseSet_->stringValue(name, defaultValue) : defaultValue;
}

int ParameterSet::intValue(const std::string& name, int defaultValue) const {
    if (auto it = ints_.find(name); it != ints_.end()) return it->second;
    // The float goes before the text: with 2.9f and "7" under one name, the answer is 2.
    if (auto it = floats_.find(name); it != floats_.end()) return truncateToInt(it->second);
    if (auto it = strings_.find(name); it != strings_.end()) return leadingInt(it->second);
    return baseSet_ ? baseSet_->intValue(name, defaultValue) : defaultValue;
}

float ParameterSet::floatValue(const std::string& name, float defaultValue) const {
    if (auto it = floats_.find(name); it != floats_.end()) return it->second;
    if (auto it = ints_.find(name); it != ints_.end()) return static_cast<float>(it->second);
    if (auto it = strings_.find(name); it != strings_.end()) return parseFloat(it->second);
    return baseSet_ ? baseSet_->floatValue(name, defaultValue) : defaultValue;
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// " -12.5em" gives -12 and "abc" gives 0.
int ParameterSet::leadingInt(const std::string& text) {
    // Like atoi (blanks, a sign, digits), but saturating: outside text must not overflow.
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps `value` far inside long long however many digits follow. The bound
        // is one above INT_MAX so that the digits of -2147483648 are read in full.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

float ParameterSet::parseFloat(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    // from_chars accepts a minus but neither leading blanks nor a plus, so both are skipped first.
    if (i < text.size() && text[i] == '+') ++i;
    float value = 0;
    // Reads the longest number at the front, so "1.5em" gives 1.5, and expects a decimal point
    // whatever the locale.
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)end;
    // Out of range, "nan" and "inf" are not numbers a style can use.
    if (error != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

int ParameterSet::truncateToInt(float value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // This constant rounds to 2^31 as a float. The next float below it, 2147483520, fits an int.
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}
