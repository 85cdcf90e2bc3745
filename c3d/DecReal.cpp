/*
 * Turns numbers as the file stores them into native ones: DEC reals into IEEE singles, signed
 * bytes into magnitudes, 16-bit words into unsigned values. ReadReal chains the view's read with
 * FixRealFormat, which converts only when the header names a DEC processor, so ProcessorType must
 * be set first.
 */
#include <cmath>
#include <cstring>

#include "c3d/modKelvane.h"

namespace c3d {

float DecToIeeeSingle(const uint8_t stored[4]) {
    // DEC F-floating keeps its 16-bit halves swapped and its exponent bias 2 higher.
    uint8_t r[4] = {stored[2], stored[3], stored[0], stored[1]};
    // Without this test the top byte of a stored zero would wrap from 0 to 255 and give a huge
    // negative number.
    if ((r[0] | r[1] | r[2] | r[3]) == 0) return 0.0f;
    // One off the top byte takes 2 off the exponent, dividing by 4: stored 80 40 00 00 swaps to
    // 4.0 and becomes 1.0.
    r[3] = static_cast<uint8_t>(r[3] - 1);
    float value;
    std::memcpy(&value, r, 4);
    return value;
}

int32_t UnsignedWordValue(int16_t word) { return static_cast<uint16_t>(word); }

// 253 (-3) becomes 3; 128 (-128) has no positive signed byte and becomes 0.
void AbsSignedByte(uint8_t& value) {
    if (value == 128)
        value = 0;
    else if (value > 128)
        value = static_cast<uint8_t>(256 - value);
}

void TrimInPlace(std::string& s) {
    const auto last = s.find_last_not_of(' ');
    if (last == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(last + 1);
    s.erase(0, s.find_first_not_of(' '));
}

long long RoundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

void modKelvane::FixRealFormat(float& value) const {
    if (state_.Header.ProcessorType != kProcessorDec) return;
    uint8_t stored[4];
    std::memcpy(stored, &value, 4);
    value = DecToIeeeSingle(stored);
}

void modKelvane::FixRealFormatArray(OneBased<float>& values) const {
    for (float& v : values) FixRealFormat(v);
}

float modKelvane::ReadReal(int64_t position) const {
    float value;
    state_.C3dFile.Read(position, &value, 4);
    FixRealFormat(value);
    return value;
}

}  // namespace c3d
