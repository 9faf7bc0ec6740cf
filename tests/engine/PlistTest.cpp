/*
 * Checks the XML property list reader and writer against each other, against hand-written input
 * and against Python's plistlib. One sample value holding the supported kinds runs through most of
 * it: it is written and parsed back, cut short to provoke errors, and exchanged with Python
 * through temporary files. tryParse reports failure by an empty result and an error text, while
 * parse returns a null Variant and prints to stderr.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/storage/Plist.h"

namespace {

using eng::Plist;
using eng::Variant;
using eng::VariantIntMap;
using eng::VariantMap;
using eng::VariantVector;

namespace fs = std::filesystem;

// Every kind the format holds, nested, with text that needs escaping and non-ASCII text.
Variant sampleOfEveryKind() {
    // A map in a list in a map, plus empty containers, which must come back as empty and not
    // vanish.
    VariantMap inner{{"deep", Variant(VariantVector{Variant(VariantMap{{"leaf", Variant(-3)}})})},
                     {"empty-list", Variant(VariantVector{})},
                     {"empty-map", Variant(VariantMap{})}};
    // kPythonSample spells out the same entries, so a change here has to be made there too or the
    // interop tests fail. The big value needs more than 32 bits but still fits a signed 64-bit
    // integer.
    return Variant(VariantMap{
        {"int", Variant(42)},
        {"negative", Variant(-7)},
        {"big", Variant(9'000'000'000'000'000'000LL)},
        {"real", Variant(0.1)},
        {"tiny", Variant(1e-300)},
        {"yes", Variant(true)},
        {"no", Variant(false)},
        {"text", Variant("a < b && c > d \"quoted\" 'single'")},
        {"empty", Variant("")},
        {"spaces", Variant("  leading and trailing\n\tlines  ")},
        {"unicode", Variant("Ελλάδα Россия 日本 한국 中国 émoji 🇫🇷")},
        {"bytes", Variant::fromData({0, 1, 2, 253, 254, 255, 'A'})},
        {"list", Variant(VariantVector{Variant(1), Variant("two"), Variant(3.5), Variant(false)})},
        {"nested", Variant(inner)},
    });
}

std::string writeTemporary(const std::string& name, const std::string& contents) {
    const fs::path path =
        fs::temp_directory_path() / ("vexilla-plist-" + std::to_string(::getpid()) + "-" + name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a script can open it.
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, which the parser refuses.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same value as sampleOfEveryKind, spelled in Python for the interoperability scripts.
const std::string kPythonSample = R"(expected = {
    'int': 42, 'negative': -7, 'big': 9000000000000000000, 'real': 0.1, 'tiny': 1e-300,
    'yes': True, 'no': False, 'text': 'a < b && c > d "quoted" \'single\'', 'empty': '',
    'spaces': '  leading and trailing\n\tlines  ',
    'unicode': 'Ελλάδα Россия 日本 한국 中国 émoji 🇫🇷',
    'bytes': bytes([0, 1, 2, 253, 254, 255, 65]),
    'list': [1, 'two', 3.5, False],
    'nested': {'deep': [{'leaf': -3}], 'empty-list': [], 'empty-map': {}},
}
)";

// A Python script with the sample defined first.
std::string pythonScript(const std::string& body) {
    std::string script = body;
    // Replaces the 8 letters and the newline, 9 characters, of the first marker. The body must
    // contain it at the start of a line: without it find() gives npos and replace() throws, and
    // indented it would break the Python code.
    script.replace(script.find("EXPECTED\n"), 9, kPythonSample);
    return script;
}

// True only if python3 starts and can import plistlib; its output is discarded.
bool havePython() { return std::system("python3 -c 'import plistlib' >/dev/null 2>&1") == 0; }

TEST(Plist, RoundTripsEveryKind) {
    const Variant sample = sampleOfEveryKind();
    std::string error;
    auto back = Plist::tryParse(Plist::write(sample), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, sample);
    // Writing the parsed value again must give the same text, so saving a loaded file does not
    // alter it.
    EXPECT_EQ(Plist::write(*back), Plist::write(sample));
}

TEST(Plist, RoundTripsArrayRootsAndSpecialText) {
    // Text that XML cannot carry as it is: a raw carriage return would be read back as a newline,
    // and control characters such as \x01 are not allowed. The explicit length 6 keeps the text
    // after the NUL, where a plain literal would end.
    const Variant sample(VariantVector{Variant("\r carriage \x01 control \x7f"),
                                       Variant(std::string("nul\0in", 6)),
                                       Variant("]]> not a CDATA end"), Variant(-0.0),
                                       Variant(std::numeric_limits<double>::infinity())});
    std::string error;
    auto back = Plist::tryParse(Plist::write(sample), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, sample);
}

TEST(Plist, WritesSortedStableOutputAndLeavesNullsOut) {
    const Variant map(VariantMap{{"b", Variant(2)}, {"a", Variant(1)}, {"gone", Variant()}});
    const std::string text = Plist::write(map);
    EXPECT_LT(text.find("<key>a</key>"), text.find("<key>b</key>"));
    // A null entry loses its key as well, since a key without a value would not parse.
    EXPECT_EQ(text.find("gone"), std::string::npos);
    EXPECT_EQ(text, Plist::write(map));
    // Searching backwards from position 0 can match only there, so this tests the start of the
    // text.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);

    // Integer keys in numeric order, read back as text keys.
    const Variant intMap(
        VariantIntMap{{10, Variant("ten")}, {2, Variant("two")}, {-1, Variant("minus")}});
    const std::string intText = Plist::write(intMap);
    // Sorted as text, "10" would come before "2"; the keys must be ordered as numbers before they
    // become text.
    EXPECT_LT(intText.find("<key>-1</key>"), intText.find("<key>2</key>"));
    EXPECT_LT(intText.find("<key>2</key>"), intText.find("<key>10</key>"));
    EXPECT_EQ(Plist::parse(intText).asVariantMap().at("10").asString(), "ten");
}

TEST(Plist, ReadsTheFormsOtherWritersUse) {
    // The raw string is interrupted so that real "\r\n" and "\r" characters can be spliced in;
    // inside a raw literal the escapes would stay plain text.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd" [ <!ENTITY x "y"> ]>
<!-- a comment before the root -->
<plist version="1.0">
<dict>
	<key>entities</key><string>&lt;&gt;&amp;&quot;&apos;&#65;&#x3A9;&#x1F1EB;</string>
	<key>cdata</key><string><![CDATA[<raw> & text]]> and more</string>
	<key>crlf</key><string>a)"
                      "\r\n"
                      R"(b)"
                      "\r"
                      R"(c</string>
	<key>hex</key><integer>0x1F</integer>
	<key>padded</key><integer> -12 </integer>
	<key>huge</key><integer>99999999999999999999</integer>
	<key>exp</key><real>1.5e3</real>
	<key>integral</key><real>2</real>
	<key>nan</key><real>nan</real>
	<key>date</key><date>2024-01-02T03:04:05Z</date>
	<key>wrapped</key><data>
	AAEC
	/w==
	</data>
	<key>selfClosed</key><string/>
	<key>repeated</key><integer>1</integer>
	<key>repeated</key><integer>2</integer>
	<!-- a comment among the entries -->
</dict>
</plist>
)";
    const VariantMap map = Plist::parse(xml).asVariantMap();
    // A failed parse would leave the map empty, and the at() calls below would then throw.
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.at("entities").asString(), "<>&\"'A\u03A9\U0001F1EB");
    EXPECT_EQ(map.at("cdata").asString(), "<raw> & text and more");
    // XML turns both "\r\n" and a lone "\r" into a single "\n".
    EXPECT_EQ(map.at("crlf").asString(), "a\nb\nc");
    EXPECT_EQ(map.at("hex").asInt(), 31);
    EXPECT_EQ(map.at("padded").asInt(), -12);
    // An integer too large for 64 bits is clamped to the maximum, not wrapped or refused.
    EXPECT_EQ(map.at("huge").asInt64(), std::numeric_limits<long long>::max());
    EXPECT_EQ(map.at("exp").getType(), Variant::Type::Double);
    EXPECT_DOUBLE_EQ(map.at("exp").asDouble(), 1500);
    // The element decides the type: 2 inside a real stays a Double although it is a whole number.
    EXPECT_EQ(map.at("integral").getType(), Variant::Type::Double);
    // NaN is unequal even to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(map.at("nan").asDouble()));
    EXPECT_EQ(map.at("date").asString(), "2024-01-02T03:04:05Z");
    // White space inside the base64 text is skipped: AAEC gives 0, 1, 2 and /w== gives 255.
    EXPECT_EQ(map.at("wrapped").asData(), (eng::VariantData{0, 1, 2, 255}));
    EXPECT_EQ(map.at("selfClosed").asString(), "");
    // For a repeated key the last value wins.
    EXPECT_EQ(map.at("repeated").asInt(), 2);
}

TEST(Plist, ReadsARootWithoutThePlistElementAndAByteOrderMark) {
    // The three leading bytes are the UTF-8 byte order mark, which must be skipped before the
    // root.
    EXPECT_EQ(Plist::parse("\xEF\xBB\xBF<array><integer>1</integer></array>"),
              Variant(VariantVector{Variant(1)}));
    EXPECT_EQ(Plist::parse("<plist><string>only</string></plist>").asString(), "only");
}

TEST(Plist, CorruptTruncatedOrForeignInputGivesNothing) {
    const std::string valid = Plist::write(sampleOfEveryKind());
    // Every cut of a valid file inside its root must be refused, never half read.
    const std::size_t rootStart = valid.find("<dict>");
    // The first cut ends just before the root element. The last ones stay more than 10 bytes short
    // of the end, so that the root itself is always left unclosed.
    for (std::size_t length = rootStart; length + 10 < valid.size(); length += 7) {
        std::string error;
        EXPECT_FALSE(Plist::tryParse(valid.substr(0, length), error)) << "cut at " << length;
        EXPECT_FALSE(error.empty());
    }
    // Broken structure, malformed numbers and data, unknown elements and entities, and content
    // after the root. &#xD800; is refused because a surrogate is not a character; bplist00 opens
    // the binary form of the format.
    const char* corrupt[] = {
        "",
        "   \n",
        "bplist00\xD1\x01\x02",
        "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>no key</string></dict></plist>",
        "<plist><array><key>k</key></array></plist>",
        "<plist><dict></array></plist>",
        "<plist><integer>12x</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>1.2.3</real></plist>",
        "<plist><data>@@@@</data></plist>",
        "<plist><true>yes</true></plist>",
        "<plist><blob/></plist>",
        "<plist><string>a &bogus; b</string></plist>",
        "<plist><string>&#xD800;</string></plist>",
        "<plist><string>a & b</string></plist>",
        "<plist><string>x<b>y</b></string></plist>",
        "<plist><string>one</string><string>two</string></plist>",
        "<plist><string>a</string></plist><string>after</string>",
        "just text",
        "<plist version=\"1.0><dict/></plist>",
        "\xFF\xFE<\0p\0l\0i\0s\0t\0",
    };
    for (const char* input : corrupt) {
        // A fresh string for each input, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Plist::tryParse(input, error)) << "accepted: " << input;
        EXPECT_FALSE(error.empty());
    }
    // Capturing has to start before parse() prints; the message must name the given source and the
    // line.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Plist::parse("<plist><dict>", "broken.plist").isNull());
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("broken.plist"), std::string::npos);
    EXPECT_NE(message.find("line 1"), std::string::npos);
}

TEST(Plist, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    std::string error;
    EXPECT_FALSE(Plist::tryParse(deep, error));
    // None of these arrays is closed either, so the wording shows that the depth limit stopped the
    // parser and not the missing end tags.
    EXPECT_NE(error.find("deep"), std::string::npos);

    std::string allowed;
    // The limit is inclusive: exactly kMaxDepth nested arrays still parse.
    for (int i = 0; i < Plist::kMaxDepth; ++i) allowed += "<array>";
    for (int i = 0; i < Plist::kMaxDepth; ++i) allowed += "</array>";
    EXPECT_TRUE(Plist::tryParse(allowed, error)) << error;
}

// Our writer, Python's reader: the file must mean the same to an independent implementation.
TEST(PlistInterop, PythonReadsWhatWeWrite) {
    if (!havePython()) GTEST_SKIP() << "python3 with plistlib is not installed";
    const std::string path = writeTemporary("ours.plist", Plist::write(sampleOfEveryKind()));
    // Python treats True as equal to 1 and 42 as equal to 42.0, so comparing the values would miss
    // a wrong element type. Hence the separate type checks, each with its own exit code.
    const std::string script = writeTemporary("check.py", pythonScript(R"(
import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    got = plistlib.load(f)
EXPECTED
if got != expected:
    print('differs:', got)
    sys.exit(1)
for key in ('yes', 'no'):
    if type(got[key]) is not bool: sys.exit(2)
if type(got['real']) is not float or type(got['int']) is not int: sys.exit(3)
)"));
    EXPECT_EQ(std::system(("python3 " + script + " " + path).c_str()), 0);
    fs::remove(path);
    fs::remove(script);
}

// Python's writer, our reader.
TEST(PlistInterop, WeReadWhatPythonWrites) {
    if (!havePython()) GTEST_SKIP() << "python3 with plistlib is not installed";
    // Creates an empty file just to obtain a path; the script overwrites it and adds a second file
    // with .long appended.
    const std::string path = writeTemporary("theirs.plist", "");
    const std::string script = writeTemporary("make.py", pythonScript(R"(
import plistlib, sys, datetime
EXPECTED
value = expected
with open(sys.argv[1], 'wb') as f:
    plistlib.dump(value, f)
with open(sys.argv[1] + '.long', 'wb') as f:
    plistlib.dump({'long': bytes(range(256)) * 4, 'when': datetime.datetime(2024, 1, 2, 3, 4, 5)}, f)
)"));
    ASSERT_EQ(std::system(("python3 " + script + " " + path).c_str()), 0);
    std::string error;
    auto ours = Plist::tryParse(readFile(path), error);
    ASSERT_TRUE(ours) << error;
    EXPECT_EQ(*ours, sampleOfEveryKind());

    auto longer = Plist::tryParse(readFile(path + ".long"), error);
    ASSERT_TRUE(longer) << error;
    const auto& bytes = longer->asVariantMap().at("long").asData();
    // 256 byte values repeated 4 times; index 300, for example, holds 300 - 256 = 44. Data this
    // long is spread over several lines by plistlib.
    ASSERT_EQ(bytes.size(), 1024u);
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], i % 256) << "at " << i;
    // Dates have no kind of their own here and arrive as their text.
    EXPECT_EQ(longer->asVariantMap().at("when").asString(), "2024-01-02T03:04:05Z");
    fs::remove(path);
    fs::remove(path + ".long");
    fs::remove(script);
}

}  // namespace
