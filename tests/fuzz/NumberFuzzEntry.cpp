// The libFuzzer entry point over the number-text fuzz input.
#include "tests/fuzz/FuzzOneInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzNumberText(data, size);
    return 0;
}
