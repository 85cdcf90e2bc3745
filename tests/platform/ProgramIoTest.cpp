// A name typed as an argument reaches the lookup as the bytes the trial
// stores it in: Latin-1 names one byte a character on Windows, whose
// arguments arrive as UTF-16; on POSIX the bytes as given.
#include <gtest/gtest.h>

#include <string>

#include "platform/ProgramIo.h"

namespace {

TEST(ProgramIo, ANameArgumentBecomesTheTrialsBytes) {
    struct Case {
        std::string argument;
        std::string windowsBytes;
    };
    const Case cases[] = {
        {"LKneeAngles", "LKneeAngles"},
        {"LKn\xC3\xA9"
         "e",
         "LKn\xE9"
         "e"},                                       // é
        {"\xC3\xBF", "\xFF"},                        // ÿ, the last Latin-1 character
        {"\xC4\x80", "\xC4\x80"},                    // Ā, the first beyond: the name stays UTF-8
        {"\xCE\xA9-\xC3\xA9", "\xCE\xA9-\xC3\xA9"},  // Ω beside é: all of it stays UTF-8
        {"", ""},
    };
    for (const Case& c : cases) {
#ifdef _WIN32
        EXPECT_EQ(platform::NameArgument(c.argument), c.windowsBytes) << c.argument;
#else
        EXPECT_EQ(platform::NameArgument(c.argument), c.argument) << c.argument;
#endif
    }
}

}  // namespace
