// The decimal separator comes from the locale the program set, and a report
// sink writes a period until the front end hands it that separator.
#include <gtest/gtest.h>

#include <clocale>

#include "platform/Locale.h"
#include "text/ReportSink.h"

namespace {

TEST(Locale, TheCLocaleGivesAPeriodAndASinkKeepsTheSeparatorItIsGiven) {
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    EXPECT_EQ(platform::LocaleDecimalSeparator(), '.');
    text::StringSink sink;
    EXPECT_EQ(sink.DecimalSeparator(), '.');
    sink.SetDecimalSeparator(',');
    EXPECT_EQ(sink.DecimalSeparator(), ',');
}

}  // namespace
