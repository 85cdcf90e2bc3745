// The libFuzzer entry point over the shared fuzz input.
#include "tests/fuzz/FuzzOneInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzOneInput(data, size);
    return 0;
}
