#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng {

class Variant;
// Maps are ordered so that iteration, saving and tests never depend on hashing.
using VariantVector = std::vector<Variant>;
using VariantMap = std::map<std::string, Variant>;
using VariantIntMap = std::map<int, Variant>;
// Raw bytes: the <data> values of property lists and the data values of the settings store.
using VariantData = std::vector<unsigned char>;

// A dynamically typed value: the in-memory form of property lists and saved dictionaries.
// Conversions never fail: a value of another kind converts as documented on each accessor, and
// what cannot convert gives the default of the requested kind.
class Variant {
  public:
    enum class Type { Null, Boolean, Integer, Float, Double, String, Vector, Map, IntMap, Data };

    Variant();
    Variant(bool value);
    Variant(int value);
    Variant(unsigned value);
    Variant(long value);
    Variant(long long value);
    Variant(float value);
    Variant(double value);
    Variant(const char* value);
    Variant(std::string value);
    Variant(VariantVector value);
    Variant(VariantMap value);
    Variant(VariantIntMap value);
    // Bytes get a named factory: a constructor would make braced lists ambiguous.
    static Variant fromData(VariantData bytes);
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    [[nodiscard]] Type getType() const { return type_; }
    [[nodiscard]] bool isNull() const { return type_ == Type::Null; }

    // Numbers: non-zero is true; text: "0", "false", "no" and "" are false, anything else true;
    // containers and null: false.
    [[nodiscard]] bool asBool() const;
    // Numbers truncate toward zero; text is parsed as a leading number ("12" → 12, "x" → 0);
    // booleans are 0 or 1; containers and null: 0.
    [[nodiscard]] int asInt() const;
    [[nodiscard]] long long asInt64() const;
    [[nodiscard]] float asFloat() const;
    [[nodiscard]] double asDouble() const;
    // Numbers in their shortest round-trip form, booleans "true"/"false", data its bytes as they
    // are, containers and null "".
    [[nodiscard]] std::string asString() const;
    // A container of another kind, or any scalar, gives an empty container.
    [[nodiscard]] const VariantVector& asVariantVector() const;
    [[nodiscard]] const VariantMap& asVariantMap() const;
    [[nodiscard]] const VariantIntMap& asIntMap() const;
    // The bytes of a data value; anything else gives no bytes.
    [[nodiscard]] const VariantData& asData() const;
    // Mutable access; turns the value into an empty container of that kind first if needed.
    VariantVector& asVariantVector();
    VariantMap& asVariantMap();
    VariantIntMap& asIntMap();

    // Same kind and value; integers, floats and doubles compare by numeric value.
    bool operator==(const Variant& other) const;

    static const Variant Null;

  private:
    void clear();
    void copyFrom(const Variant& other);
    void moveFrom(Variant&& other) noexcept;

    Type type_ = Type::Null;
    union {
        bool b;
        long long i;
        float f;
        double d;
        std::string* s;
        VariantVector* v;
        VariantMap* m;
        VariantIntMap* im;
        VariantData* data;
    } u_{};
};

// A value of a map, or Variant::Null when the key is absent.
const Variant& valueForKey(const VariantMap& map, const std::string& key);

}  // namespace eng
