/*
 * Checks that the JSON reader turns text into Variants, refuses what strict JSON does not allow,
 * and can quote a string so that it reads back the same. A parse result carries either a value or
 * an error text, so the tests look at value first and print error when it is missing.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/JsonReader.h"

namespace {

using eng::Variant;
using eng::VariantMap;
using eng::VariantVector;

TEST(JsonReaderTest, ReadsEveryKindOfValue) {
    const auto result = JsonReader::parse(R"( {"continue_price": 500, "modes": "Time,Multiple",
        "ratio": 0.25, "big": 1e3, "on": true, "off": false, "none": null,
        "list": [1, "two", [3]], "nested": {"a": {}} } )");
    ASSERT_TRUE(result.value) << result.error;
    const VariantMap& map = result.value->asVariantMap();
    EXPECT_EQ(map.at("continue_price"), Variant(500));
    EXPECT_EQ(map.at("continue_price").getType(), Variant::Type::Integer);
    EXPECT_EQ(map.at("modes"), Variant("Time,Multiple"));
    EXPECT_EQ(map.at("ratio"), Variant(0.25));
    // The exponent makes this a Double although 1000 is a whole number; 500, written without
    // fraction or exponent, stays an Integer.
    EXPECT_EQ(map.at("big").getType(), Variant::Type::Double);
    EXPECT_EQ(map.at("big").asInt(), 1000);
    EXPECT_EQ(map.at("on"), Variant(true));
    EXPECT_EQ(map.at("off"), Variant(false));
    EXPECT_TRUE(map.at("none").isNull());
    EXPECT_EQ(map.at("list"), Variant(VariantVector{Variant(1), Variant("two"),
                                                    Variant(VariantVector{Variant(3)})}));
    EXPECT_EQ(map.at("nested").asVariantMap().at("a"), Variant(VariantMap{}));
}

TEST(JsonReaderTest, DecodesEscapesIncludingSurrogatePairs) {
    // The raw string hands the backslashes to the parser untouched. The pair d83c and dff3
    // combines to 0x10000 + 0x3C * 0x400 + 0x3F3 = 0x1F3F3, a single character of four UTF-8
    // bytes.
    const auto result = JsonReader::parse(R"("a\"b\\c\/d\n\t\u00e9\u65e5\ud83c\udff3")");
    ASSERT_TRUE(result.value) << result.error;
    EXPECT_EQ(result.value->asString(), "a\"b\\c/d\n\té日\xF0\x9F\x8F\xB3");
}

TEST(JsonReaderTest, HugeIntegersBecomeDoubles) {
    // The first number is the smallest 64-bit signed integer and still fits; the second has twenty
    // digits and does not, so it loses precision instead of failing.
    const auto result = JsonReader::parse("[-9223372036854775808, 99999999999999999999]");
    ASSERT_TRUE(result.value) << result.error;
    const VariantVector& values = result.value->asVariantVector();
    EXPECT_EQ(values[0].getType(), Variant::Type::Integer);
    EXPECT_EQ(values[1].getType(), Variant::Type::Double);
}

TEST(JsonReaderTest, RejectsMalformedTextWithItsPosition) {
    // Among these are forms that lenient readers accept, such as trailing commas, a leading zero
    // or a byte order mark, as well as surrogates without their partner and a number beyond the
    // range of a double.
    const char* const kMalformed[] = {
        "",
        "{",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "[1 2]",
        "{a: 1}",
        "'text'",
        "\"open",
        "\"bad \\x\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\u12\"",
        "01",
        "1.",
        "1e",
        "-",
        "+1",
        "tru",
        "nul",
        "{} {}",
        "NaN",
        "1e999",
        "\"tab\there\"",
        "[1,]",
        "\xEF\xBB\xBF{}",
    };
    for (const char* text : kMalformed) {
        const auto result = JsonReader::parse(text);
        EXPECT_FALSE(result.value) << text;
        EXPECT_NE(result.error.find("at byte"), std::string::npos) << text;
    }
}

TEST(JsonReaderTest, DeepNestingIsAnErrorNotACrash) {
    // The brackets are never closed either, so the text is wrong in two ways; the error must be
    // the one about depth, showing that the parser stopped on the way down.
    const std::string deep(100000, '[');
    const auto result = JsonReader::parse(deep);
    EXPECT_FALSE(result.value);
    EXPECT_NE(result.error.find("nested too deeply"), std::string::npos);

    // The limit itself is included: exactly kMaxDepth nested arrays still parse.
    const std::string allowed =
        std::string(JsonReader::kMaxDepth, '[') + std::string(JsonReader::kMaxDepth, ']');
    EXPECT_TRUE(JsonReader::parse(allowed).value);
}

TEST(JsonReaderTest, QuoteRoundTrips) {
    const std::string text = "say \"hi\"\\\n\t\x01 日本";
    const std::string quoted = JsonReader::quote(text);
    EXPECT_EQ(quoted, "\"say \\\"hi\\\"\\\\\\n\\t\\u0001 日本\"");
    const auto back = JsonReader::parse(quoted);
    ASSERT_TRUE(back.value);
    EXPECT_EQ(back.value->asString(), text);
}

}  // namespace
