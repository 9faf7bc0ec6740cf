#pragma once

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ptr.h"

// A small typed dictionary of text, integer and float values with an optional base set that
// answers for names this set does not hold. Screens carry their parameters through the stack of
// screens with it, and the rich-text markup chains them for nested style parameters.
//
// One name may sit in more than one of the three maps; each typed getter looks in its own map
// first, then converts from the other two, and only then asks the base set.
class ParameterSet : public eng::Object {
  public:
    static ParameterSet* create();
    // `base` is retained; null is allowed.
    static ParameterSet* createWithBaseSet(ParameterSet* base);
    bool initWithBaseSet(ParameterSet* base);

    // Each replaces a value of the same type under `name`; values of the other types stay.
    void add(const std::string& name, const std::string& text);
    void add(const std::string& name, const char* text) { add(name, std::string(text)); }
    void add(const std::string& name, int value);
    void add(const std::string& name, float value);

    // Text, else the integer ("%d"), else the float ("%f"), else the base set's answer.
    [[nodiscard]] std::string stringValue(const std::string& name,
                                          const std::string& defaultValue = {}) const;
    // Integer, else the float truncated toward zero, else the leading decimal integer of the
    // text (0 when there is none), else the base set's answer.
    [[nodiscard]] int intValue(const std::string& name, int defaultValue = 0) const;
    // Float, else the integer, else the text read as a decimal number (0 when it is none),
    // else the base set's answer.
    [[nodiscard]] float floatValue(const std::string& name, float defaultValue = 0) const;

    [[nodiscard]] ParameterSet* getBaseSet() const { return baseSet_.get(); }

    // The conversions the getters use, exposed for callers that parse the same kind of text.
    [[nodiscard]] static int leadingInt(const std::string& text);
    [[nodiscard]] static float parseFloat(const std::string& text);
    [[nodiscard]] static int truncateToInt(float value);

  private:
    ParameterSet() = default;

    eng::Ptr<ParameterSet> baseSet_;
    std::map<std::string, std::string> strings_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};
