#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace skyhop;

// What the rules did stays in the log; the player's terminal sees warnings, and the rest only
// when asked for.
TEST(Log, WarningsReachStderrAndInformationOnlyWhenAskedFor) {
    Log log;
    testing::internal::CaptureStderr();
    log.info("paused pressed");
    log.warning("the store refuses writes");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: the store refuses writes\n");
    EXPECT_EQ(log.count("paused pressed"), 1);

    log.setEchoInfo(true);
    testing::internal::CaptureStderr();
    log.info("paused pressed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "paused pressed\n");
}
