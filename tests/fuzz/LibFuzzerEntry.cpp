// The libFuzzer entry point over one of the shared fuzz inputs: the C3D
// readers (the default), or the one the build names.
#include "tests/fuzz/FuzzOneInput.h"

#ifndef KELVANE_FUZZ_INPUT
#define KELVANE_FUZZ_INPUT FuzzOneInput
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::KELVANE_FUZZ_INPUT(data, size);
    return 0;
}
