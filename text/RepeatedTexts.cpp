/*
 * Saves repeated formatting in two ways: one class edits the previous number's digits in place,
 * the other looks a value's text up in a fixed table by its bit pattern.
 */
#include "text/RepeatedTexts.h"

#include <cstring>

#include "text/WholeText.h"

namespace text {

namespace {
constexpr std::size_t kKnownBits = 12;
}

CountingText::CountingText(int64_t start, int minDigits) : digits_(WholeText(start, minDigits)) {}

std::string_view CountingText::Next() {
    // The last digit plus one, carried leftwards.
    std::size_t digit = digits_.size();
    while (digit > 0 && digits_[digit - 1] == '9') digits_[--digit] = '0';
    // The carry ran through every digit: "99" became "00" and now "100", while "099" stops earlier
    // at "100".
    if (digit == 0)
        digits_.insert(digits_.begin(), '1');
    else
        ++digits_[digit - 1];
    return digits_;
}

ValueTexts::ValueTexts(Layout layout) : layout_(std::move(layout)), known_(std::size_t{1} << kKnownBits) {}

std::string_view ValueTexts::Text(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The top 12 bits of the product pick one of 4096 entries; a colliding value replaces the
    // older one.
    Known& known = known_[(bits * 0x9E3779B1u) >> (32 - kKnownBits)];
    if (known.size > 0 && known.bits == bits) return {known.text, known.size};
    made_.clear();
    layout_(made_, value);
    if (made_.size() <= sizeof known.text) {
        known.bits = bits;
        known.size = static_cast<uint8_t>(made_.size());
        std::memcpy(known.text, made_.data(), made_.size());
    }
    return made_;
}

}  // namespace text
