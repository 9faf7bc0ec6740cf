/*
 * Holds one value whose type can change at run time. Scalars sit directly in u_, while strings,
 * containers and bytes are heap objects owned by exactly one Variant; type_ says which member of
 * u_ is live, so the two must change together. Copying duplicates the heap object, and moving
 * hands over its pointer and leaves the source Null. The const accessors convert or fall back to a
 * default without changing the value, whereas the mutable container accessors turn the value into
 * the requested type.
 */
#include "engine/core/Variant.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace eng {

const Variant Variant::Null;

namespace {

// Booleans are left out on purpose of the comparison below: true does not equal the integer 1,
// although asInt64 converts it to 1.
bool isNumber(Variant::Type type) {
    return type == Variant::Type::Integer || type == Variant::Type::Float ||
           type == Variant::Type::Double;
}

// Only the text is folded, and only its ASCII letters, so the word must be given in lower case.
bool equalsIgnoringCase(const std::string& text, const char* word) {
    if (text.size() != std::strlen(word)) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// The leading number of a text, skipping blanks and a '+'; nothing parsed gives 0.
double parseLeadingDouble(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r'))
        ++first;
    // from_chars accepts a minus sign but neither leading blanks nor a plus, hence the skipping by
    // hand. It stops at the first character that does not fit, so "12px" reads as 12.
    if (first < last && *first == '+') ++first;
    double value = 0;
    std::from_chars(first, last, value);
    return value;
}

// Integers parse exactly (64-bit values would lose digits through a double); a fraction or an
// exponent after the digits switches to the floating-point reading.
long long parseLeadingInt64(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r'))
        ++first;
    if (first < last && *first == '+') ++first;
    long long value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // Digits beyond the 64-bit range saturate toward their sign instead of falling back to 0.
    if (error == std::errc::result_out_of_range) {
        return (first < last && *first == '-') ? std::numeric_limits<long long>::min()
                                               : std::numeric_limits<long long>::max();
    }
    // For "1.5e3" the integer reading stops at the point with 1; the second reading takes the
    // whole text and gives 1500. "3.9" gives 3, cut toward zero.
    if (end < last && (*end == '.' || *end == 'e' || *end == 'E')) {
        double d = parseLeadingDouble(text);
        if (std::isnan(d)) return 0;
        if (d >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
        if (d <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
        return static_cast<long long>(d);
    }
    return error == std::errc() ? value : 0;
}

int clampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Truncation toward zero that stays defined for NaN and values beyond the integer range.
long long truncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // The constant is 2^63 as a double. The largest 64-bit integer has no exact double, so the
    // test has to be >=; converting 2^63 itself would be undefined behaviour.
    if (value >= 9.2233720368547758e18) return std::numeric_limits<long long>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

template <typename Number>
std::string shortestForm(Number value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

Variant::Variant() = default;
Variant::Variant(bool value) : type_(Type::Boolean) { u_.b = value; }
Variant::Variant(int value) : type_(Type::Integer) { u_.i = value; }
Variant::Variant(unsigned value) : type_(Type::Integer) { u_.i = value; }
Variant::Variant(long value) : type_(Type::Integer) { u_.i = value; }
Variant::Variant(long long value) : type_(Type::Integer) { u_.i = value; }
Variant::Variant(float value) : type_(Type::Float) { u_.f = value; }
Variant::Variant(double value) : type_(Type::Double) { u_.d = value; }
Variant::Variant(const char* value) : type_(Type::String) {
    // A null pointer becomes an empty string, since building a std::string from null is undefined;
    // the type is still String, not Null.
    u_.s = new std::string(value ? value : "");
}
Variant::Variant(std::string value) : type_(Type::String) {
    u_.s = new std::string(std::move(value));
}
Variant::Variant(VariantVector value) : type_(Type::Vector) {
    u_.v = new VariantVector(std::move(value));
}
Variant::Variant(VariantMap value) : type_(Type::Map) { u_.m = new VariantMap(std::move(value)); }
Variant::Variant(VariantIntMap value) : type_(Type::IntMap) {
    u_.im = new VariantIntMap(std::move(value));
}
Variant::Variant(const Variant& other) { copyFrom(other); }
Variant::Variant(Variant&& other) noexcept { moveFrom(std::move(other)); }
Variant::~Variant() { clear(); }

Variant Variant::fromData(VariantData bytes) {
    Variant value;
    value.type_ = Type::Data;
    value.u_.data = new VariantData(std::move(bytes));
    return value;
}

// Assigning an element to its own container, as in v = v.asVariantVector()[0], makes clear destroy
// the source. The separate copy outlives that, and if making it throws, this value is still
// untouched.
Variant& Variant::operator=(const Variant& other) {
    if (this != &other) {
        Variant copy(other);  // copy first: `other` may live inside this value
        clear();
        moveFrom(std::move(copy));
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        Variant taken(std::move(other));  // `other` may live inside this value
        clear();
        moveFrom(std::move(taken));
    }
    return *this;
}

// Frees the heap object, if there is one, and leaves a valid Null, so a second call does nothing
// and the value can be refilled.
void Variant::clear() {
    switch (type_) {
        case Type::String:
            delete u_.s;
            break;
        case Type::Vector:
            delete u_.v;
            break;
        case Type::Map:
            delete u_.m;
            break;
        case Type::IntMap:
            delete u_.im;
            break;
        case Type::Data:
            delete u_.data;
            break;
        default:
            break;
    }
    type_ = Type::Null;
    u_.i = 0;
}

// Overwrites u_ without freeing it, so this value must own nothing yet: call it on a fresh value
// or after clear. Containers are copied in depth, element by element.
void Variant::copyFrom(const Variant& other) {
    type_ = other.type_;
    switch (other.type_) {
        case Type::String:
            u_.s = new std::string(*other.u_.s);
            break;
        case Type::Vector:
            u_.v = new VariantVector(*other.u_.v);
            break;
        case Type::Map:
            u_.m = new VariantMap(*other.u_.m);
            break;
        case Type::IntMap:
            u_.im = new VariantIntMap(*other.u_.im);
            break;
        case Type::Data:
            u_.data = new VariantData(*other.u_.data);
            break;
        default:
            u_ = other.u_;
            break;
    }
}

// Like copyFrom, it expects a value that owns nothing. Resetting the source is what keeps the heap
// object from being deleted twice.
void Variant::moveFrom(Variant&& other) noexcept {
    type_ = other.type_;
    u_ = other.u_;
    other.type_ = Type::Null;
    other.u_.i = 0;
}

// Text is true unless it is empty, "0", or "false" or "no" in any letter case, so "0.0" counts as
// true. Null, containers and bytes give false even when they hold elements.
bool Variant::asBool() const {
    switch (type_) {
        case Type::Boolean:
            return u_.b;
        case Type::Integer:
            return u_.i != 0;
        case Type::Float:
            return u_.f != 0;
        case Type::Double:
            return u_.d != 0;
        case Type::String:
            return !(u_.s->empty() || *u_.s == "0" || equalsIgnoringCase(*u_.s, "false") ||
                     equalsIgnoringCase(*u_.s, "no"));
        default:
            return false;
    }
}

// Goes through the 64-bit reading and saturates, so 3000000000 gives 2147483647 rather than a
// wrapped negative number.
int Variant::asInt() const { return clampToInt(asInt64()); }

long long Variant::asInt64() const {
    switch (type_) {
        case Type::Boolean:
            return u_.b ? 1 : 0;
        case Type::Integer:
            return u_.i;
        case Type::Float:
            return truncateToInt64(u_.f);
        case Type::Double:
            return truncateToInt64(u_.d);
        case Type::String:
            return parseLeadingInt64(*u_.s);
        default:
            return 0;
    }
}

float Variant::asFloat() const {
    if (type_ == Type::Float) return u_.f;
    return static_cast<float>(asDouble());
}

double Variant::asDouble() const {
    switch (type_) {
        case Type::Boolean:
            return u_.b ? 1 : 0;
        case Type::Integer:
            // A double carries 53 significant bits, so integers beyond 2^53 may be rounded here;
            // use asInt64 when every digit counts.
            return static_cast<double>(u_.i);
        case Type::Float:
            return u_.f;
        case Type::Double:
            return u_.d;
        case Type::String:
            return parseLeadingDouble(*u_.s);
        default:
            return 0;
    }
}

// Null and the containers give an empty string. Bytes are copied unchanged, with no check that
// they form valid text.
std::string Variant::asString() const {
    switch (type_) {
        case Type::Boolean:
            return u_.b ? "true" : "false";
        case Type::Integer:
            return std::to_string(u_.i);
        case Type::Float:
            return shortestForm(u_.f);
        case Type::Double:
            return shortestForm(u_.d);
        case Type::String:
            return *u_.s;
        case Type::Data:
            return std::string(u_.data->begin(), u_.data->end());
        default:
            return {};
    }
}

// A value of another type yields one shared empty vector, so the reference is valid either way and
// reading never changes the value. The other const container accessors work alike.
const VariantVector& Variant::asVariantVector() const {
    static const VariantVector empty;
    return type_ == Type::Vector ? *u_.v : empty;
}

const VariantMap& Variant::asVariantMap() const {
    static const VariantMap empty;
    return type_ == Type::Map ? *u_.m : empty;
}

const VariantIntMap& Variant::asIntMap() const {
    static const VariantIntMap empty;
    return type_ == Type::IntMap ? *u_.im : empty;
}

const VariantData& Variant::asData() const {
    static const VariantData empty;
    return type_ == Type::Data ? *u_.data : empty;
}

// A value of another type is replaced by an empty vector and its old content is lost, which lets
// callers fill a fresh Variant directly. Read through a const reference when the value must
// survive.
VariantVector& Variant::asVariantVector() {
    if (type_ != Type::Vector) *this = Variant(VariantVector{});
    return *u_.v;
}

VariantMap& Variant::asVariantMap() {
    if (type_ != Type::Map) *this = Variant(VariantMap{});
    return *u_.m;
}

VariantIntMap& Variant::asIntMap() {
    if (type_ != Type::IntMap) *this = Variant(VariantIntMap{});
    return *u_.im;
}

bool Variant::operator==(const Variant& other) const {
    if (isNumber(type_) && isNumber(other.type_)) {
        // Two integers are compared exactly, because as doubles 9007199254740993 and
        // 9007199254740992 would look equal. Mixed numbers go through double: integer 1 equals
        // 1.0, but float 0.1f differs from double 0.1.
        if (type_ == Type::Integer && other.type_ == Type::Integer) return u_.i == other.u_.i;
        return asDouble() == other.asDouble();
    }
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return u_.b == other.u_.b;
        case Type::String:
            return *u_.s == *other.u_.s;
        case Type::Vector:
            // Containers compare their elements through this same operator, so nested integers and
            // floats of equal value match as well.
            return *u_.v == *other.u_.v;
        case Type::Map:
            return *u_.m == *other.u_.m;
        case Type::IntMap:
            return *u_.im == *other.u_.im;
        case Type::Data:
            return *u_.data == *other.u_.data;
        default:
            return false;
    }
}

// Looks up without inserting, unlike operator[]. The result refers into the map or to the shared
// Null, so a found entry must not be used after it is erased or the map is gone; a missing key and
// a stored Null look the same.
const Variant& valueForKey(const VariantMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? Variant::Null : found->second;
}

}  // namespace eng
