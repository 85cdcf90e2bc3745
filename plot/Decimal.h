#pragma once
// Numbers in the vector files: a fixed number of decimals, trailing zeros
// dropped, made from integers so that every system writes the same bytes.
#include <string>

namespace plot {

void AppendDecimal(std::string& out, double value, int decimals);

}  // namespace plot
