#pragma once
// One fuzz input: the bytes are opened as a C3D file and every reader that a
// user can reach runs over them. A broken promise of the readers aborts, so
// both libFuzzer and the corpus replay report it.
#include <cstddef>
#include <cstdint>

namespace fuzz {

void FuzzOneInput(const uint8_t* data, std::size_t size);

}  // namespace fuzz
