#include <gtest/gtest.h>

// Built in place of the JNI tests when the build found no JDK: the phone host's tests show as
// skipped rather than missing.
TEST(PhoneHost, NeedsAJdk) {
    GTEST_SKIP() << "No JDK was found when the build was configured: the JNI bridge and its tests "
                    "are not built. Install openjdk-17-jdk-headless (scripts/install-deps.sh does) "
                    "and configure again.";
}
