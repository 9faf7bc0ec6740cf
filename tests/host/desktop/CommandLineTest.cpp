/*
 * Passes argument lists to CommandLine::parse and checks the result it returns: the options when
 * the error text is empty, and the error text when an argument is refused. The lists hold the
 * arguments alone, without a program name. Sizes are also checked directly through parseSize.
 */
#include <gtest/gtest.h>

#include "host/desktop/CommandLine.h"

namespace vexilla {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    CommandLineResult result =
        CommandLine::parse({"--headless", "--size", "640x1136", "--data-dir", "/tmp/d", "--lang",
                            "de", "--script", "s.txt", "--shots", "out", "--demo-ads"});
    ASSERT_EQ(result.error, "");
    const DesktopOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    // Asserted rather than expected, because the next check dereferences the optional.
    ASSERT_TRUE(o.frameSize);
    EXPECT_EQ(*o.frameSize, eng::Size(640, 1136));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.language, "de");
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.shotsDir, "out");
    EXPECT_TRUE(o.demoAds);
}

TEST(CommandLineTest, DefaultsLeaveEverythingToTheHost) {
    CommandLineResult result = CommandLine::parse(std::vector<std::string>{});
    EXPECT_EQ(result.error, "");
    EXPECT_FALSE(result.options.headless);
    EXPECT_FALSE(result.options.frameSize);
    EXPECT_TRUE(result.options.dataDir.empty());
}

TEST(CommandLineTest, TheLargestSizeIsAccepted) {
    // These are the two ends of the accepted range; 8193 is among the refused sizes in the table
    // below.
    EXPECT_EQ(CommandLine::parseSize("8192x8192"), eng::Size(8192, 8192));
    EXPECT_EQ(CommandLine::parseSize("1x1"), eng::Size(1, 1));
}

TEST(CommandLineTest, RejectsBadArgumentsWithTheirName) {
    struct Case {
        std::vector<std::string> arguments;
        const char* mentions;
    };
    // "0x10" is not hexadecimal here: it reads as width 0 and height 10, and 0 is below the
    // smallest side. 99999999999 does not fit a 32-bit integer and must still be answered with the
    // limits.
    const Case cases[] = {
        {{"--size", "720"}, "--size"},
        {{"--size", "0x10"}, "--size"},
        {{"--size", "12x-4"}, "--size"},
        {{"--size", "axb"}, "--size"},
        {{"--size"}, "--size"},
        {{"--lang"}, "--lang"},
        {{"--script", ""}, "--script"},
        {{"--fullscreen"}, "--fullscreen"},
        // Past the cap a headless frame takes gigabytes: the message names the limits.
        {{"--size", "16384x16384"}, "each from 1 to 8192"},
        {{"--size", "720x8193"}, "each from 1 to 8192"},
        {{"--size", "99999999999x1"}, "each from 1 to 8192"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        CommandLineResult result = CommandLine::parse(c.arguments);
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace vexilla
