// The default number of workers follows the processors this process may use.
#include <sched.h>

#include <gtest/gtest.h>

#include "platform/Processors.h"

namespace {

TEST(Processors, CountsOnlyThoseTheAffinityAllows) {
    cpu_set_t saved;
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
    // Processor 0 may be outside the allowed set, so the first allowed one is looked up.
    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned counted = platform::UsableProcessorCount();
    // The saved mask goes back before the checks, since the last one counts the full set again.
    ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
    EXPECT_EQ(counted, 1u);
    EXPECT_EQ(platform::UsableProcessorCount(), static_cast<unsigned>(CPU_COUNT(&saved)));
}

}  // namespace
