#pragma once
// Texts that long reports write over and over, made cheaply: a counter's
// digits counted up in place, and the texts of values already laid out.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// A whole number from a start of 0 or more counted up by one, as
// WholeText(value, minDigits) shows it.
class CountingText {
  public:
    CountingText(int64_t start, int minDigits);
    // Counts one up and returns the new digits.
    std::string_view Next();

  private:
    std::string digits_;
};

// The texts of single-precision values by a layout, each made once: a
// converter gives a channel few distinct values over many samples.
class ValueTexts {
  public:
    using Layout = std::function<void(std::string& out, float value)>;
    explicit ValueTexts(Layout layout);
    // Valid until the next call.
    std::string_view Text(float value);

  private:
    struct Known {
        uint32_t bits = 0;
        uint8_t size = 0;  // 0: none yet
        char text[27] = {};
    };

    Layout layout_;
    std::vector<Known> known_;
    std::string made_;
};

}  // namespace text
