// Prints the path of the benchmarks' 173 MB trial, writing it on first use.
#include <cstdio>

#include "bench/LargeTrial.h"

int main() {
    std::puts(bench::LargeTrialFile().c_str());
    return 0;
}
