/*
 * Checks that a failed load is printed to stderr at most once for a path, and that a failed open
 * is explained in the system's words. stderrOf runs one step and hands back what it printed, so an
 * empty string means that nothing was reported. Reported paths are remembered between calls, which
 * makes the order of the steps matter.
 */
#include "core/LoadReport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string stderrOf(void (*step)()) {
    testing::internal::CaptureStderr();
    step();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(LoadReportTest, EachPathIsReportedOnceWithItsReason) {
    struct Step {
        const char* label;
        void (*report)();
        const char* printed;
    };
    // The table runs as one sequence: the second step expects silence only because the first has
    // already reported that path.
    const Step steps[] = {
        {"first report of a path", [] { reportLoadFailure("/g/a.png", "bad data"); },
         "trimarble: cannot load /g/a.png: bad data\n"},
        {"the same path again, another reason", [] { reportLoadFailure("/g/a.png", "other"); }, ""},
        {"another path", [] { reportLoadFailure("/g/b.wav", "short"); },
         "trimarble: cannot load /g/b.wav: short\n"},
        {"a path that only starts the same", [] { reportLoadFailure("/g/a.png.bak", "x"); },
         "trimarble: cannot load /g/a.png.bak: x\n"},
        {"no reason", [] { reportLoadFailure("/g/c.xm", nullptr); },
         "trimarble: cannot load /g/c.xm: unknown reason\n"},
        {"no path", [] { reportLoadFailure(nullptr, "nothing"); }, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        EXPECT_EQ(stderrOf(step.report), step.printed);
    }
}

TEST(LoadReportTest, OpenFailureReasonIsTheSystemsWordsOrNull) {
    char path[] = "/tmp/trimarble-load-report-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // While the file exists the open succeeds and there is no reason to give; after unlink the
    // same path fails.
    EXPECT_EQ(openFailureReason(path), nullptr);
    unlink(path);
    const char* missing = openFailureReason(path);
    ASSERT_NE(missing, nullptr);
    EXPECT_STREQ(missing, "No such file or directory");
    EXPECT_NE(openFailureReason(nullptr), nullptr);
}
