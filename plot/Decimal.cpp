/*
 * Appends a number by rounding it to a whole count of its last decimal and splitting that into
 * whole part and fraction.
 */
#include "plot/Decimal.h"

#include <cmath>

namespace plot {

void AppendDecimal(std::string& out, double value, int decimals) {
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Beyond any picture's coordinates; keeps the integer below from overflowing.
    const double bounded = std::isfinite(value) ? std::fmax(-1e9, std::fmin(1e9, value)) : 0;
    long long units = std::llround(bounded * static_cast<double>(scale));
    // Testing the sign after rounding makes -0.001 with two decimals "0", not "-0".
    if (units < 0) {
        out.push_back('-');
        units = -units;
    }
    out += std::to_string(units / scale);
    long long fraction = units % scale;
    if (fraction == 0) return;
    std::string digits = std::to_string(fraction);
    // Restores leading zeros: 1.05 with three decimals leaves fraction 50, padded to "050" and
    // trimmed to "05".
    digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    out.push_back('.');
    out += digits;
}

}  // namespace plot
